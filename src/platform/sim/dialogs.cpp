// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation of message boxes, file dialogs and the help, answered by the scripts of the test.
#include "platform/sim/simulated.h"

#include <deque>

namespace platform::sim {
namespace {

// Answers message boxes and file dialogs from two queues of scripts, one script per dialog in the
// order they were queued, and records each dialog with its answer. A test queues its answers
// before the program opens the dialog and reads the records afterwards. A dialog that finds its
// queue empty does not wait: it counts as cancelled and adds a line to errorList. Help calls need
// no script and are only logged.
class SimDialogs final : public DialogBackend, public Part {
  public:
    using Part::Part;

    std::deque<MessageBoxScript> boxScripts;
    std::deque<FileDialogScript> fileScripts;
    std::vector<FileDialogRecord> fileRecords;
    std::vector<MessageBoxRecord> boxes;
    std::vector<std::string> help;

    int messageBox(Hwnd owner, const std::string& text, const std::string& caption,
                   unsigned style) override {
        MessageBoxRecord rec{owner, text, caption, style, 0, ownerEnabled(owner)};
        // The position is kept instead of a reference because the script may open another message
        // box, which grows the vector and can move its elements.
        std::size_t index = boxes.size();
        boxes.push_back(rec);
        int answer = IDCANCEL;
        if (boxScripts.empty()) {
            errorList.push_back("message box without a scripted answer: " + text);
        } else {
            MessageBoxScript script = std::move(boxScripts.front());
            // Removed before it runs, so that a box opened from inside the script gets the next
            // answer and not this one again.
            boxScripts.pop_front();
            answer = script(rec);
        }
        // Until here the record holds 0 as its answer, which is also what the script sees.
        boxes[index].answer = answer;
        return answer;
    }

    bool fileDialog(FileDialogKind kind, OpenFileName& request) override {
        FileDialogRecord rec{kind, request, "", ownerEnabled(request.owner)};
        if (fileScripts.empty()) {
            errorList.push_back("file dialog without a scripted answer: " + request.title);
        } else {
            FileDialogScript script = std::move(fileScripts.front());
            fileScripts.pop_front();
            rec.answer = script(rec);
        }
        // Recorded only after the script has run, unlike a message box: a file dialog opened from
        // within the script is listed before this one.
        fileRecords.push_back(rec);
        // An empty answer means cancelled: the file in the request is emptied too and the result
        // is false.
        request.file = rec.answer;
        return !rec.answer.empty();
    }

    bool showHelp(Hwnd, const std::string& file) override {
        // Logged even when help is unavailable, so a failed attempt can be seen as well.
        help.push_back("open " + file);
        return cfg.helpAvailable;
    }

    void closeHelp() override { help.push_back("quit"); }
    std::string helpLocation(const std::string& file) override { return "/sim/help/" + file; }

    bool ownerEnabled(Hwnd owner) const {
        if (owner == 0)
            return true;
        // Climbs from the owner through its parents; one disabled window on the way is enough for
        // false. A window without state ends the climb after its own check.
        for (Hwnd h = owner; h; h = windowState(h) ? windowState(h)->parent : 0)
            if (!isWindowEnabled(h))
                return false;
        return true;
    }
};

}  // namespace

void resetDialogs(Shared& shared) {
    renew<SimDialogs>(shared, installDialogBackend);
}

void answerMessageBox(int result) {
    part<SimDialogs>().boxScripts.push_back([result](const MessageBoxRecord&) { return result; });
}

void answerMessageBox(MessageBoxScript script) {
    part<SimDialogs>().boxScripts.push_back(std::move(script));
}

void answerFileDialog(const std::string& path) {
    part<SimDialogs>().fileScripts.push_back([path](const FileDialogRecord&) { return path; });
}

void answerFileDialog(FileDialogScript script) {
    part<SimDialogs>().fileScripts.push_back(std::move(script));
}

void answerMessageBoxWithReturn() {
    answerMessageBox([](const MessageBoxRecord& box) {
        // Answers as Return would, with the default button: a Yes/No box with MB_DEFBUTTON2 gives
        // IDNO, without it IDYES. It answers a single box, like the other scripts. Types not named
        // below give IDOK whichever button is the default.
        const bool second = (box.style & MB_DEFMASK) == MB_DEFBUTTON2;
        switch (box.style & MB_TYPEMASK) {
            case MB_YESNO:
                return second ? IDNO : IDYES;
            case MB_OKCANCEL:
                return second ? IDCANCEL : IDOK;
            case MB_RETRYCANCEL:
                return second ? IDCANCEL : IDRETRY;
            default:
                return IDOK;
        }
    });
}

const std::vector<FileDialogRecord>& fileDialogs() {
    return part<SimDialogs>().fileRecords;
}

const std::vector<MessageBoxRecord>& messageBoxes() {
    return part<SimDialogs>().boxes;
}

std::vector<std::string> helpCalls() {
    // Returned as a copy, so help calls made later do not appear in it.
    return part<SimDialogs>().help;
}

}  // namespace platform::sim
