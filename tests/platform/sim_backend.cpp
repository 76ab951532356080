#include "platform/sim/sim.h"
#include "test_backend.h"

void installTestBackend() {
    platform::sim::reset();
}

void answerNextFileDialog(const std::string& path, std::function<void()> whileOpen) {
    platform::sim::answerFileDialog([path, whileOpen](const platform::sim::FileDialogRecord&) {
        whileOpen();
        return path;
    });
}
