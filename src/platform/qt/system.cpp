// The clipboard, and the files and the single-instance question through the POSIX room.
#include "platform/qt/views.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/posix/files.h"
#include "platform/posix/single_instance.h"

namespace platform::qt {

struct QtSystem::Impl {
    posix::SingleInstance instance;
    posix::FileLocks fileLocks;
};

QtSystem::QtSystem() : impl_(std::make_unique<Impl>()) {}

QtSystem::~QtSystem() = default;

bool QtSystem::setClipboardText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(toQString(text));
    return true;
}

std::string QtSystem::clipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
}

bool QtSystem::anotherInstanceRunning() {
    return impl_->instance.anotherRunning();
}

FileCheck QtSystem::readRegularFile(const std::string& path, std::uint64_t maxBytes,
                                    std::string* contents) {
    return posix::readRegularFile(path, maxBytes, contents);
}

bool QtSystem::lockFile(const std::string& path) {
    return impl_->fileLocks.lock(path);
}

void QtSystem::unlockFile(const std::string& path) {
    impl_->fileLocks.unlock(path);
}

bool QtSystem::syncToDisk(const std::string& path) {
    return posix::syncToDisk(path);
}

}  // namespace platform::qt
