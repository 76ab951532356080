# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The two entry points: `make run` and `make test`. Both install what is missing first.
.PHONY: run test check deps release dev bench fuzz tsan deb clean

deps:
	@bash scripts/install-deps

release: deps
	cmake --preset release
	cmake --build --preset release

dev: deps
	cmake --preset dev
	cmake --build --preset dev

# Only the program: the tests and benchmarks are built by `make test` and `make bench`.
run: deps
	cmake --preset release
	cmake --build --preset release --target zultra
	./build/release/src/zultra

# The folder stack, the source style and the scripts are checked before the tests run.
check: deps
	bash scripts/check-layers
	bash scripts/check-format
	bash scripts/check-shell
	bash scripts/check-spdx

test: check dev fuzz tsan
	bash scripts/clean-jack
	ctest --preset dev
	ctest --preset tsan
	bash fuzz/run 60

# The tests that run threads (the live-score server, the sound workers and the synthesiser's
# loading, the signal pipe) built again with ThreadSanitizer.
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan

# libFuzzer targets, built by clang with the sanitizers (fuzz/README.md).
fuzz: deps
	cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug
	cmake --build build/fuzz

# The Debian package, built from a fresh copy of the tree (scripts/build-deb): build/deb/*.deb.
deb: deps
	bash scripts/build-deb

bench: release
	cmake --build --preset release --target benchmarks

clean:
	rm -rf build
