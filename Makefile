# The two entry points: `make run` and `make test`. Both install what is missing first.
.PHONY: run test deps release dev bench clean

deps:
	@bash scripts/install-deps

release: deps
	cmake --preset release
	cmake --build --preset release

dev: deps
	cmake --preset dev
	cmake --build --preset dev

run: release
	./build/release/src/zultra

test: dev
	ctest --preset dev

bench: release
	cmake --build --preset release --target benchmarks

clean:
	rm -rf build
