// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/course_window.h"

#include <algorithm>
#include <cstddef>

#include "drills/course_loader.h"
#include "drills/drill_table.h"
#include "exercise/listen_first.h"
#include "exercise/missed_queue.h"
#include "exercise/session.h"
#include "history/recorder.h"
#include "platform/accessible_parts.h"
#include "platform/practice_history.h"
#include "platform/translation.h"
#include "platform/window.h"
#include "resources/message_ids.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace course {

// Shows a course as a scrolling list of track headings and lessons, and starts the lesson the user
// picks or the next one due. All state sits in this one view: the course index, the rows last
// read, the chosen row and the first visible row. Reading turns the recorded answers into
// standings and states; painting, clicks, scrolling and the screen reader's parts then work from
// those stored rows without asking the history again. A change in the score posts a refresh, which
// reads the rows anew. Row numbers count headings as well as lessons.
CourseView view;

// Only the stored state is forgotten; a window that is still open is not destroyed here.
void resetCourseState() {
    view = CourseView{};
}

namespace {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::Rect;
using platform::WParam;

constexpr const char* kClassName = "ZULCOURSE";
constexpr int kWindowWidth = 680;
constexpr int kWindowHeight = 460;
constexpr int kDropDownRows = 8;
constexpr platform::Color kChosenColor = 0xCCE0FF;
constexpr platform::Color kLockedColor = 0x808080;
constexpr platform::Color kPassedColor = 0x207030;

std::string inLanguage(const drills::Texts& texts) {
    return texts.in(platform::translationLanguage());
}

// Neither index is checked. Callers must pass a valid course and a lesson row, as a heading has a
// negative lesson number, which would become a huge index after the cast.
const drills::Lesson& lessonOf(int course, const LessonRow& row) {
    const drills::Course& c = drills::courses()[static_cast<std::size_t>(course)];
    return c.tracks[static_cast<std::size_t>(row.track)]
        .lessons[static_cast<std::size_t>(row.lesson)];
}

// A lesson's answers, oldest first, and when it was practised last.
drills::LessonStanding standingOf(const drills::Lesson& lesson, std::int64_t& lastPractised) {
    std::vector<platform::FirstTry> answers;
    // Without a recorder or a readable history the lesson is judged as having no answers, and
    // lastPractised keeps the value the caller gave it.
    if (!history::recording() || !platform::historyFirstTries({lesson.drillId, -1}, answers))
        return drills::lessonStanding({}, lesson.pass);
    std::vector<bool> firstTries;
    firstTries.reserve(answers.size());
    for (const platform::FirstTry& a : answers)
        firstTries.push_back(a.right);
    // The last entry is the newest because the answers come oldest first; back() must not be
    // reached on an empty list, hence the test.
    lastPractised = answers.empty() ? 0 : answers.back().time;
    return drills::lessonStanding(firstTries, lesson.pass);
}

int lineHeight(Hwnd hwnd) {
    return platform::getTextMetrics(hwnd).height + 2;
}

int buttonHeight(Hwnd hwnd) {
    return platform::getTextMetrics(hwnd).height + 8;
}

// The rows' list starts below the buttons and the two lines of the course's name and next step.
int rowsTop(Hwnd hwnd) {
    return buttonHeight(hwnd) + 8 + 2 * lineHeight(hwnd) + 6;
}

// Counts whole rows only. With a client height of 460, a top of 74 and lines of 18, (460 - 74 - 4)
// / 18 gives 21. The floor of 1 keeps paging and the loops working in a very low window.
int visibleRows(Hwnd hwnd) {
    const Rect client = platform::getClientRect(hwnd);
    return std::max(1, (client.height() - rowsTop(hwnd) - 4) / lineHeight(hwnd));
}

// The largest first row that still fills the window: 30 rows with 21 visible give 9, and a list
// that fits gives 0.
int scrollMax(Hwnd hwnd) {
    return std::max(0, static_cast<int>(view.shown.rows.size()) - visibleRows(hwnd));
}

void placeScrollBar(Hwnd hwnd) {
    // Fewer rows or a taller window can leave the old first row past the new end, so it is clamped
    // before the bar is set. The range is set without a redraw, as the position call that follows
    // redraws the bar.
    view.firstRow = std::clamp(view.firstRow, 0, scrollMax(hwnd));
    platform::setScrollRange(hwnd, platform::SB_VERT, 0, scrollMax(hwnd), false);
    (void)platform::setScrollPos(hwnd, platform::SB_VERT, view.firstRow, true);
}

Hwnd makeButton(Hwnd parent, int id, int stringId, int x, int width) {
    return platform::createWindow(
        resources::loadString(resources::IDS_BUTTON_CLASS), resources::loadString(stringId),
        platform::WS_CHILD | platform::WS_VISIBLE | platform::BS_PUSHBUTTON, x, 4, width,
        buttonHeight(parent), parent, id);
}

// Made again with each reading, as courses set as work may come while the window is open; the
// list has no way to lose its entries.
void fillCourseList(Hwnd hwnd) {
    if (const Hwnd old = platform::getDlgItem(hwnd, IDC_COURSE_LIST))
        platform::destroyWindow(old);
    // The height given covers the opened list too, not just the closed box.
    const Hwnd list =
        platform::createWindow("combobox", "", platform::WS_CHILD | platform::WS_VISIBLE, 4, 4, 300,
                               buttonHeight(hwnd) * kDropDownRows, hwnd, IDC_COURSE_LIST);
    // Entries go in the order of drills::courses(), so a list index is also a course index; the
    // selection notice in the window procedure relies on that.
    for (const drills::Course& c : drills::courses())
        (void)platform::comboAddString(list, inLanguage(c.name));
    (void)platform::comboSetCurSel(list, view.course);
}

// The course list takes x 4 to 304, so the buttons start at 312 and 426, each 110 wide. The list
// itself is made by reread, which has to follow before the window is complete.
void createControls(Hwnd hwnd) {
    (void)makeButton(hwnd, IDC_COURSE_CONTINUE, resources::IDS_COURSE_CONTINUE, 312, 110);
    (void)makeButton(hwnd, IDC_COURSE_START, resources::IDS_COURSE_START, 426, 110);
}

std::string stateText(int course, const LessonRow& row);

// The lessons shown are parts of the window for a screen reader, each named with its state; a
// press is a click at its centre, which chooses it.
void placeParts(Hwnd hwnd) {
    std::vector<platform::AccessiblePart> parts;
    const Rect client = platform::getClientRect(hwnd);
    const int line = lineHeight(hwnd);
    // One past the last visible row; the list may end before the window does.
    const int last =
        std::min(static_cast<int>(view.shown.rows.size()), view.firstRow + visibleRows(hwnd));
    // y advances in the loop header so that a skipped heading still takes up its line. Otherwise
    // the parts below it would sit one line too high and a press would choose the wrong lesson.
    for (int r = view.firstRow, y = rowsTop(hwnd); r < last; ++r, y += line) {
        const LessonRow& row = view.shown.rows[static_cast<std::size_t>(r)];
        if (row.lesson < 0)
            continue;
        platform::AccessiblePart part;
        part.name = std::to_string(row.lesson + 1) + ". " +
                    inLanguage(lessonOf(view.course, row).name) + ": " +
                    stateText(view.course, row);
        part.rect = Rect{2, y, client.width() - 2, y + line};
        part.marked = r == view.selected;
        parts.push_back(std::move(part));
    }
    platform::setAccessibleParts(hwnd, std::move(parts));
}

// `refillList` false when the list itself chose: it is not destroyed under its own notice.
void reread(Hwnd hwnd, bool refillList = true) {
    // Courses may have gone since the last reading; the index is put right before the list selects
    // it and the rows are read from it.
    if (view.course >= static_cast<int>(drills::courses().size()))
        view.course = 0;
    if (refillList)
        fillCourseList(hwnd);
    view.shown = readCourseRows(view.course);
    // The choice is kept by row number across a refresh and dropped only when that row no longer
    // exists.
    if (view.selected >= static_cast<int>(view.shown.rows.size()))
        view.selected = -1;
    // The scroll bar goes first because it may correct firstRow, from which the parts are laid
    // out.
    placeScrollBar(hwnd);
    placeParts(hwnd);
    platform::invalidateWindow(hwnd);
}

std::string stateText(int course, const LessonRow& row) {
    const drills::Lesson& lesson = lessonOf(course, row);
    switch (row.state) {
        case drills::LessonState::Passed:
            return shell::formatText(resources::loadString(resources::IDS_LESSON_PASSED_FMT),
                                     {std::to_string(row.standing.figure)});
        case drills::LessonState::Open:
            // An open lesson without answers has no figure worth showing, so it gets the plain
            // text.
            if (row.standing.answered == 0)
                return resources::loadString(resources::IDS_LESSON_OPEN);
            // The count is capped at the number the pass rule asks for: 25 answers where 20 are
            // needed show as 20 of 20.
            return shell::formatText(
                resources::loadString(resources::IDS_LESSON_OPEN_FMT),
                {std::to_string(std::min(row.standing.answered, lesson.pass.answers)),
                 std::to_string(lesson.pass.answers), std::to_string(row.standing.figure)});
        case drills::LessonState::Locked:
            break;
    }
    return resources::loadString(resources::IDS_LESSON_LOCKED);
}

void paint(Hwnd hwnd) {
    const platform::Hdc dc = platform::beginPaint(hwnd);
    if (dc == 0)
        return;
    const Rect client = platform::getClientRect(hwnd);
    const int line = lineHeight(hwnd);
    const int charWidth = platform::getTextMetrics(hwnd).aveCharWidth;
    // Transparent text lets the chosen row's fill show behind the letters.
    platform::setBkMode(dc, platform::BkMode::Transparent);
    platform::setTextColor(dc, platform::kBlack);
    const std::vector<drills::Course>& all = drills::courses();
    // With no courses loaded the index is 0 and so is the size, so this is reached in normal use.
    // The paint must still be ended once it has begun.
    if (view.course < 0 || view.course >= static_cast<int>(all.size())) {
        platform::endPaint(hwnd, dc);
        return;
    }
    const drills::Course& c = all[static_cast<std::size_t>(view.course)];
    int y = buttonHeight(hwnd) + 8;
    std::string heading = inLanguage(c.name);
    if (c.assigned)
        heading +=
            " - " + (c.due.empty()
                         ? resources::loadString(resources::IDS_COURSE_ASSIGNED)
                         : shell::formatText(resources::loadString(resources::IDS_COURSE_DUE_FMT),
                                             {c.due}));
    platform::textOut(dc, 6, y, heading);
    y += line;
    // A row number in view.shown.rows, not a lesson number; negative when there is no lesson to go
    // on with.
    const int next = view.shown.next;
    platform::textOut(
        dc, 6, y,
        next >= 0
            ? shell::formatText(
                  resources::loadString(resources::IDS_COURSE_NEXT_FMT),
                  {inLanguage(
                      lessonOf(view.course, view.shown.rows[static_cast<std::size_t>(next)]).name)})
            : resources::loadString(resources::IDS_COURSE_ALL_PASSED));
    y = rowsTop(hwnd);
    const int last =
        std::min(static_cast<int>(view.shown.rows.size()), view.firstRow + visibleRows(hwnd));
    const int nameX = 6 + 3 * charWidth;
    // The states stand in a column after the widest name shown, room for them kept at the right.
    std::vector<std::string> names(static_cast<std::size_t>(std::max(0, last - view.firstRow)));
    // The first pass only builds and measures the names, since the state column cannot be placed
    // until the widest is known. Headings leave an empty string in their slot so that r - firstRow
    // still finds the right name.
    int widest = 0;
    for (int r = view.firstRow; r < last; ++r) {
        const LessonRow& row = view.shown.rows[static_cast<std::size_t>(r)];
        if (row.lesson < 0)
            continue;
        std::string& name = names[static_cast<std::size_t>(r - view.firstRow)];
        // The marker for the next lesson is part of the name, so its width is measured too.
        name = std::to_string(row.lesson + 1) + ". " + inLanguage(lessonOf(view.course, row).name) +
               (r == next ? "  \u25C0" : "");
        widest = std::max(widest, platform::getTextExtent(hwnd, name).cx);
    }
    // With characters 8 wide, nameX is 30. In a client 680 wide, a widest name of 200 puts the
    // states at 30 + 200 + 24 = 254; one of 500 would give 554 and is held at 680 - 256 = 424. In
    // a client 300 wide that limit falls to 44, and the minimum of 110 wins.
    const int stateX = std::max(nameX + 10 * charWidth, std::min(nameX + widest + 3 * charWidth,
                                                                 client.width() - 32 * charWidth));
    for (int r = view.firstRow; r < last; ++r, y += line) {
        const LessonRow& row = view.shown.rows[static_cast<std::size_t>(r)];
        if (row.lesson < 0) {
            platform::setTextColor(dc, platform::kBlack);
            platform::textOut(dc, 6, y,
                              inLanguage(c.tracks[static_cast<std::size_t>(row.track)].name));
            continue;
        }
        // The fill comes before the texts of the row, which it would otherwise cover.
        if (r == view.selected)
            platform::fillRect(dc, Rect{2, y, client.width() - 2, y + line}, kChosenColor);
        platform::setTextColor(
            dc, row.state == drills::LessonState::Locked ? kLockedColor : platform::kBlack);
        platform::textOut(dc, nameX, y, names[static_cast<std::size_t>(r - view.firstRow)]);
        platform::setTextColor(dc, row.state == drills::LessonState::Passed   ? kPassedColor
                                   : row.state == drills::LessonState::Locked ? kLockedColor
                                                                              : platform::kBlack);
        platform::textOut(dc, stateX, y, stateText(view.course, row));
    }
    platform::endPaint(hwnd, dc);
}

void choose(Hwnd hwnd, int y) {
    const int top = rowsTop(hwnd);
    // Tested before the division, which rounds toward zero and would count a click just above the
    // list as the first row.
    if (y < top)
        return;
    // With a top of 74 and lines of 18, a click at y 100 gives 26 / 18 = 1, the second visible
    // row.
    const int r = view.firstRow + (y - top) / lineHeight(hwnd);
    if (r >= static_cast<int>(view.shown.rows.size()) ||
        view.shown.rows[static_cast<std::size_t>(r)].lesson < 0)
        return;
    view.selected = r;
    placeParts(hwnd);
    platform::invalidateWindow(hwnd);
}

// Works out the wanted first row and leaves the limits to one clamp at the end: paging up 21 rows
// from row 3 gives -18, which becomes 0. Nothing is redrawn when the row stays the same, as at
// either end of the list.
void scroll(Hwnd hwnd, int code, int thumb) {
    int first = view.firstRow;
    switch (code) {
        case platform::SB_LINEUP:
            --first;
            break;
        case platform::SB_LINEDOWN:
            ++first;
            break;
        case platform::SB_PAGEUP:
            first -= visibleRows(hwnd);
            break;
        case platform::SB_PAGEDOWN:
            first += visibleRows(hwnd);
            break;
        case platform::SB_THUMBPOSITION:
        case platform::SB_THUMBTRACK:
            first = thumb;
            break;
        default:
            return;
    }
    first = std::clamp(first, 0, scrollMax(hwnd));
    if (first == view.firstRow)
        return;
    view.firstRow = first;
    (void)platform::setScrollPos(hwnd, platform::SB_VERT, first, true);
    placeParts(hwnd);
    platform::invalidateWindow(hwnd);
}

}  // namespace

// Builds one heading row for each track, followed by its lessons. Lesson states are worked out in
// order, since each depends on whether the lesson before it was passed.
CourseRows readCourseRows(int course) {
    CourseRows out;
    const std::vector<drills::Course>& all = drills::courses();
    if (course < 0 || course >= static_cast<int>(all.size()))
        return out;
    const drills::Course& c = all[static_cast<std::size_t>(course)];
    std::vector<drills::LessonChoice> choices;
    // The choices hold lessons only while the rows also hold headings, so this maps one numbering
    // to the other. With tracks of two and three lessons, choice 2 is the second track's first
    // lesson and stands at row 4.
    std::vector<int> rowOfChoice;
    for (std::size_t t = 0; t < c.tracks.size(); ++t) {
        LessonRow heading;
        heading.track = static_cast<int>(t);
        out.rows.push_back(heading);
        // Starts anew with each track, so passing the end of one track has no effect on the next;
        // the first lesson is marked by l == 0 instead.
        bool previousPassed = false;
        for (std::size_t l = 0; l < c.tracks[t].lessons.size(); ++l) {
            LessonRow row;
            row.track = static_cast<int>(t);
            row.lesson = static_cast<int>(l);
            row.standing = standingOf(c.tracks[t].lessons[l], row.lastPractised);
            row.state = drills::lessonState(row.standing.passed, previousPassed, l == 0);
            previousPassed = row.standing.passed;
            choices.push_back({row.state, row.lastPractised});
            // Taken before the row is added, when the size is still the index the row will get.
            rowOfChoice.push_back(static_cast<int>(out.rows.size()));
            out.rows.push_back(row);
        }
    }
    const int next = drills::nextLesson(choices);
    out.next = next >= 0 ? rowOfChoice[static_cast<std::size_t>(next)] : -1;
    return out;
}

// Returns true only when an exercise is open at the end. A heading, an exercise already running, a
// locked lesson or a drill that is not in the table gives false, and only the locked lesson is
// explained to the user.
bool startLesson(int course, const LessonRow& row) {
    if (row.lesson < 0 || exercise::host.currentModule != nullptr)
        return false;
    if (row.state == drills::LessonState::Locked) {
        (void)shell::showMessage(resources::IDS_LESSON_LOCKED_TOLD, nullptr,
                                 platform::MB_ICONINFORMATION | platform::MB_OK);
        return false;
    }
    const drills::Lesson& lesson = lessonOf(course, row);
    const int drill = drills::drillIndex(lesson.drillId);
    if (drill < 0)
        return false;
    // A lesson brings its mistakes back, whatever the drill's own option says.
    exercise::setMistakesBackOverride(drill, 1);
    // The answers go to the main window, where the piano and the answer buttons are.
    if (shell::mainWindow != 0)
        platform::setActiveWindow(shell::mainWindow);
    // Listening first is for a lesson without answers; once one is recorded the drill starts
    // directly.
    if (lesson.listenFirst && row.standing.answered == 0)
        exercise::startListeningFirst(drill);
    else
        exercise::startDrill(drill);
    // The start calls' own outcome is not looked at here; a current module shows that the exercise
    // did open.
    return exercise::host.currentModule != nullptr;
}

bool continueCourse() {
    if (view.shown.next < 0)
        return false;
    return startLesson(view.course, view.shown.rows[static_cast<std::size_t>(view.shown.next)]);
}

// Posted, not sent, so the caller goes on at once and the history is read later, when the message
// loop delivers the message. Does nothing while the window is closed.
void refreshCourse() {
    if (platform::isWindow(view.window))
        platform::postMessage(view.window, resources::ZM_COURSE_REFRESH);
}

// Sent, so the window procedure has handled the close by the time this returns.
void closeCourse() {
    if (platform::isWindow(view.window))
        platform::sendMessage(view.window, platform::WM_CLOSE);
}

// Keeps to a single window: a second call reads the rows again and brings the open one forward.
void showCourse() {
    if (platform::isWindow(view.window)) {
        reread(view.window);
        platform::setActiveWindow(view.window);
        return;
    }
    platform::WindowClass wc;
    wc.name = kClassName;
    wc.proc = COURSEWNDPROC;
    wc.background = platform::kWindowColor;
    (void)platform::registerClass(wc);
    const Hwnd hwnd = platform::createWindow(
        kClassName, resources::loadString(resources::IDS_COURSE_TITLE),
        platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_MINIMIZEBOX |
            platform::WS_MAXIMIZEBOX | platform::WS_THICKFRAME | platform::WS_VSCROLL,
        0, 0, kWindowWidth, kWindowHeight, 0, 0);
    if (hwnd == 0)
        return;
    // Stored before the window is shown, so that refreshCourse and a further showCourse find it.
    view.window = hwnd;
    createControls(hwnd);
    reread(hwnd);
    shell::placeWindow(shell::mainWindow, hwnd);
    platform::showWindow(hwnd, platform::ShowCmd::Show);
    platform::updateWindow(hwnd);
}

LResult COURSEWNDPROC(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
        case platform::WM_PAINT:
            paint(hwnd);
            return 0;
        case platform::WM_SIZE:
            placeScrollBar(hwnd);
            placeParts(hwnd);
            platform::invalidateWindow(hwnd);
            return 0;
        case platform::WM_VSCROLL:
            scroll(hwnd, static_cast<int>(wParam), static_cast<int>(platform::loWord(lParam)));
            return 0;
        case platform::WM_LBUTTONDOWN:
            // The signed cast keeps a coordinate above the client area negative instead of turning
            // it into a large row position.
            choose(hwnd, static_cast<std::int16_t>(platform::hiWord(lParam)));
            return 0;
        case resources::ZM_COURSE_REFRESH:
            reread(hwnd);
            return 0;
        case platform::WM_COMMAND: {
            const int id = shell::commandId(wParam);
            // The list sends other notices under the same id; only a changed selection may switch
            // the course.
            if (id == IDC_COURSE_LIST && platform::hiWord(lParam) == platform::CBN_SELCHANGE) {
                const int chosen = platform::comboGetCurSel(platform::getDlgItem(hwnd, id));
                if (chosen >= 0 && chosen < static_cast<int>(drills::courses().size())) {
                    view.course = chosen;
                    // Row numbers belong to the course they were read from, so the choice and the
                    // scroll position do not carry over.
                    view.selected = -1;
                    view.firstRow = 0;
                    reread(hwnd, false);
                }
            } else if (id == IDC_COURSE_CONTINUE) {
                (void)continueCourse();
            } else if (id == IDC_COURSE_START && view.selected >= 0) {
                (void)startLesson(view.course,
                                  view.shown.rows[static_cast<std::size_t>(view.selected)]);
            }
            return 0;
        }
        case platform::WM_CLOSE:
            platform::setAccessibleParts(hwnd, {});
            // The handle is cleared before the window goes, so nothing posts to it meanwhile. The
            // course, the chosen row and the first row stay in the view, and the next opening
            // takes them up after reread has checked them.
            view.window = 0;
            view.shown = CourseRows{};
            platform::destroyWindow(hwnd);
            return 0;
        default:
            return platform::defWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace course
