/*
 * Shows parts of the current settings as text on the main window's panes, labels the Score button
 * and handles messages for the exercise buttons. The update functions read the shared settings
 * record when called, so they must run again after the record changes, and the pane windows must
 * exist by then. The button procedure turns a right click into a settings command for the main
 * window, then still passes the message on to the procedure saved when the button was created.
 */
#include "app/panes.h"

#include <string>

#include "app/app_state.h"
#include "app/shell.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/settings_record.h"

namespace app {

namespace {

using resources::loadString;

// The first settings command; 11 + topic opens that exercise's settings dialog.
constexpr int kFirstSettingsCommand = 11;
constexpr int kExerciseButtonCount = 5;

}  // namespace

void updateOutPortPane() {
    platform::setWindowText(outPortPane,
                            formatText(loadString(resources::IDS_OUT_PORT_FMT),
                                       {settings::portName(settings::record.midiOutPortName)}));
}

void updateChannelPane() {
    // The record counts channels from 0 and the pane from 1, so a stored 0 is shown as 1.
    platform::setWindowText(channelPane,
                            formatText(loadString(resources::IDS_CHANNEL_FMT),
                                       {std::to_string(settings::record.midiChannel + 1)}));
}

void updatePatchPane() {
    // The program number counts only while sendPatch is set: a stored 40 is then shown as 41,
    // otherwise the default text appears whatever number is stored.
    const std::string patch = settings::record.sendPatch != 0
                                  ? std::to_string(settings::record.midiProgram + 1)
                                  : loadString(resources::IDS_DEFAULT);
    platform::setWindowText(patchPane, formatText(loadString(resources::IDS_PATCH_FMT), {patch}));
}

void updateThruPane() {
    const std::string state =
        loadString(settings::record.midiThru != 0 ? resources::IDS_ON : resources::IDS_OFF);
    platform::setWindowText(thruPane, formatText(loadString(resources::IDS_THRU_FMT),
                                                 {loadString(resources::IDS_MIDI_THRU), state}));
}

void setScoreButtonLabel(int scoreWindowOpen) {
    const std::string& score = loadString(resources::IDS_SCORE);
    const std::string label = scoreWindowOpen != 0
                                  ? loadString(resources::IDS_SCORE_OPEN_PREFIX) + score
                                  : score + loadString(resources::IDS_SCORE_CLOSED_SUFFIX);
    platform::setWindowText(exerciseButtons[kScoreButtonId - kFirstExerciseButton], label);
}

platform::LResult BUTPROC(platform::Hwnd button, unsigned message, platform::WParam wParam,
                          platform::LParam lParam) {
    const int id = platform::getDlgCtrlId(button);
    // Buttons that carry a session id fail this range test, so a right click on them posts no
    // settings command.
    const bool exerciseId =
        id >= kFirstExerciseButton && id < kFirstExerciseButton + kExerciseButtonCount;
    // Posted, so that the settings dialog opens once the click itself has been handled.
    if (message == platform::WM_RBUTTONDOWN && exerciseId)
        platform::postMessage(
            mainWindow, platform::WM_COMMAND,
            static_cast<platform::WParam>(kFirstSettingsCommand + id - kFirstExerciseButton), 0);

    // During a session buttons 1024 and 1026 carry the ids 1030 and 1031.
    int slot = id - kFirstExerciseButton;
    // Procedures are saved by button position, not by id. Without this mapping id 1030 would give
    // slot 6 and miss its saved procedure.
    if (id == kRepeatButtonId)
        slot = 0;
    if (id == kEndButtonId)
        slot = 2;
    // Checked before indexing: an unknown id or a slot with nothing saved gets the default window
    // handling.
    if (slot < 0 || slot >= kExerciseButtonCount || savedButtonProcs[slot] == nullptr)
        return platform::defWindowProc(button, message, wParam, lParam);
    return platform::callWindowProc(savedButtonProcs[slot], button, message, wParam, lParam);
}

}  // namespace app
