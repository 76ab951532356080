#include "platform/notice.h"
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

void answerNextMessageBox(int answer, bool checkNeverAgain, std::string* checkText) {
    platform::sim::answerMessageBox([=](const platform::sim::MessageBoxRecord& box) {
        const bool offered = (box.style & platform::MB_NEVERAGAIN) != 0;
        *checkText = offered ? platform::noticeCheckText() : std::string();
        return answer | (offered && checkNeverAgain ? platform::IDF_NEVERAGAIN : 0);
    });
}
