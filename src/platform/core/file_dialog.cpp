// The open and save dialogs: modal over their owner, shown by the backend.
#include "platform/file_dialog.h"

#include "platform/core/state.h"

namespace platform {
namespace {

bool runFileDialog(FileDialogKind kind, OpenFileName& request) {
    Hwnd top = core::topLevelOf(request.owner);
    const bool reenable = top && isWindowEnabled(top);
    if (reenable)
        enableWindow(top, false);
    OpenFileName answer = request;
    const bool chosen = core::be().fileDialog(kind, answer);
    if (reenable && isWindow(top))
        enableWindow(top, true);
    if (!chosen || answer.file.empty())
        return false;
    if (kind == FileDialogKind::Save)
        answer.file = withDefaultExtension(answer.file, request.defaultExtension);
    request.file = answer.file;
    return true;
}

}  // namespace

bool getOpenFileName(OpenFileName& request) {
    return runFileDialog(FileDialogKind::Open, request);
}

bool getSaveFileName(OpenFileName& request) {
    return runFileDialog(FileDialogKind::Save, request);
}

std::string withDefaultExtension(const std::string& path, const std::string& extension) {
    if (extension.empty())
        return path;
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (nameStart >= path.size() || path.find('.', nameStart) != std::string::npos)
        return path;
    return path + "." + extension;
}

}  // namespace platform
