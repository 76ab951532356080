// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include "app/drill_menu.h"
#include "app/handed_files.h"
#include "app/setup_commands.h"
#include "app/startup.h"
#include "course/course_window.h"
#include "exercise/audio_input_dialog.h"
#include "exercise/keyboard.h"
#include "exercise/listening.h"
#include "exercise/quick_box.h"
#include "first_run/first_run.h"
#include "history/class_folder.h"
#include "history/export.h"
#include "history/progress_window.h"
#include "history/recorder.h"
#include "live/live_server.h"
#include "midi/midi_messages.h"
#include "midi/panes.h"
#include "midi/ports.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/message_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "score/score_window.h"
#include "scorelog/clipboard_copy.h"
#include "scorelog/print_log.h"
#include "scorelog/score_log.h"
#include "settings/defaults.h"
#include "settings/settings_dialogs.h"
#include "settings/settings_record.h"
#include "settings/setup_file.h"
#include "settings/sound_dialog.h"
#include "settings/staff_settings.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace app {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::WParam;

// Set from the result of each Help Contents command, so a failed attempt puts it back to 0.
// closeSequence clears it once it has told the help to quit, and a second run of the sequence then
// skips that step.
int helpOpened = 0;
// Tells a minimise that came with the main window from one the user made. onSize sets and clears
// it, and brings the log back only while it is 1.
int logMinimized = 0;

// Resets only the two variables above. The settings, ports and windows that this code also works
// with belong to other modules and keep their state.
void resetState() {
    helpOpened = 0;
    logMinimized = 0;
}

namespace {

// Steps of the volume bar in velocity units: one for an arrow, twenty for a click beside the
// thumb.
constexpr int kVolumeLine = 1;
constexpr int kVolumePage = 20;

// Gathers what menuRules needs from the live settings and score counters, which keeps menuRules
// itself free of globals. The two flags start false and are only ever raised, so one topic with a
// score is enough. Seconds count beside minutes because a topic played for 0 minutes and 40
// seconds has something to reset too.
MenuRuleInputs currentMenuInputs() {
    MenuRuleInputs in;
    in.settingsChanged = settings::settingsChanged;
    in.settingsFromFile = settings::settingsFromFile;
    for (const score::ScoreCounters& topic : score::counters) {
        if (topic.notes != 0)
            in.anyNotes = true;
        if (topic.minutes != 0 || topic.seconds != 0)
            in.anyMinutesOrSeconds = true;
    }
    return in;
}

// The creation step: the MIDI ports first; the follow-ups are posted so that they run once the
// message loop does, after the window is shown and the command-line files are open.
void onCreate(Hwnd hwnd) {
    // A result of 0 gives up the start. WM_CLOSE is posted, not sent, because the window is still
    // being created here; it arrives through the message loop and takes the usual way through
    // closeSequence. The return also keeps the first-run dialog from being queued behind it.
    if (midi::openMidiPorts(hwnd) == 0) {
        platform::postMessage(hwnd, platform::WM_CLOSE);
        return;
    }
    if (settings::record.firstRunCount == 0)
        platform::postMessage(hwnd, ZM_FIRST_RUN);
}

// Works out the new velocity from the stored one, not from the bar, then moves the thumb to the
// clamped result. The low word of lParam is the thumb position, which volumeAfterScroll uses for
// SB_THUMBPOSITION only. The narrowing to 16 bits loses nothing because the value is clamped
// first.
void onVolume(unsigned code, LParam lParam) {
    const int value = volumeAfterScroll(settings::record.velocity, code, platform::loWord(lParam));
    settings::record.velocity = static_cast<std::int16_t>(value);
    platform::setScrollPos(shell::volumeScrollBar, value, true);
    settings::settingsChanged = 1;
}

}  // namespace

// Reads the state from exercise::showKeyNames instead of taking it as an argument, so call it
// after the value has changed.
void showKeyNamesCheck(Hwnd hwnd) {
    (void)platform::checkMenuItem(
        platform::getMenu(hwnd), CMD_KEY_NAMES,
        platform::MF_BYCOMMAND |
            (exercise::showKeyNames != 0 ? platform::MF_CHECKED : platform::MF_UNCHECKED));
}

// Both items are set on each call, so the mark leaves the old kind when the other is chosen. With
// kNoNoteNames neither comparison holds and both marks go.
void showNoteNamesCheck(Hwnd hwnd) {
    const platform::Hmenu menu = platform::getMenu(hwnd);
    const auto mark = [](bool on) { return on ? platform::MF_CHECKED : platform::MF_UNCHECKED; };
    (void)platform::checkMenuItem(
        menu, CMD_NOTE_NAMES,
        platform::MF_BYCOMMAND | mark(exercise::showNoteNames == exercise::kLetterNames));
    (void)platform::checkMenuItem(
        menu, CMD_SOLFEGE_NAMES,
        platform::MF_BYCOMMAND | mark(exercise::showNoteNames == exercise::kSolfegeNames));
}

namespace {

// Choosing the kind already shown hides the names.
void toggleNoteNames(Hwnd hwnd, int kind) {
    // With letter names shown, choosing letter names again passes kNoNoteNames, while choosing
    // solfège passes kSolfegeNames and switches directly. A false result brings up the message
    // about the defaults that could not be written.
    if (!exercise::setShowNoteNames(exercise::showNoteNames == kind ? exercise::kNoNoteNames
                                                                    : kind))
        settings::showDefaultsWriteError();
    // Done after a failure as well: the marks are taken from the current value, so the menu agrees
    // with it whatever the call did.
    showNoteNamesCheck(hwnd);
}

// Runs as a popup is about to show, so code that changes the settings or the score need not touch
// the menu. Items are found by command id, which lets the menu bar's handle reach into its popups.
// Items without a rule keep their state.
void onInitMenuPopup(Hwnd hwnd, int position) {
    const platform::Hmenu menu = platform::getMenu(hwnd);
    for (const auto& [item, enabled] : menuRules(position, currentMenuInputs()))
        platform::enableMenuItem(
            menu, static_cast<unsigned>(item),
            platform::MF_BYCOMMAND | (enabled ? platform::MF_ENABLED : platform::MF_GRAYED));
}

// An empty address means there is no page to open, and a browser that opens needs no message. Only
// a failed attempt reaches the box, which gives the address so that the user can type it in.
void openLivePage() {
    const std::string address = live::liveAddress();
    if (address.empty() || platform::openInBrowser(address))
        return;
    (void)shell::showMessage(
        0, shell::formatText(resources::loadString(resources::IDS_NO_BROWSER), {address}).c_str(),
        platform::MB_ICONINFORMATION | platform::MB_OK);
}

// The exclusive-or turns 0 into 1 and 1 into 0, so showKeyNames must hold just these two values.
// As with the note names, the mark is set again even after a failed write.
void toggleKeyNames(Hwnd hwnd) {
    if (!exercise::setShowKeyNames(exercise::showKeyNames ^ 1))
        settings::showDefaultsWriteError();
    showKeyNamesCheck(hwnd);
}

// The MIDI dialogs count any non-zero result as a change.
int runMidiDialog(Hwnd hwnd, int templateId, platform::DlgProc proc) {
    const int result = platform::dialogBox(resources::dialogTemplate(templateId), hwnd, proc);
    if (result != 0)
        settings::settingsChanged = 1;
    return result;
}

// The exercise settings and the score formula count only a result of exactly 1 as a change.
void runSettingsDialog(Hwnd hwnd, int templateId, platform::DlgProc proc) {
    if (platform::dialogBox(resources::dialogTemplate(templateId), hwnd, proc) == 1)
        settings::settingsChanged = 1;
}

void showScoreLogWindow() {
    const Hwnd log = shell::scoreLogWindow;
    if (log == 0)
        return;
    // A minimised log is opened first, since focus alone would leave it as an icon.
    if (platform::isIconic(log))
        platform::openIcon(log);
    platform::setFocus(log);
}

// The score log window goes down with the main window and comes back with it, but one that the
// user minimised alone stays minimised.
void onSize(unsigned sizeType) {
    const Hwnd log = shell::scoreLogWindow;
    if (log == 0)
        return;
    if (sizeType == platform::SIZE_MINIMIZED) {
        logMinimized = 1;
        platform::showWindow(log, platform::ShowCmd::Minimize);
    } else if (sizeType == platform::SIZE_RESTORED && logMinimized == 1) {
        // SIZE_RESTORED also comes with plain resizing of the main window. Without the test on
        // logMinimized and this reset, each resize would bring back a log that the user had
        // minimised.
        logMinimized = 0;
        platform::showWindow(log, platform::ShowCmd::Restore);
    }
}

}  // namespace

void showLiveAddress(Hwnd hwnd) {
    // File, Edit, Settings, Score: a score log's "&Log!" comes after it.
    const platform::Hmenu score = platform::getSubMenu(platform::getMenu(hwnd), 3);
    const int count = platform::getMenuItemCount(score);
    // The count is negative when the popup does not exist, and 0 would make the last position wrap
    // around in the unsigned value below.
    if (count <= 0)
        return;
    // The item is replaced by position: with 8 items, position 7 is deleted and the new item goes
    // in at 7, at the end again. The id check below only shows that the live item is somewhere in
    // the popup, so it must stay the last one, or another item would be deleted in its place.
    const auto last = static_cast<unsigned>(count - 1);
    if (platform::getMenuState(score, resources::IDM_LIVE_PAGE, platform::MF_BYCOMMAND) < 0)
        return;
    const std::string address = live::liveAddress();
    const std::string text =
        address.empty()
            ? resources::loadString(resources::IDS_LIVE_MENU_OFF)
            : shell::formatText(resources::loadString(resources::IDS_LIVE_MENU_FMT), {address});
    (void)platform::deleteMenu(score, last, platform::MF_BYPOSITION);
    (void)platform::insertMenu(
        score, last,
        platform::MF_BYPOSITION | (address.empty() ? platform::MF_GRAYED : platform::MF_ENABLED),
        resources::IDM_LIVE_PAGE, text);
}

namespace {

// Carries out one command from the menus, status panes or buttons. Handled ids return 0. Several
// dialogs here ignore the result, so any change mark for them has to be made elsewhere;
// runMidiDialog and runSettingsDialog make it themselves, each by its own test.
LResult onCommand(Hwnd hwnd, int id, WParam wParam, LParam lParam) {
    switch (id) {
        case CMD_MIDI_PORTS:
            runMidiDialog(hwnd, resources::DLG_MIDI_PORTS, midi::MIDIDEVDLGPROC);
            return 0;
        case CMD_MIDI_CHANNEL:
            runMidiDialog(hwnd, resources::DLG_MIDI_CHANNEL, midi::MIDICHANNELDLGPROC);
            // Refreshed whatever the dialog returned.
            midi::updateChannelPane();
            return 0;
        case CMD_MIDI_PATCH:
            runMidiDialog(hwnd, resources::DLG_MIDI_PATCH, midi::MIDIPATCHDLGPROC);
            return 0;
        case CMD_MIDI_THRU:
            midi::toggleMidiThru();
            return 0;
        case CMD_SOUND:
            platform::dialogBox(resources::dialogTemplate(resources::DLG_SOUND), hwnd,
                                settings::SOUNDDLGPROC);
            return 0;
        case CMD_STAFF:
            platform::dialogBox(resources::dialogTemplate(resources::DLG_STAFF_SETTINGS), hwnd,
                                settings::STAFFDLGPROC);
            return 0;
        case CMD_AUDIO_INPUT:
            platform::dialogBox(resources::dialogTemplate(resources::DLG_AUDIO_INPUT), hwnd,
                                exercise::AUDIOINPUTDLGPROC);
            return 0;
        case CMD_EXIT:
            // Leaves through WM_CLOSE, so Exit gets the same prompts and clean-up as closing the
            // window.
            platform::sendMessage(shell::mainWindow, platform::WM_CLOSE);
            return 0;
        case CMD_KEY_NAMES:
            toggleKeyNames(hwnd);
            return 0;
        case CMD_NOTE_NAMES:
            toggleNoteNames(hwnd, exercise::kLetterNames);
            return 0;
        case CMD_SOLFEGE_NAMES:
            toggleNoteNames(hwnd, exercise::kSolfegeNames);
            return 0;
        case CMD_ABOUT:
            platform::dialogBox(resources::dialogTemplate(resources::DLG_ABOUT), hwnd,
                                ABOUTDLGPROC);
            return 0;
        case CMD_HELP_CONTENTS: {
            const std::string& file = resources::loadString(resources::IDS_HELP_FILE);
            helpOpened = platform::winHelp(hwnd, file, platform::HelpCommand::Index) ? 1 : 0;
            // As the help engine of old did: a help that cannot be opened says where it looked.
            if (helpOpened == 0)
                (void)shell::showMessage(
                    0,
                    shell::formatText(resources::loadString(resources::IDS_HELP_MISSING),
                                      {platform::helpLocation(file)})
                        .c_str(),
                    platform::MB_ICONEXCLAMATION | platform::MB_OK);
            return 0;
        }
        case CMD_OPEN_SETUP:
            // Only a result of exactly 1 leads to the question about resetting the score.
            if (settings::openSetupFile() == 1)
                askResetScore();
            return 0;
        case CMD_SAVE_SETUP:
            settings::saveSetup();
            return 0;
        case CMD_SAVE_SETUP_AS:
            settings::saveSetupAs();
            return 0;
        case CMD_SAVE_AS_DEFAULT:
            (void)settings::writeDefaults();  // a failure has been shown
            return 0;
        case CMD_OPEN_DEFAULT_SETUP:
            openDefaultSetup();
            return 0;
        case CMD_CLOSE_SCORE_LOG:
            if (shell::scoreLogWindow != 0)
                platform::postMessage(shell::scoreLogWindow, platform::WM_CLOSE);
            return 0;
        case CMD_SHOW_LOG:
            showScoreLogWindow();
            return 0;
        case CMD_OPEN_SCORE_LOG:
            scorelog::openScoreLog();
            return 0;
        case CMD_UPDATE_SCORE_LOG:
            scorelog::updateScoreLogCommand();
            return 0;
        case CMD_PRINT_SCORE_LOG:
            if (shell::scoreLogWindow != 0)
                scorelog::printScoreLog();
            return 0;
        case CMD_COPY_SCORE:
            scorelog::copyScore();
            return 0;
        case CMD_COPY_SCORE_LOG:
            if (shell::scoreLogWindow != 0)
                scorelog::copyScoreLog();
            return 0;
        case CMD_MELODIC_SETTINGS:
        case CMD_HARMONIC_SETTINGS:
        case CMD_MELODY_SETTINGS:
        case CMD_CHORDS3_SETTINGS:
        case CMD_CHORDS4_SETTINGS: {
            // The five ids must be consecutive and in topic order, because the topic is their
            // distance from the first: CMD_MELODY_SETTINGS, the third, gives 2. The topic then
            // picks both the template and its procedure, which keeps the two matched.
            const int topic = id - CMD_MELODIC_SETTINGS;
            runSettingsDialog(hwnd, settings::settingsDialogTemplate(topic),
                              settings::settingsDialogProc(topic));
            return 0;
        }
        case CMD_LIVE_PAGE:
            openLivePage();
            return 0;
        case CMD_PROGRESS:
            history::showProgress();
            return 0;
        case CMD_COMPARE:
            history::showCompare();
            return 0;
        case CMD_EXPORT_HISTORY:
            history::exportHistoryCommand(hwnd);
            return 0;
        case CMD_HISTORY_SETTINGS:
            history::historySettingsCommand(hwnd);
            return 0;
        case CMD_CLASS_FOLDER:
            history::classFolderCommand(hwnd);
            return 0;
        case CMD_PUBLISH_CLASS:
            history::publishCommand();
            return 0;
        case CMD_EXPORT_GRADEBOOK:
            history::exportGradebookCommand(hwnd);
            return 0;
        case CMD_FORMULA:
            runSettingsDialog(hwnd, resources::DLG_FORMULA, score::FORMULADLGPROC);
            return 0;
        case CMD_RESET_SCORE:
            platform::dialogBox(resources::dialogTemplate(resources::DLG_RESET_SCORE), hwnd,
                                score::RESETSCOREDLGPROC);
            return 0;
        case shell::kScoreButtonId:
            score::toggleScoreWindow(hwnd);
            return 0;
        case shell::kFirstExerciseButton:
        case shell::kFirstExerciseButton + 1:
        case shell::kFirstExerciseButton + 2:
        case shell::kFirstExerciseButton + 3:
        case shell::kFirstExerciseButton + 4:
        case shell::kRepeatButtonId:
        case shell::kEndButtonId:
            // The button id itself is the message number the piano window receives. closeSequence
            // ends a session the same way, by sending kEndButtonId.
            platform::sendMessage(shell::pianoWindow, static_cast<unsigned>(id));
            return 0;
        default:
            // The drill ids form ranges whose length depends on the table loaded at start-up, so
            // they cannot be case labels. drillCommand returns false for an id that is not its
            // own, and that goes on to the default handling.
            if (drillCommand(hwnd, id))
                return 0;
            return platform::defWindowProc(hwnd, platform::WM_COMMAND, wParam, lParam);
    }
}

}  // namespace

std::vector<std::pair<int, bool>> menuRules(int position, const MenuRuleInputs& in) {
    const bool changed = in.settingsChanged == 1;
    // A setup opened from a file and not edited since gives settingsFromFile 1 and settingsChanged
    // 0: Save Setup is greyed, but both default-setup items are enabled.
    const bool mayDifferFromDefaults = in.settingsFromFile == 1 || changed;
    switch (position) {
        case 0:
            return {{CMD_SAVE_SETUP, changed},
                    {CMD_OPEN_DEFAULT_SETUP, mayDifferFromDefaults},
                    {CMD_SAVE_AS_DEFAULT, mayDifferFromDefaults},
                    {CMD_UPDATE_SCORE_LOG, in.anyNotes}};
        case 1:
            return {{CMD_COPY_SCORE, in.anyNotes}};
        case 3:
            return {{CMD_RESET_SCORE, in.anyMinutesOrSeconds}};
        // ZULWNDPROC calls this with empty inputs and takes an empty list to mean a popup without
        // rules. Which items are listed must therefore depend on the position alone; the inputs
        // may decide only whether each is enabled.
        default:
            return {};
    }
}

// Applies the step first and clamps afterwards, so a step near an end stops at the end: 120 and a
// page down gives 140, then 127; 5 and a page up gives -15, then 0.
int volumeAfterScroll(int velocity, unsigned code, int thumbPosition) {
    int value = velocity;
    switch (code) {
        case platform::SB_LINEUP:
            value -= kVolumeLine;
            break;
        case platform::SB_LINEDOWN:
            value += kVolumeLine;
            break;
        case platform::SB_PAGEUP:
            value -= kVolumePage;
            break;
        case platform::SB_PAGEDOWN:
            value += kVolumePage;
            break;
        case platform::SB_THUMBPOSITION:
            value = thumbPosition;
            break;
        // Other codes, such as SB_THUMBTRACK during a drag, leave the velocity alone; a drag takes
        // effect when SB_THUMBPOSITION reports where the thumb was dropped.
        default:
            break;
    }
    if (value > shell::kMaxVelocity)
        value = shell::kMaxVelocity;
    if (value < 0)
        value = 0;
    return value;
}

// Runs for WM_CLOSE and for a confirmed WM_ENDSESSION, and leaves destroying the window to the
// caller. The order matters: the session ends first so that its score is final when the log update
// is offered, and the ports close only after both prompts.
void closeSequence() {
    // Ends a running session; without one the piano only clears the clock.
    platform::sendMessage(shell::pianoWindow, shell::kEndButtonId);
    // Whatever the answer, the close goes on.
    if (settings::settingsChanged == 1)
        settings::askSaveChanges(1);
    // The session just ended can still be logged.
    scorelog::offerScoreLogUpdate();
    midi::closeMidiPorts();
    if (helpOpened != 0) {
        platform::winHelp(shell::mainWindow, resources::loadString(resources::IDS_HELP_FILE),
                          platform::HelpCommand::Quit);
        helpOpened = 0;
    }
    // Also ends the retries of a port that another program holds.
    live::stopLiveServer();
    course::closeCourse();
    history::closeHistory();
}

LResult ABOUTDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam lParam) {
    return shell::centredOkCancelProc(dialog, message, wParam, lParam);
}

// Takes the main window's messages. A case that returns has dealt with its message; one that
// breaks passes it to the default procedure at the end. The MIDI port and audio notices are tried
// before the switch, and a notice that the first handler claims is not offered to the second.
LResult ZULWNDPROC(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    if (midi::handlePortNotice(message, wParam, lParam) ||
        exercise::handleAudioNotice(message, wParam, lParam))
        return 0;
    switch (message) {
        case platform::WM_CREATE:
            onCreate(hwnd);
            return 0;
        case platform::WM_DESTROY:
            platform::postQuitMessage(0);
            return 0;
        case platform::WM_MOVE:
            if (shell::quickBox != 0)
                shell::placeQuickAnswerBox(shell::quickBox);
            return 0;
        case platform::WM_SIZE:
            onSize(static_cast<unsigned>(wParam));
            return 0;
        case platform::WM_CLOSE:
            // Must come before destroyWindow, because the sequence still sends to the piano window
            // and shows its prompts.
            closeSequence();
            platform::destroyWindow(hwnd);
            return 0;
        case platform::WM_ENDSESSION:
            // A wParam of 0 means that the end of the session was called off, so the program keeps
            // running with its ports open.
            if (wParam != 0)
                closeSequence();
            return 0;
        case platform::WM_COMMAND:
            return onCommand(hwnd, static_cast<int>(wParam), wParam, lParam);
        case platform::WM_HSCROLL:
            // The high word of lParam names the scroll bar. The second test is needed because a
            // message without a bar carries 0, which would match volumeScrollBar while that is
            // still 0.
            if (static_cast<Hwnd>(platform::hiWord(lParam)) != shell::volumeScrollBar ||
                shell::volumeScrollBar == 0)
                break;
            onVolume(static_cast<unsigned>(wParam), lParam);
            return 0;
        case platform::WM_INITMENUPOPUP: {
            const int position = platform::loWord(lParam);
            // A non-zero high word marks the window's system menu, whose position would otherwise
            // be taken for a menu-bar popup, position 0 for File.
            if (platform::hiWord(lParam) != 0 || menuRules(position, {}).empty())
                break;
            onInitMenuPopup(hwnd, position);
            return 0;
        }
        case platform::MM_MIM_OPEN:
            midi::onMidiInOpen(wParam);
            return 0;
        case platform::MM_MIM_DATA:
            midi::onMidiInData(lParam);
            exercise::midiInput(static_cast<std::uint32_t>(lParam));
            return 0;
        case platform::WM_TIMER:
            if (wParam == live::kRetryTimerId) {
                live::retryLiveServer();
                // The retry may have changed the address or its absence, so the menu item is
                // written again after each one.
                showLiveAddress(hwnd);
                return 0;
            }
            break;
        case ZM_FIRST_RUN:
            first_run::runFirstRunSetup();
            return 0;
        case resources::ZM_FILES_HANDED:
            openHandedFiles();
            return 0;
        case platform::WM_ENABLE:
            // The main window is enabled again when a modal dialog ends, which is when files that
            // had to wait can open. The case breaks, not returns, so the default procedure sees
            // the message too.
            if (wParam != 0)
                mainWindowEnabled();
            break;
        default:
            break;
    }
    return platform::defWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace app
