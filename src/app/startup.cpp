// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <cctype>
#include <cstddef>
#include <iterator>

#include "app/buttons.h"
#include "app/drill_menu.h"
#include "app/handed_files.h"
#include "app/main_window.h"
#include "app/setup_commands.h"
#include "course/course_window.h"
#include "drills/drill_table.h"
#include "exercise/keyboard.h"
#include "exercise/missed_queue.h"
#include "exercise/piano.h"
#include "exercise/staff_pane.h"
#include "history/daily_goal.h"
#include "history/recorder.h"
#include "live/live_server.h"
#include "midi/panes.h"
#include "midi/ports.h"
#include "platform/program_files.h"
#include "platform/running_copy.h"
#include "platform/system.h"
#include "platform/window.h"
#include "resources/message_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "score/score_window.h"
#include "scorelog/log_window.h"
#include "scorelog/score_log.h"
#include "settings/defaults.h"
#include "settings/practice_options.h"
#include "settings/settings_record.h"
#include "settings/setup_file.h"
#include "settings/staff_settings.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace app {

using platform::Hwnd;

namespace {

constexpr const char* kMainClass = resources::kProductName;
constexpr std::size_t kStartMessageLength = 63;

// Start-up messages come before there is a window to own them, so they are system-modal.
void showStartMessage(int stringId) {
    std::string text = resources::loadString(stringId);
    if (text.size() > kStartMessageLength)
        text.resize(kStartMessageLength);
    platform::messageBox(0, text, kMainClass,
                         platform::MB_SYSTEMMODAL | platform::MB_ICONINFORMATION);
}

bool registerMainClasses() {
    platform::WindowClass main;
    main.name = kMainClass;
    main.proc = ZULWNDPROC;
    main.background = platform::kWindowColor;
    main.cursor = platform::Cursor::Arrow;
    main.icon = &resources::image(resources::kProgramIcon);
    main.menu = &resources::menu(resources::kMainMenu);
    if (!platform::registerClass(main))
        return false;

    platform::WindowClass piano;
    piano.name = resources::loadString(resources::IDS_PIANO_CLASS);
    piano.proc = exercise::PIANOWNDPROC;
    piano.background = platform::kBlack;
    piano.cursorImage = &resources::image(resources::kPianoCursor);
    return platform::registerClass(piano);
}

bool registerScoreLogClass() {
    platform::WindowClass log;
    log.name = resources::loadString(resources::IDS_SCORE_CLASS);
    log.proc = scorelog::SCOREWNDPROC;
    log.background = platform::kWindowColor;
    log.cursor = platform::Cursor::Arrow;
    log.icon = &resources::image(resources::kScoreLogIcon);
    return platform::registerClass(log);
}

Hwnd createChild(const std::string& className, const std::string& text, std::uint32_t style,
                 const shell::ChildPlacement& place) {
    return platform::createWindow(className, text,
                                  platform::WS_CHILD | platform::WS_VISIBLE | style, place.x,
                                  place.y, place.width, place.height, shell::mainWindow, place.id);
}

void createChildren(const platform::TextMetrics& metrics) {
    const std::string& buttonClass = resources::loadString(resources::IDS_BUTTON_CLASS);
    const platform::Rect client = platform::getClientRect(shell::mainWindow);

    // Measured now for the label and the bar; the rest of the layout does not depend on it.
    const std::string& volume = resources::loadString(resources::IDS_VOLUME);
    const platform::Size extent = platform::getTextExtent(shell::mainWindow, volume);
    const shell::ChildLayout layout =
        shell::computeChildLayout(shell::mainLayout, client.width(), client.height(), extent.cx,
                                  extent.cy, metrics.aveCharWidth);

    static_assert(std::size(shell::exerciseButtons) == drills::kClassicDrillCount + 1,
                  "the classic drills' buttons, then the Score button");
    for (int i = 0; i < drills::kClassicDrillCount + 1; ++i) {
        const std::string label = shell::buttonCaption(
            i < drills::kClassicDrillCount ? drills::kClassicRows[i].nameId : resources::IDS_SCORE);
        const Hwnd button =
            createChild(buttonClass, label, platform::BS_PUSHBUTTON, layout.buttons[i]);
        shell::exerciseButtons[i] = button;
        if (i < drills::kClassicDrillCount) {
            shell::savedButtonProcs[i] = platform::getWindowProc(button);
            platform::setWindowProc(button, BUTPROC);
        }
    }
    shell::setScoreButtonLabel(0);

    shell::outPortPane = createChild(buttonClass, "", platform::BS_PUSHBUTTON, layout.panes[0]);
    midi::updateOutPortPane();
    shell::channelPane = createChild(buttonClass, "", platform::BS_PUSHBUTTON, layout.panes[1]);
    midi::updateChannelPane();
    shell::patchPane = createChild(buttonClass, "", platform::BS_PUSHBUTTON, layout.panes[2]);
    midi::updatePatchPane();
    shell::thruPane = createChild(buttonClass, "", platform::BS_PUSHBUTTON, layout.panes[3]);
    midi::updateThruPane();

    createChild(resources::loadString(resources::IDS_STATIC_CLASS), volume, platform::SS_LEFT,
                layout.volumeLabel);
    shell::volumeScrollBar = createChild(resources::loadString(resources::IDS_SCROLLBAR_CLASS), "",
                                         platform::SBS_HORZ, layout.volumeBar);
    platform::setScrollRange(shell::volumeScrollBar, 0, shell::kMaxVelocity, false);
    platform::setScrollPos(shell::volumeScrollBar, settings::record.velocity, false);
}

// A fresh start in the same process (tests boot the program many times) finds no old handles.
void resetShellState() {
    history::resetState();
    shell::resetState();
    exercise::resetStaffPane();
    midi::standInTold = 0;
    resetState();
}

// The lower folders tell of what happened through their notification points.
void connectNotifications() {
    score::topicChanged = [](int topic) {
        live::postTopicAdvise(topic);
        course::refreshCourse();
    };
    score::countersChanged = [](int) { live::publishScores(); };
    platform::setKeyHook(exercise::translateKeyboard);
    settings::settingsReplaced = applySettings;
    score::beforeResetAll = scorelog::offerScoreLogUpdate;
    history::questionSettled = exercise::questionSettled;
    settings::staffSettingsChanged = exercise::staffSettingsApplied;
}

// An exit after the main window exists gives back what its creation step took: the MIDI ports
// stay open for no one otherwise.
void abandonMainWindow(platform::Hdc dc) {
    platform::releaseDc(shell::mainWindow, dc);
    midi::closeMidiPorts();
    platform::destroyWindow(shell::mainWindow);
    shell::mainWindow = 0;
}

void openScoreLogFileByName(const std::string& name) {
    scorelog::openScoreLogByName(name);
}

}  // namespace

bool versionSupported(std::uint16_t version) {
    const int major = version & 0xFF;
    const int minor = (version >> 8) & 0xFF;
    return major > 3 || minor >= 10;
}

bool screenWideEnough(int screenWidth) {
    return screenWidth >= shell::kMainWindowWidth;
}

int startApplication(bool previousInstance, const std::string& commandLine) {
    if (!versionSupported(platform::getVersion())) {
        showStartMessage(resources::IDS_NEEDS_NEWER_SYSTEM);
        return 0;
    }
    // The running copy takes this start's files and comes to the front; a copy that does not
    // answer in time is taken for gone, and this start ends all the same.
    if (previousInstance) {
        const std::vector<platform::HandedFile> files = filesToHand(commandLine);
        switch (platform::handToRunningCopy(files, kHandOverTimeoutMs)) {
            case platform::HandOverResult::NoAnswer:
                showStartMessage(resources::IDS_RUNNING_COPY_NO_ANSWER);
                break;
            case platform::HandOverResult::NoChannel:
                showStartMessage(resources::IDS_ALREADY_RUNNING);
                break;
            case platform::HandOverResult::Delivered:
                if (files.empty())
                    showStartMessage(resources::IDS_ALREADY_RUNNING);
                break;
        }
        return 0;
    }
    if (!registerMainClasses())
        return 0;

    // The creation step opens the MIDI ports inside this call, before the handle is stored.
    const Hwnd created = platform::createWindow(
        kMainClass, "", platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_MINIMIZEBOX, 0,
        0, 0, 0, 0, 0);
    if (created == 0)
        return 0;
    shell::mainWindow = created;

    const platform::Hdc dc = platform::getDc(shell::mainWindow);
    const platform::TextMetrics metrics = platform::getTextMetrics(shell::mainWindow);

    if (!screenWideEnough(platform::getSystemMetrics(platform::Metric::CxScreen))) {
        showStartMessage(resources::IDS_SCREEN_TOO_LOW);
        abandonMainWindow(dc);
        return 0;
    }

    shell::mainLayout = shell::computeMainLayout(shell::currentLayoutInputs(metrics));

    const shell::ChildPlacement piano =
        shell::computeChildLayout(shell::mainLayout, 0, 0, 0, 0, 0).piano;
    shell::pianoWindow = platform::createWindow(
        resources::loadString(resources::IDS_PIANO_CLASS), "",
        platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_DLGFRAME, piano.x, piano.y,
        piano.width, piano.height, shell::mainWindow, piano.id);

    settings::updateTitle();

    platform::moveWindow(shell::mainWindow, 0, 0, shell::mainLayout.mainWidth,
                         shell::mainLayout.mainHeight, false);
    shell::placeWindow(0, shell::mainWindow);

    if (!registerScoreLogClass()) {
        abandonMainWindow(dc);
        return 0;
    }

    createChildren(metrics);
    exercise::openStaffPane();
    platform::releaseDc(shell::mainWindow, dc);

    live::startLiveServer();
    showLiveAddress(shell::mainWindow);
    // A save killed between its new file and the rename left that file beside the defaults.
    platform::removeStaleTemporaries(platform::configDir());
    return 1;
}

std::vector<CommandLineFile> commandLineFiles(const std::string& commandLine) {
    const std::string& separator = resources::loadString(resources::IDS_SEPARATOR);
    const std::string& dot = resources::loadString(resources::IDS_DOT);
    const std::string& logExtension = resources::loadString(resources::IDS_SCORE_LOG_EXT);
    const std::string logWithoutDot = logExtension.empty() ? "" : logExtension.substr(dot.size());
    const char blank = separator.empty() ? ' ' : separator[0];
    const char period = dot.empty() ? '.' : dot[0];

    std::vector<CommandLineFile> files;
    bool scoreLogSwitch = false;
    std::size_t pos = 0;
    while (pos < commandLine.size() && files.size() < kMaxCommandLineFiles) {
        while (pos < commandLine.size() && commandLine[pos] == blank)
            ++pos;
        if (pos >= commandLine.size())
            break;
        std::size_t end = commandLine.find(blank, pos);
        if (end == std::string::npos)
            end = commandLine.size();
        const std::string token = commandLine.substr(pos, end - pos);
        pos = end;

        // On this system an absolute path can begin with "/s" too (/srv, /snap, a file manager's
        // full path of a file there): a token with a further "/" is a path, never the switch.
        if (token.compare(0, 2, "/s") == 0 && token.find('/', 1) == std::string::npos) {
            scoreLogSwitch = true;
            continue;
        }
        const std::size_t firstDot = token.find(period);
        if (firstDot == std::string::npos)
            continue;
        const bool isLog =
            scoreLogSwitch || shell::sameIgnoringCase(token.substr(firstDot + 1), logWithoutDot);
        files.push_back({token, isLog});
    }
    return files;
}

void openCommandLineFiles(const std::string& commandLine) {
    for (const CommandLineFile& file : commandLineFiles(commandLine)) {
        if (file.scoreLog)
            openScoreLogFileByName(file.name);
        else
            (void)settings::openSetupFileByName(file.name);  // a failure has been shown
    }
    platform::setFocus(shell::mainWindow);
}

int startProgram(const std::string& commandLine, platform::ShowCmd showState) {
    resetShellState();
    connectNotifications();
    // Before the main window is made: its menu lists the drills.
    const std::vector<std::string> drillFaults = loadDrills();
    settings::readDefaults();
    exercise::readKeyboardSettings();
    settings::readPracticeOptions();
    settings::readStaffSettings();
    if (startApplication(platform::anotherInstanceRunning(), commandLine) == 0)
        return 0;
    // Later starts reach this copy from now on; one that cannot is told that no copy answers.
    (void)platform::listenForLaterStarts(shell::mainWindow, resources::ZM_FILES_HANDED);
    showKeyNamesCheck(shell::mainWindow);
    showNoteNamesCheck(shell::mainWindow);
    platform::showWindow(shell::mainWindow, showState);
    platform::updateWindow(shell::mainWindow);
    tellSkippedDrillFiles(drillFaults);
    tellSkippedCourseFiles();
    history::openHistory();
    // Reads the history only when a goal is set, after the window is shown.
    history::loadDailyGoal();
    if (!commandLine.empty())
        openCommandLineFiles(commandLine);
    return 1;
}

int runMessageLoop() {
    platform::Msg msg;
    while (platform::getMessage(msg)) {
        // The computer keyboard plays the piano before any window sees the key.
        if (platform::keyHookTakes(msg))
            continue;
        // Only the score window gets the dialog keys in this loop.
        if (shell::scoreWindow != 0 && platform::isDialogMessage(shell::scoreWindow, msg))
            continue;
        platform::translateMessage(msg);
        platform::dispatchMessage(msg);
    }
    if (live::liveServer != 0)
        live::releaseLiveServer();
    return 0;
}

int winMain(const std::string& commandLine, platform::ShowCmd showState) {
    if (startProgram(commandLine, showState) == 0)
        return 0;
    return runMessageLoop();
}

}  // namespace app
