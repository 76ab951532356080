// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Behaviour that every backend shares: messages, geometry, input, dialogs, menus, painting, the
// desktop's menu folders.
// Only the public platform API and input:: are used, so that any backend can run this file.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "platform/accessible_parts.h"
#include "platform/clipboard.h"
#include "platform/desktop_integration.h"
#include "platform/file_dialog.h"
#include "platform/notice.h"
#include "platform/printing.h"
#include "platform/program_files.h"
#include "platform/running_copy.h"
#include "platform/system_file_types.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "platform/window_front.h"
#include "support/message_log.h"
#include "support/temp_dir.h"
#include "test_backend.h"

using namespace platform;

namespace {

using Logged = testsupport::LoggedMessage;

// Drives the windowing, dialog, menu, painting, file and desktop calls through a test backend and
// checks the messages, state and pixels that come out. The two test procedures append what they
// receive to this log before anything else and then ask a hook set by the test, so a test reads
// the order of events here and steers the answers there. Much input is only queued, so
// dispatchPending has to run before its effect is looked up. Creating windows fills the log too,
// which is why tests often drain the queue and clear it before the part they measure.
std::vector<Logged> g_log;
// Lets a test take over single messages. An engaged optional becomes the procedure's result, even
// when it holds 0 or -1, while nullopt passes the message on to the default handling. The two
// cases must stay distinct, because 0 is a valid answer of its own.
std::function<std::optional<LResult>(Hwnd, unsigned, WParam, LParam)> g_hook;
// The dialog counterpart has no optional: what it returns goes straight back to the dialog code,
// and 0 stands for a message that was not handled.
std::function<LResult(Hwnd, unsigned, WParam, LParam)> g_dlgHook;

// Logs first, so a message that the hook swallows is still counted, and a send nested inside a
// handler lands in the log after the message that caused it. Moving the push below the hook would
// turn that order round and drop the swallowed messages.
LResult testProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    g_log.push_back({hwnd, message, wParam, lParam});
    if (g_hook)
        if (auto r = g_hook(hwnd, message, wParam, lParam))
            return *r;
    // Tests that set no hook rely on this fallback: a close request ends in the window's
    // destruction, and a session query is answered with 1, without any code of their own.
    return defWindowProc(hwnd, message, wParam, lParam);
}

// Unlike testProc it does not fall back to defWindowProc. Without a hook it answers 0 to
// everything, which leaves the dialog's own handling of keys, focus and buttons as the thing under
// test.
LResult testDlgProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    g_log.push_back({hwnd, message, wParam, lParam});
    return g_dlgHook ? g_dlgHook(hwnd, message, wParam, lParam) : 0;
}

MenuItemTemplate item(int id, const char* text) {
    MenuItemTemplate t;
    t.id = id;
    t.text = text;
    return t;
}

// A separator has no text or id set here, but it still takes a position in its popup, so
// by-position indices must count it.
MenuItemTemplate separator() {
    MenuItemTemplate t;
    t.separator = true;
    return t;
}

// A popup is an item with children and no id set, so tests reach it by position, while its entries
// can be found by command id.
MenuItemTemplate popup(const char* text, std::vector<MenuItemTemplate> items) {
    MenuItemTemplate t;
    t.text = text;
    t.items = std::move(items);
    return t;
}

// Positions and sizes are in dialog units, not pixels; createDialog scales them by the dialog
// font's base units.
ControlTemplate control(ControlKind kind, int id, const char* text, int x, int y, int cx, int cy) {
    ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.text = text;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    return c;
}

// Positions matter as much as ids in the tests. On the bar File is 0 and Edit is 1; in File, Open
// is 0, the separator 1 and Exit 2; in Edit, the More popup is 1 and holds id 21 two levels below
// the bar. The window class keeps a pointer to this object, so it has to outlive the windows,
// which its namespace scope ensures.
const MenuTemplate kMenu{
    1,
    {popup("&File", {item(10, "&Open"), separator(), item(11, "E&xit")}),
     popup("&Edit", {item(20, "&Copy"), popup("&More", {item(21, "&Deep")})})}};

// Gives each test a fresh log, empty hooks and two registered classes that share testProc.
// "TestMain" differs from "TestWindow" just in its menu bar, so the menu's height comes off the
// client area of its windows.
class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The backend goes in before the first platform call, since class registration and window
        // creation below depend on it.
        installTestBackend();
        g_log.clear();
        g_hook = nullptr;
        g_dlgHook = nullptr;
        WindowClass plain;
        plain.name = "TestWindow";
        plain.proc = testProc;
        // This colour is used for none of the inks drawn in the painting tests, so reading
        // 0x102030 back proves that a pixel was erased and not merely left undrawn.
        plain.background = 0x102030;
        ASSERT_TRUE(registerClass(plain));
        // Copied from the finished plain class so that procedure and background stay the same. Set
        // shared properties above this line, or the menu class will lack them.
        WindowClass withMenu = plain;
        withMenu.name = "TestMain";
        withMenu.menu = &kMenu;
        ASSERT_TRUE(registerClass(withMenu));
    }

    // Windows go first, while the hooks are still set, so messages sent during destruction reach a
    // hook after the test's local variables have gone. The hooks here that capture by reference
    // therefore test the message before they touch a captured variable; a new hook has to keep
    // that order.
    void TearDown() override {
        for (Hwnd h : topLevelWindows())
            destroyWindow(h);
        g_hook = nullptr;
        g_dlgHook = nullptr;
    }

    // The fixed origin (10, 20) and the default size 200 by 100 are built into expected values
    // further down. For example, a child at x 5 is expected at screen x 10 + 5 = 15. Changing a
    // default here shifts those results.
    Hwnd makeTop(std::uint32_t style = WS_CAPTION | WS_VISIBLE, const char* cls = "TestWindow",
                 int width = 200, int height = 100) {
        return createWindow(cls, "top", style, 10, 20, width, height, 0, 0);
    }

    // Coordinates count from the parent's client area, not from the screen or from the parent's
    // outer edge. The id stays 0 unless a test needs to find the child by it.
    Hwnd makeChild(Hwnd parent, int x, int y, int w, int h, int id = 0) {
        return createWindow("TestWindow", "child", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, id);
    }

    // Keeps the order of arrival for one window and drops the parameters, which suits comparing a
    // whole sequence at once.
    std::vector<unsigned> messagesOf(Hwnd hwnd) const {
        std::vector<unsigned> out;
        for (const Logged& l : g_log)
            if (l.hwnd == hwnd)
                out.push_back(l.message);
        return out;
    }

    // Collects one kind of message across all windows, in order of arrival. The hwnd stays in each
    // entry, so a test can check who received it as well as how often.
    std::vector<Logged> only(unsigned message) const {
        std::vector<Logged> out;
        for (const Logged& l : g_log)
            if (l.message == message)
                out.push_back(l);
        return out;
    }
};

// ---- file dialogs ---------------------------------------------------------------------------

// Modal over the owner like a message box; a name without an extension is saved with the
// default one, a name with one is kept; a cancelled dialog chooses nothing.
TEST_F(PlatformTest, FileDialogsAreModalAndSaveAddsTheDefaultExtension) {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer that ends
    // with them. The finished name is copied out only after the call has succeeded.
    std::string pattern = ::testing::TempDir() + "zultra-dialog-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;
    const Hwnd owner = makeTop();
    // A static keeps its value if the test is repeated in one process, hence the second
    // assignment. Starting from true means that the later false can only come from the look
    // callback having run while the owner was disabled.
    static bool ownerEnabledInside = true;
    ownerEnabledInside = true;
    auto look = [owner] { ownerEnabledInside = isWindowEnabled(owner); };

    OpenFileName save;
    save.owner = owner;
    save.filters = {{"Setup Files (*.ZUL)", "*.ZUL"}, {"All Files (*.*)", "*.*"}};
    save.file = "UNTITLED";
    save.title = "Save";
    save.flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    save.defaultExtension = "ZUL";
    // The callback runs while the dialog is open, the one moment at which the owner's disabled
    // state can be seen. The chosen name has no extension, so "/song" with the default "ZUL" comes
    // back as "/song.ZUL".
    answerNextFileDialog(dir + "/song", look);
    ASSERT_TRUE(getSaveFileName(save));
    EXPECT_EQ(save.file, dir + "/song.ZUL");
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(isWindowEnabled(owner));

    save.file = "UNTITLED";
    answerNextFileDialog(dir + "/notes.txt", [] {});
    ASSERT_TRUE(getSaveFileName(save));
    EXPECT_EQ(save.file, dir + "/notes.txt");

    // Copying the save request carries its owner and filters over; file, flags and default
    // extension are then set anew, as they would otherwise still describe a save.
    OpenFileName open = save;
    open.file.clear();
    open.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    open.defaultExtension.clear();
    // An empty answer stands for a cancelled dialog: the call returns false, and the owner must be
    // enabled again on this path as well.
    answerNextFileDialog("", [] {});
    EXPECT_FALSE(getOpenFileName(open));
    EXPECT_TRUE(isWindowEnabled(owner));
    std::filesystem::remove_all(dir);
}

// ---- messages -------------------------------------------------------------------------------

TEST_F(PlatformTest, SendIsANestedCallAndPostWaitsBehindTheHandling) {
    // Traces a send inside a send. Window a logs "a in", posts one message to b and sends it
    // another with 5; b runs at once, calls back into a, and returns 42. The posted message was
    // issued first but shows up last, as it waits until the queue is next dispatched.
    Hwnd a = makeTop();
    Hwnd b = makeTop();
    // Empties the queue of whatever window creation left there, so that the trace holds only what
    // this test causes.
    dispatchPending();
    g_log.clear();
    std::vector<std::string> trace;
    g_hook = [&](Hwnd h, unsigned m, WParam w, LParam) -> std::optional<LResult> {
        if (m == WM_USER && h == a) {
            trace.push_back("a in");
            postMessage(b, WM_USER + 2, 0, 0);
            LResult r = sendMessage(b, WM_USER + 1, 5, 0);
            trace.push_back("a got " + std::to_string(r));
            return 0;
        }
        if (m == WM_USER + 1) {
            trace.push_back("b send " + std::to_string(w));
            // The handling may call back into the sender before the send returns.
            sendMessage(a, WM_USER + 3, 0, 0);
            return 42;
        }
        if (m == WM_USER + 2)
            trace.push_back("b posted");
        if (m == WM_USER + 3)
            trace.push_back("a callback");
        return std::nullopt;
    };
    EXPECT_EQ(sendMessage(a, WM_USER, 0, 0), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"a in", "b send 5", "a callback", "a got 42"}));
    dispatchPending();
    EXPECT_EQ(trace.back(), "b posted");
}

// The paint is requested first and still comes last, because painting waits until the posted
// messages are done. dispatchPending returns what it handled: three posted messages and one paint
// make 4.
TEST_F(PlatformTest, PostedMessagesArriveInOrderBeforePaints) {
    Hwnd a = makeTop();
    dispatchPending();
    g_log.clear();
    invalidateWindow(a);
    for (unsigned i = 0; i < 3; ++i)
        postMessage(a, WM_USER + i, i, 0);
    // No window has this handle, so the post is refused and adds nothing to the count that is
    // checked next.
    EXPECT_FALSE(postMessage(0xFFFE, WM_USER, 0, 0));
    EXPECT_EQ(dispatchPending(), 4);
    EXPECT_EQ(messagesOf(a), (std::vector<unsigned>{WM_USER, WM_USER + 1, WM_USER + 2, WM_PAINT}));
}

// The quit is posted before WM_USER but delivered after it, so work already queued is not lost.
// getMessage still fills in the WM_QUIT message when it returns false. Taking the quit clears the
// pending flag, while the code 3 stays readable.
TEST_F(PlatformTest, GetMessageEndsOnQuitAfterQueuedMessages) {
    Hwnd a = makeTop();
    dispatchPending();
    postQuitMessage(3);
    postMessage(a, WM_USER, 0, 0);
    Msg msg;
    ASSERT_TRUE(getMessage(msg));
    EXPECT_EQ(msg.message, static_cast<unsigned>(WM_USER));
    EXPECT_FALSE(getMessage(msg));
    EXPECT_EQ(msg.message, static_cast<unsigned>(WM_QUIT));
    EXPECT_EQ(quitCode(), 3);
    EXPECT_FALSE(quitPending());
}

// A modal loop that meets a quit has to stop without consuming it, or the outer loop would run on
// for good. The test nests the two by hand: the modal loop ends, the quit is still pending, and
// the following getMessage returns false with the code 7.
TEST_F(PlatformTest, ModalLoopHandsQuitBackToTheOuterLoop) {
    Hwnd a = makeTop();
    dispatchPending();
    int seen = 0;
    g_hook = [&](Hwnd, unsigned m, WParam, LParam) -> std::optional<LResult> {
        if (m == WM_USER) {
            ++seen;
            postQuitMessage(7);
            postMessage(a, WM_USER + 1, 0, 0);
        }
        return std::nullopt;
    };
    postMessage(a, WM_USER, 0, 0);
    // The loop's own end condition is never true here, so a return from this call can only be due
    // to the quit.
    runModalLoop([] { return false; });
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(only(WM_USER + 1).size(), 1u);  // queued messages come before the quit
    EXPECT_TRUE(quitPending());
    Msg msg;
    EXPECT_FALSE(getMessage(msg));
    EXPECT_EQ(msg.wParam, 7u);
}

// One thread posts 100 numbered messages, and they must arrive complete and in the same order.
// Joining the thread before dispatching makes the count certain, and since the log is written only
// during dispatch, on this thread, it needs no lock.
TEST_F(PlatformTest, MessagesFromOtherThreadsAreDeliveredOnTheProgramThread) {
    Hwnd a = makeTop();
    dispatchPending();
    g_log.clear();
    std::thread t([a] {
        for (int i = 0; i < 100; ++i)
            postMessageFromAnyThread(a, WM_USER, static_cast<WParam>(i), 0);
    });
    t.join();
    dispatchPending();
    auto got = only(WM_USER);
    ASSERT_EQ(got.size(), 100u);
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].wParam, i);
}

// Creation itself sends create, size and move, in that order and before createWindow returns, so a
// program can rely on knowing its size and place by then. The queue is deliberately not dispatched
// before the check.
TEST_F(PlatformTest, CreateSendsCreateSizeMoveAndMinusOneRefuses) {
    Hwnd a = makeTop();
    ASSERT_NE(a, 0u);
    auto seq = messagesOf(a);
    ASSERT_GE(seq.size(), 3u);
    EXPECT_EQ(seq[0], static_cast<unsigned>(WM_CREATE));
    EXPECT_EQ(seq[1], static_cast<unsigned>(WM_SIZE));
    EXPECT_EQ(seq[2], static_cast<unsigned>(WM_MOVE));
    // Answering -1 to WM_CREATE refuses the window. The caller gets handle 0 and the list of
    // top-level windows must not grow, so a half-made window is not left behind. An unknown class
    // name gives 0 as well.
    g_hook = [](Hwnd, unsigned m, WParam, LParam) -> std::optional<LResult> {
        if (m == WM_CREATE)
            return -1;
        return std::nullopt;
    };
    std::size_t before = topLevelWindows().size();
    EXPECT_EQ(makeTop(), 0u);
    EXPECT_EQ(topLevelWindows().size(), before);
    EXPECT_EQ(createWindow("NoSuchClass", "", 0, 0, 0, 1, 1, 0, 0), 0u);
}

// Destruction goes from the innermost window outwards, so a child can still reach its parent while
// it handles WM_DESTROY. Capture and focus are placed on windows that are about to go, to show
// that both fall back to 0 instead of naming a dead handle.
TEST_F(PlatformTest, CloseDestroysChildrenFirstAndForgetsTheWindow) {
    Hwnd top = makeTop();
    Hwnd child = makeChild(top, 0, 0, 10, 10);
    Hwnd grandchild = makeChild(child, 0, 0, 5, 5);
    setCapture(grandchild);
    setFocus(child);
    g_log.clear();
    // The request is not answered by a hook, so the default handling is what destroys the window.
    input::closeRequested(top);
    dispatchPending();
    auto destroys = only(WM_DESTROY);
    ASSERT_EQ(destroys.size(), 3u);
    EXPECT_EQ(destroys[0].hwnd, grandchild);
    EXPECT_EQ(destroys[1].hwnd, child);
    EXPECT_EQ(destroys[2].hwnd, top);
    EXPECT_FALSE(isWindow(top));
    EXPECT_FALSE(isWindow(grandchild));
    EXPECT_EQ(getCapture(), 0u);
    EXPECT_EQ(getFocus(), 0u);
}

// Replaces a window's procedure while keeping the old one reachable. One send must be counted once
// by the new procedure and logged once by testProc, which shows that callWindowProc passes it on
// without sending it round again.
TEST_F(PlatformTest, ReplacedProcedureSeesMessagesAndCanChainToTheOldOne) {
    Hwnd a = makeTop();
    // A lambda converts to a plain procedure pointer only if it captures nothing, so what it
    // shares with the test has to be static. The counter is reset below because statics outlive
    // one run of the test.
    static WndProc previous = nullptr;
    static int seen = 0;
    seen = 0;
    previous = setWindowProc(a, [](Hwnd h, unsigned m, WParam w, LParam l) -> LResult {
        if (m == WM_USER)
            ++seen;
        return callWindowProc(previous, h, m, w, l);
    });
    EXPECT_EQ(previous, &testProc);
    g_log.clear();
    sendMessage(a, WM_USER, 0, 0);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(only(WM_USER).size(), 1u);
    EXPECT_EQ(defWindowProc(a, WM_QUERYENDSESSION, 0, 0), 1);
}

// The end of a session has two rounds: both windows are asked before either is told. Were the
// rounds mixed, a could already have shut down when b refuses. The wParam of 1 tells the window
// that the session really ends.
TEST_F(PlatformTest, EndSessionAsksEveryTopLevelWindowThenEndsIt) {
    Hwnd a = makeTop();
    Hwnd b = makeTop();
    g_log.clear();
    input::endSession();
    std::vector<std::pair<Hwnd, unsigned>> seq;
    for (const Logged& l : g_log)
        if (l.message == WM_QUERYENDSESSION || l.message == WM_ENDSESSION)
            seq.push_back({l.hwnd, l.message});
    using P = std::pair<Hwnd, unsigned>;
    EXPECT_EQ(seq, (std::vector<P>{P{a, WM_QUERYENDSESSION}, P{b, WM_QUERYENDSESSION},
                                   P{a, WM_ENDSESSION}, P{b, WM_ENDSESSION}}));
    EXPECT_EQ(only(WM_ENDSESSION)[0].wParam, 1u);
}

// A termination from outside runs the close path unattended: no box or dialog waits for an
// answer that nobody will give, and the message loop ends with 0.
TEST_F(PlatformTest, TerminateEndsTheSessionOfEveryWindowWithoutAskingAnything) {
    // Four questions are asked from inside the handling of WM_ENDSESSION. Each returns at once
    // with the answer that commits to least: No for Yes/No, Cancel for OK/Cancel and for the
    // dialog, and OK where it is the sole button.
    Hwnd a = makeTop();
    Hwnd b = makeTop();
    std::vector<int> answers;
    static const DialogTemplate dialog{};
    g_hook = [&](Hwnd hwnd, unsigned m, WParam, LParam) -> std::optional<LResult> {
        if (m != WM_ENDSESSION || hwnd != a)
            return std::nullopt;
        EXPECT_TRUE(terminating());
        answers.push_back(messageBox(a, "Save changes?", "Zultra", MB_YESNO));
        answers.push_back(messageBox(a, "Really?", "Zultra", MB_OKCANCEL));
        answers.push_back(messageBox(a, "Note", "Zultra", MB_OK));
        answers.push_back(
            dialogBox(dialog, a, [](Hwnd, unsigned, WParam, LParam) -> LResult { return 0; }));
        return 0;
    };
    g_log.clear();
    input::terminate();
    // The flag covers the run of terminate itself. If it stayed set, later boxes would go on
    // answering themselves.
    EXPECT_FALSE(terminating());
    std::vector<Hwnd> ended;
    for (const Logged& l : g_log)
        if (l.message == WM_ENDSESSION && l.wParam == 1)
            ended.push_back(l.hwnd);
    EXPECT_EQ(ended, (std::vector<Hwnd>{a, b}));
    EXPECT_EQ(answers, (std::vector<int>{IDNO, IDCANCEL, IDOK, IDCANCEL}));
    // The two windows made above still exist, so ending the session does not destroy them by
    // default, and a third entry would have been a box left over.
    EXPECT_TRUE(topLevelWindows().size() == 2u) << "no box or dialog was made";
    Msg msg;
    EXPECT_FALSE(getMessage(msg));
    EXPECT_EQ(quitCode(), 0);
}

// A notice the user may turn off carries its check box, labelled as the program said, and its
// answer tells whether the user checked it; a box that does not offer it answers plainly.
TEST_F(PlatformTest, MessageBoxOffersDoNotShowAgainOnlyWhenAsked) {
    // The style decides whether the check box exists, and the tick counts only if it does. In the
    // third case the user "ticks" a box that was not offered: the answer is plain IDOK and the
    // label is empty.
    Hwnd a = makeTop();
    setNoticeCheckText("Do not show this again");
    struct Case {
        unsigned style;
        bool check;
        int answer;
        const char* checkText;
    };
    const Case cases[] = {
        {MB_OK | MB_NEVERAGAIN, true, IDOK | IDF_NEVERAGAIN, "Do not show this again"},
        {MB_OK | MB_NEVERAGAIN, false, IDOK, "Do not show this again"},
        {MB_OK, true, IDOK, ""},
        {MB_YESNO | MB_NEVERAGAIN, true, IDNO | IDF_NEVERAGAIN, "Do not show this again"},
    };
    for (const Case& c : cases) {
        // A start value that no box shows tells an empty label apart from one that was never
        // reported.
        std::string seen = "unset";
        // The button sits in the low byte of the expected answer and the do-not-show flag above
        // it. The mask hands the bare button to the prepared answer, and the platform has to add
        // the flag on its own when the box is ticked.
        answerNextMessageBox(c.answer & 0xFF, c.check, &seen);
        EXPECT_EQ(messageBox(a, "No MIDI In port", "Zultra", c.style), c.answer) << c.style;
        EXPECT_EQ(seen, c.checkText) << c.style;
    }
}

// Return answers with the first button, or with the second (No, Cancel) where the program asks for
// it: the box that destroys something keeps it on Return.
TEST_F(PlatformTest, ReturnAnswersWithTheDefaultButton) {
    // The styles differ in the default button and the key is the same throughout, so the answer
    // shows which button Return chose: Yes for a plain Yes/No box, but No once MB_DEFBUTTON2 is
    // added.
    Hwnd a = makeTop();
    const std::pair<unsigned, int> cases[] = {
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_OK, IDOK},
    };
    for (const auto& [style, answer] : cases) {
        answerNextMessageBoxWithReturn();
        EXPECT_EQ(messageBox(a, "Delete everything?", "Zultra", style), answer) << style;
    }
}

// Files named from outside: only a regular file within the limit is read, and nothing blocks.
TEST_F(PlatformTest, ReadRegularFileTakesOnlyRegularFilesWithinTheLimit) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart. Taking the address of dir inside its own
    // initialiser is valid, since only the address is used and not the object's value.
    const fs::path dir =
        fs::temp_directory_path() / ("zultra-files-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(reinterpret_cast<std::uintptr_t>(&dir)));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "small", std::ios::binary) << "twelve bytes";
    // Opening a FIFO for reading normally blocks until a writer appears, so this entry would hang
    // the test if the file were opened before its kind is known.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // A link is judged by what it leads to: this one ends at a device and is refused, while the
    // next ends at a regular file and is read. The device would also deliver bytes without end, so
    // a size check alone could not stop it.
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_symlink(dir / "small", dir / "link");
    struct Case {
        const char* name;
        std::uint64_t limit;
        FileCheck result;
        const char* contents;
    };
    // The limit is inclusive: the 12 bytes of "small" pass with a limit of 12 and are too large
    // for 11. A refused file is told apart from an absent one.
    const Case cases[] = {
        {"small", 12, FileCheck::Ok, "twelve bytes"}, {"link", 100, FileCheck::Ok, "twelve bytes"},
        {"small", 11, FileCheck::TooLarge, ""},       {"fifo", 100, FileCheck::NotRegular, ""},
        {"zero", 100, FileCheck::NotRegular, ""},     {"folder", 100, FileCheck::NotRegular, ""},
        {"absent", 100, FileCheck::Missing, ""},
    };
    for (const Case& c : cases) {
        // The old text shows that a failed read empties the output, so a caller cannot take stale
        // contents for the file's.
        std::string contents = "old";
        EXPECT_EQ(readRegularFile((dir / c.name).string(), c.limit, contents), c.result) << c.name;
        EXPECT_EQ(contents, c.contents) << c.name;
        // The check on its own must agree with the read in each case, as a caller may ask one and
        // then do the other.
        EXPECT_EQ(checkRegularFile((dir / c.name).string(), c.limit), c.result) << c.name;
    }
    fs::remove_all(dir);
}

// ---- geometry and input ---------------------------------------------------------------------

// A window's parts as a screen reader reads them: a mark changes only the part named, an answer
// is always also a mark, and a part or window that is not there is left alone.
TEST_F(PlatformTest, AccessiblePartsKeepTheirMarksAndAnAnswerIsAlwaysAMark) {
    Hwnd main = makeTop(WS_POPUP | WS_VISIBLE);
    Hwnd other = makeTop(WS_POPUP | WS_VISIBLE);
    setAccessibleParts(main, {{"F3", {0, 0, 10, 10}}, {"F#3", {10, 0, 20, 10}}});
    struct Case {
        Hwnd hwnd;
        std::size_t index;
        bool marked, answered;
        std::vector<std::string> texts;  // the parts' mark texts afterwards
    };
    // The cases build on one another, because marks stay between them; their order is part of the
    // test. After the second case part 1 is answered, and the next three must leave it so. The
    // last one takes the mark away, and the answer goes with it.
    const std::vector<Case> cases = {
        {main, 1, true, false, {"", "marked"}},   {main, 1, true, true, {"", "answered"}},
        {main, 0, false, true, {"", "answered"}},  // no answer without a mark
        {main, 2, true, true, {"", "answered"}},   // no such part
        {other, 0, true, true, {"", "answered"}},  // a window without parts
        {main, 1, false, false, {"", ""}},
    };
    for (const Case& c : cases) {
        markAccessiblePart(c.hwnd, c.index, c.marked, c.answered);
        std::vector<std::string> texts;
        for (const AccessiblePart& part : accessibleParts(main))
            texts.push_back(partMarkText(part));
        EXPECT_EQ(texts, c.texts) << c.index << " " << c.marked << c.answered;
    }
    EXPECT_TRUE(accessibleParts(other).empty());
    setAccessibleParts(main, {});
    EXPECT_TRUE(accessibleParts(main).empty());
}

// Caption and menu take height only: a window 612 wide keeps a client width of 612, and its client
// origin lies at 20 + caption + menu on the screen. A popup without a caption keeps its full
// height of 100.
TEST_F(PlatformTest, CaptionAndMenuAreOutsideTheClientArea) {
    const int caption = getSystemMetrics(Metric::CyCaption);
    const int menu = getSystemMetrics(Metric::CyMenu);
    Hwnd main = makeTop(WS_CAPTION | WS_VISIBLE, "TestMain", 612, 300);
    EXPECT_EQ(getClientRect(main).width(), 612);
    EXPECT_EQ(getClientRect(main).height(), 300 - caption - menu);
    EXPECT_EQ(clientToScreen(main, Point{0, 0}).y, 20 + caption + menu);

    Hwnd bare = makeTop(WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(getClientRect(bare).height(), 100);

    // A dialog frame takes its thickness on both sides, hence twice fx and twice fy. The child's
    // position still counts from the parent's client area, so its screen top is 20 + caption +
    // menu + 6.
    Hwnd framed = createWindow("TestWindow", "", WS_CHILD | WS_DLGFRAME, 5, 6, 50, 40, main, 1);
    const int fx = getSystemMetrics(Metric::CxDlgFrame), fy = getSystemMetrics(Metric::CyDlgFrame);
    EXPECT_EQ(getClientRect(framed).width(), 50 - 2 * fx);
    EXPECT_EQ(getClientRect(framed).height(), 40 - 2 * fy);
    Rect r = getWindowRect(framed);
    EXPECT_EQ(r.left, 10 + 5);
    EXPECT_EQ(r.top, 20 + caption + menu + 6);
}

// The first move keeps 200 by 100, so only WM_MOVE may come; the second changes the size and adds
// one WM_SIZE. A size message for an unchanged size would make programs lay themselves out again
// for nothing.
TEST_F(PlatformTest, MoveSendsMoveAndSizeOnlyWhenTheSizeChanged) {
    Hwnd a = makeTop(WS_POPUP | WS_VISIBLE);
    g_log.clear();
    moveWindow(a, 30, 40, 200, 100, true);
    EXPECT_EQ(only(WM_SIZE).size(), 0u);
    ASSERT_EQ(only(WM_MOVE).size(), 1u);
    EXPECT_EQ(only(WM_MOVE)[0].lParam, makeLong(30, 40));
    moveWindow(a, 30, 40, 150, 60, true);
    ASSERT_EQ(only(WM_SIZE).size(), 1u);
    EXPECT_EQ(only(WM_SIZE)[0].lParam, makeLong(150, 60));
    // The surface follows the client size and starts in the class background.
    EXPECT_EQ(getPixel(a, 149, 59), 0x102030u);
    // Column 150 is just outside a surface 150 wide. The value returned for an outside pixel has
    // its top byte set, so it cannot be mistaken for a colour such as 0x102030.
    EXPECT_EQ(getPixel(a, 150, 59), 0xFFFFFFFFu);
}

// Capture sends the mouse to one window whatever lies under the pointer, with the point converted
// to that window. The right child starts at (100, 10), so its point (5, 6) reaches the left child
// at the origin as (105, 16).
TEST_F(PlatformTest, MouseGoesToTheCaptureWindowInItsOwnCoordinates) {
    Hwnd top = makeTop(WS_POPUP | WS_VISIBLE);
    Hwnd left = makeChild(top, 0, 0, 50, 50);
    Hwnd right = makeChild(top, 100, 10, 50, 50);
    dispatchPending();
    g_log.clear();
    input::mouse(right, WM_LBUTTONDOWN, 3, 4);
    // Capture is set and released before the queue is dispatched. The expected receivers hold only
    // if the target is chosen when the input comes in, not when the message is handled.
    setCapture(left);
    input::mouse(right, WM_MOUSEMOVE, 5, 6);
    releaseCapture();
    input::mouse(right, WM_LBUTTONUP, 7, 8);
    dispatchPending();
    auto mice = std::vector<Logged>{};
    for (const Logged& l : g_log)
        if (l.message >= WM_MOUSEMOVE && l.message <= WM_RBUTTONUP)
            mice.push_back(l);
    ASSERT_EQ(mice.size(), 3u);
    EXPECT_EQ(mice[0].hwnd, right);
    EXPECT_EQ(mice[0].lParam, makeLong(3, 4));
    EXPECT_EQ(mice[1].hwnd, left);
    EXPECT_EQ(mice[1].lParam, makeLong(105, 16));
    EXPECT_EQ(mice[2].hwnd, right);

    // Coordinates left of or above the capture window arrive negative.
    setCapture(right);
    g_log.clear();
    input::mouse(left, WM_MOUSEMOVE, 1, 2);
    dispatchPending();
    ASSERT_EQ(only(WM_MOUSEMOVE).size(), 1u);
    LParam l = only(WM_MOUSEMOVE)[0].lParam;
    // Each half of lParam carries 16 bits, so a negative coordinate needs the cast to a signed
    // type; without it -99 would read as 65437. The values are 1 - 100 = -99 and 2 - 10 = -8.
    EXPECT_EQ(static_cast<std::int16_t>(loWord(l)), -99);
    EXPECT_EQ(static_cast<std::int16_t>(hiWord(l)), -8);
}

// enableWindow returns whether the window was disabled before the call, so the first call gives
// false and the second true. Disabling the parent silences the child as well, although the child's
// own state was not touched.
TEST_F(PlatformTest, DisabledWindowsAndTheirChildrenGetNoMouseInput) {
    Hwnd top = makeTop(WS_POPUP | WS_VISIBLE);
    Hwnd child = makeChild(top, 0, 0, 50, 50);
    dispatchPending();
    g_log.clear();
    EXPECT_FALSE(enableWindow(top, false));
    input::mouse(child, WM_LBUTTONDOWN, 1, 1);
    input::mouse(top, WM_LBUTTONDOWN, 1, 1);
    dispatchPending();
    EXPECT_TRUE(only(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(enableWindow(top, true));
    input::mouse(child, WM_LBUTTONDOWN, 1, 1);
    dispatchPending();
    EXPECT_EQ(only(WM_LBUTTONDOWN).size(), 1u);
}

// The bar reports what the user did but does not move by itself. After a thumb move to 7 its
// position is still 20, and the program has to call setScrollPos when it handles the message. The
// report is posted, so it shows up only after dispatch.
TEST_F(PlatformTest, ScrollBarInputIsPostedToTheParentForTheProgramToApply) {
    Hwnd top = makeTop(WS_POPUP | WS_VISIBLE);
    Hwnd bar =
        createWindow("scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 100, 10, top, 9);
    setScrollRange(bar, 0, 20, false);
    // setScrollPos returns the previous position, not the new one: 0 here, while the requested 25
    // is cut to the end of the range, 20.
    EXPECT_EQ(setScrollPos(bar, 25, true), 0);
    EXPECT_EQ(getScrollPos(bar), 20);  // kept in range
    g_log.clear();
    input::scrolled(bar, SB_THUMBPOSITION, 7);
    EXPECT_TRUE(only(WM_HSCROLL).empty());
    dispatchPending();
    ASSERT_EQ(only(WM_HSCROLL).size(), 1u);
    EXPECT_EQ(only(WM_HSCROLL)[0].hwnd, top);
    EXPECT_EQ(only(WM_HSCROLL)[0].wParam, static_cast<WParam>(SB_THUMBPOSITION));
    // The position travels in the low word and the bar's handle in the high word, by which a
    // parent with several bars tells them apart.
    EXPECT_EQ(only(WM_HSCROLL)[0].lParam, makeLong(7, static_cast<int>(bar)));
    EXPECT_EQ(getScrollPos(bar), 20);
}

// A window makes its own drop-down list, as a dialog's template makes one: items in the order
// added, and a choice told to the parent.
TEST_F(PlatformTest, AWindowsOwnDropDownListTellsItsParentOfAChoice) {
    // The parent learns of the choice through WM_COMMAND: the control's id in wParam, its handle
    // in the low word of lParam and the notification code in the high word. The new selection is
    // already in place when the test reads the message.
    Hwnd top = makeTop(WS_POPUP | WS_VISIBLE);
    Hwnd combo = createWindow("combobox", "", WS_CHILD | WS_VISIBLE, 4, 4, 120, 200, top, 11);
    ASSERT_NE(combo, 0u);
    for (const char* s : {"Melodic", "Chords(3)", "Scales and Modes"})
        comboAddString(combo, s);
    ASSERT_EQ(comboGetCount(combo), 3);
    EXPECT_EQ(comboGetItemText(combo, 2), "Scales and Modes");
    EXPECT_EQ(comboSetCurSel(combo, 0), 0);
    g_log.clear();
    input::comboSelected(combo, 2);
    dispatchPending();
    EXPECT_EQ(comboGetCurSel(combo), 2);
    ASSERT_EQ(only(WM_COMMAND).size(), 1u);
    EXPECT_EQ(only(WM_COMMAND)[0].hwnd, top);
    EXPECT_EQ(only(WM_COMMAND)[0].wParam, static_cast<WParam>(11));
    EXPECT_EQ(only(WM_COMMAND)[0].lParam, makeLong(static_cast<int>(combo), CBN_SELCHANGE));
    EXPECT_EQ(getDlgItem(top, 11), combo);
}

// Minimising and restoring both arrive as WM_SIZE and differ only in wParam, so a program that
// handles sizes has to look at it before it uses the dimensions.
TEST_F(PlatformTest, MinimizeAndRestoreSendSizeTypes) {
    Hwnd top = makeTop();
    g_log.clear();
    input::minimizeChanged(top, true);
    EXPECT_TRUE(isIconic(top));
    input::minimizeChanged(top, false);
    EXPECT_FALSE(isIconic(top));
    auto sizes = only(WM_SIZE);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].wParam, static_cast<WParam>(SIZE_MINIMIZED));
    EXPECT_EQ(sizes[1].wParam, static_cast<WParam>(SIZE_RESTORED));
}

// The frame may be larger than the window by whatever is drawn around it. Its margins are measured
// once and must be the same after a move: the right edge goes to 60 + 300 = 360 plus the old right
// margin, and the bottom to 70 + 200 = 270 plus the old bottom margin.
TEST_F(PlatformTest, FrameRectHoldsTheWindowAndKeepsItsMarginsWhenMoved) {
    Hwnd top = makeTop(WS_CAPTION | WS_VISIBLE, "TestMain", 300, 200);
    Hwnd inner = makeChild(top, 5, 6, 50, 40);
    const Rect r = getWindowRect(top);
    const Rect f = getWindowFrameRect(top);
    EXPECT_LE(f.left, r.left);
    EXPECT_LE(f.top, r.top);
    EXPECT_GE(f.right, r.right);
    EXPECT_GE(f.bottom, r.bottom);

    moveWindow(top, 60, 70, 300, 200, true);
    const Rect moved = getWindowFrameRect(top);
    EXPECT_EQ(moved.left, 60 - (r.left - f.left));
    EXPECT_EQ(moved.top, 70 - (r.top - f.top));
    EXPECT_EQ(moved.right, 360 + (f.right - r.right));
    EXPECT_EQ(moved.bottom, 270 + (f.bottom - r.bottom));

    // Nothing is drawn around a child: its frame is its rectangle.
    const Rect childRect = getWindowRect(inner);
    const Rect childFrame = getWindowFrameRect(inner);
    EXPECT_EQ(childFrame.left, childRect.left);
    EXPECT_EQ(childFrame.top, childRect.top);
    EXPECT_EQ(childFrame.right, childRect.right);
    EXPECT_EQ(childFrame.bottom, childRect.bottom);

    destroyWindow(top);
    // Asking for the frame of a destroyed window gives an empty rectangle, so a caller can tell it
    // from a real one by its width.
    EXPECT_EQ(getWindowFrameRect(top).width(), 0);
}

// ---- built-in buttons -----------------------------------------------------------------------

TEST_F(PlatformTest, ButtonNotifiesOnlyForAPressAndReleaseWhileEnabled) {
    // The command count is followed through the whole test: 1 after the click, still 1 after a
    // lone release, 3 after Space and Return. It must stay 3 through Return on the check box and
    // through the three inputs to the disabled button.
    Hwnd top = makeTop(WS_POPUP | WS_VISIBLE);
    Hwnd button =
        createWindow("button", "Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 40, 20, top, 77);
    g_log.clear();
    input::buttonClicked(button);
    dispatchPending();
    ASSERT_EQ(only(WM_COMMAND).size(), 1u);
    EXPECT_EQ(only(WM_COMMAND)[0].wParam, 77u);
    EXPECT_EQ(only(WM_COMMAND)[0].lParam, makeLong(static_cast<int>(button), BN_CLICKED));

    // A release without a press on the button is not a click.
    postMessage(button, WM_LBUTTONUP, 0, 0);
    dispatchPending();
    EXPECT_EQ(only(WM_COMMAND).size(), 1u);

    // Space and Return on the button are a click too; another key is not.
    input::key(button, VK_SPACE);
    input::key(button, 'A');
    input::key(button, VK_RETURN);
    dispatchPending();
    EXPECT_EQ(only(WM_COMMAND).size(), 3u);

    // Return does not tick a check box (Space does).
    Hwnd check = createWindow("button", "Tick", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 30, 40,
                              20, top, 78);
    input::key(check, VK_RETURN);
    dispatchPending();
    EXPECT_EQ(only(WM_COMMAND).size(), 3u);
    EXPECT_EQ(isDlgButtonChecked(top, 78), 0);

    enableWindow(button, false);
    input::buttonClicked(button);
    input::key(button, VK_SPACE);
    input::key(button, VK_RETURN);
    dispatchPending();
    EXPECT_EQ(only(WM_COMMAND).size(), 3u);
}

// The hook's answer decides who gets a key: true takes it, false lets it through. It sees Z down,
// Z up and A down, and only A reaches the window.
TEST_F(PlatformTest, TheKeyHookSeesKeysBeforeTheWindowAndModalLoopsPassItBy) {
    Hwnd top = makeTop(WS_POPUP | WS_VISIBLE);
    // The hook's lambda captures nothing, so its record has to be static, and it is cleared by
    // hand because it outlives the test.
    static std::vector<unsigned> hooked;
    hooked.clear();
    setKeyHook([](const Msg& msg) {
        hooked.push_back(msg.message);
        return msg.wParam == 'Z';  // takes Z, lets everything else through
    });
    g_log.clear();
    input::key(top, 'Z');
    input::keyReleased(top, 'Z');
    input::key(top, 'A');
    dispatchPending();
    EXPECT_EQ(hooked, (std::vector<unsigned>{WM_KEYDOWN, WM_KEYUP, WM_KEYDOWN}));
    ASSERT_EQ(only(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(only(WM_KEYDOWN)[0].wParam, static_cast<WParam>('A'));
    EXPECT_TRUE(only(WM_KEYUP).empty());

    // Inside a modal loop a press goes to its window; a release is still the hook's.
    hooked.clear();
    g_log.clear();
    input::key(top, 'Z');
    input::keyReleased(top, 'Z');
    bool done = false;
    // Posted after the two key events, so the loop's end condition turns true only once both have
    // been handled. Posting it earlier could end the loop before the keys are reached.
    postMessage(top, WM_USER, 0, 0);
    g_hook = [&](Hwnd, unsigned m, WParam, LParam) -> std::optional<LResult> {
        if (m == WM_USER)
            done = true;
        return std::nullopt;
    };
    runModalLoop([&] { return done; });
    // Just the release shows up in the hook's record, and as the hook takes Z, the window gets the
    // press but not the release.
    EXPECT_EQ(hooked, std::vector<unsigned>{WM_KEYUP});
    EXPECT_EQ(only(WM_KEYDOWN).size(), 1u);
    EXPECT_TRUE(only(WM_KEYUP).empty());
    // The fixture resets its own two hooks but makes no call for this one, so the test takes it
    // out itself; otherwise later tests would lose their Z key.
    setKeyHook(nullptr);
}

// ---- dialogs --------------------------------------------------------------------------------

class DialogTest : public PlatformTest {
  protected:
    // A working copy for each test, to be changed before createDialog is called. Some tests edit
    // it by index, so the order of its controls matters.
    DialogTemplate tmpl;
    Hwnd owner = 0;

    // Builds the dialog that the tests below share. The order of the controls is also the Tab
    // order and decides which radio buttons form a group. No control carries IDOK, on which the
    // test without a default button depends.
    void SetUp() override {
        PlatformTest::SetUp();
        owner = makeTop(WS_CAPTION | WS_VISIBLE, "TestMain", 400, 300);
        tmpl.id = 500;
        tmpl.caption = "Options";
        tmpl.x = 10;
        tmpl.y = 8;
        tmpl.cx = 120;
        tmpl.cy = 80;
        using K = ControlKind;
        tmpl.controls = {
            control(K::StaticText, 100, "Label", 4, 4, 40, 8),
            control(K::RadioButton, 201, "A", 4, 14, 30, 10),
            control(K::RadioButton, 202, "B", 4, 24, 30, 10),
            control(K::RadioButton, 301, "C", 40, 14, 30, 10),
            control(K::RadioButton, 302, "D", 40, 24, 30, 10),
            control(K::CheckBox, 400, "Check", 4, 36, 40, 10),
            control(K::DropDownList, 401, "", 50, 36, 50, 40),
            control(K::DefPushButton, 900, "Go", 4, 60, 30, 14),
            control(K::PushButton, IDCANCEL, "Cancel", 40, 60, 30, 14),
        };
        // The indices point into the list above: 1 is id 201, 3 is id 301 and 6 is the list 401.
        // The group marks split the four radio buttons into 201 and 202 on one side, 301 and 302
        // on the other. A control inserted higher up would shift these marks without any error.
        tmpl.controls[1].groupStart = true;
        tmpl.controls[3].groupStart = true;
        tmpl.controls[6].sorted = true;
    }

    // Asks the backend for the size of the template's font, as the pixel size of a dialog depends
    // on it and differs between systems. Tests compute their expected values from this instead of
    // fixed pixels.
    Size units() { return windowBackend()->dialogBaseUnits(tmpl.fontPoints, tmpl.fontName); }

    // Reduces the log to the control ids in the order their commands came, without saying which
    // window received them.
    std::vector<WParam> commands() const {
        std::vector<WParam> out;
        for (const Logged& l : only(WM_COMMAND))
            out.push_back(l.wParam);
        return out;
    }
};

// A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the base
// height. With base units of 8 by 16, for example, a dialog of 120 by 80 would get a client area
// of 240 by 160 pixels. The size given is the client area; caption and frame come on top.
TEST_F(DialogTest, DialogUnitsBecomePixelsFromTheDialogFont) {
    Hwnd dlg = createDialog(tmpl, owner, testDlgProc, 0);
    ASSERT_NE(dlg, 0u);
    Size u = units();
    EXPECT_EQ(getClientRect(dlg).width(), 120 * u.cx / 4);
    EXPECT_EQ(getClientRect(dlg).height(), 80 * u.cy / 8);
    // The dialog's position counts from the owner's client origin, so the owner's caption and menu
    // push it down.
    Point origin = clientToScreen(owner, Point{0, 0});
    EXPECT_EQ(getWindowRect(dlg).left, origin.x + 10 * u.cx / 4);
    EXPECT_EQ(getWindowRect(dlg).top, origin.y + 8 * u.cy / 8);
    Hwnd radioC = getDlgItem(dlg, 301);
    const WindowState* st = windowState(radioC);
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->kind, WindowKind::RadioButton);
    // The stored rectangle of a control is relative to the dialog, so it scales with the units
    // alone and needs no origin added.
    EXPECT_EQ(st->rect.left, 40 * u.cx / 4);
    EXPECT_EQ(st->rect.top, 14 * u.cy / 8);
    EXPECT_EQ(st->rect.width(), 30 * u.cx / 4);
    EXPECT_EQ(st->rect.height(), 10 * u.cy / 8);
    EXPECT_EQ(getParent(radioC), dlg);

    // Centring overrides the template's x and y and is measured on the whole screen, not on the
    // owner.
    tmpl.centered = true;
    Hwnd centred = createDialog(tmpl, owner, testDlgProc, 0);
    Rect r = getWindowRect(centred);
    EXPECT_EQ(r.left, (getSystemMetrics(Metric::CxScreen) - r.width()) / 2);
    EXPECT_EQ(r.top, (getSystemMetrics(Metric::CyScreen) - r.height()) / 2);
}

// The answer to WM_INITDIALOG decides about the focus. Nonzero lets the dialog give it to a
// control, here radio button 201; 0 says that the program has dealt with it, and the dialog leaves
// it alone.
TEST_F(DialogTest, InitDialogGetsTheParameterAndItsResultChoosesTheFocus) {
    g_dlgHook = [](Hwnd, unsigned m, WParam, LParam) -> LResult { return m == WM_INITDIALOG; };
    Hwnd dlg = createDialog(tmpl, owner, testDlgProc, 1234);
    auto inits = only(WM_INITDIALOG);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].lParam, 1234);
    // The static text is skipped: the first enabled control that takes input gets the focus.
    EXPECT_EQ(getFocus(), getDlgItem(dlg, 201));
    EXPECT_TRUE(isWindowVisible(dlg));

    // Clearing the focus first makes the second half meaningful: the first dialog is still open,
    // and its control would otherwise keep the focus and hide the result.
    setFocus(0);
    g_dlgHook = [](Hwnd, unsigned, WParam, LParam) -> LResult { return 0; };
    EXPECT_NE(createDialog(tmpl, owner, testDlgProc, 0), 0u);
    EXPECT_EQ(getFocus(), 0u);
}

// The message is addressed to the check box, yet Enter goes to button 900 and Escape to IDCANCEL.
// The commands are in the log without any dispatch, so isDialogMessage delivers them directly.
TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    Hwnd dlg = createDialog(tmpl, owner, testDlgProc, 0);
    g_log.clear();
    for (unsigned vk : {VK_RETURN, VK_ESCAPE}) {
        Msg msg{getDlgItem(dlg, 400), WM_KEYDOWN, vk, 0};
        EXPECT_TRUE(isDialogMessage(dlg, msg));
    }
    EXPECT_EQ(commands(), (std::vector<WParam>{900, IDCANCEL}));
    EXPECT_EQ(only(WM_COMMAND)[0].lParam,
              makeLong(static_cast<int>(getDlgItem(dlg, 900)), BN_CLICKED));

    // A return of false tells the message loop to go on and dispatch the message itself. That
    // holds for ordinary keys and for messages other than a key press, even if their wParam
    // happens to equal VK_RETURN.
    Msg other{dlg, WM_KEYDOWN, 'A', 0};
    EXPECT_FALSE(isDialogMessage(dlg, other));
    Msg notKey{dlg, WM_USER, VK_RETURN, 0};
    EXPECT_FALSE(isDialogMessage(dlg, notKey));

    // A disabled default button is not pressed.
    enableWindow(getDlgItem(dlg, 900), false);
    g_log.clear();
    Msg enter{dlg, WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(isDialogMessage(dlg, enter));
    EXPECT_TRUE(commands().empty());
}

TEST_F(DialogTest, EnterWithoutADefaultButtonMeansOk) {
    // Index 7 is the default button 900 in the list from SetUp. Without it Enter sends IDOK,
    // although the template has no control with that id, so a program must be ready for that
    // command.
    tmpl.controls.erase(tmpl.controls.begin() + 7);
    Hwnd dlg = createDialog(tmpl, owner, testDlgProc, 0);
    g_log.clear();
    Msg enter{dlg, WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(isDialogMessage(dlg, enter));
    EXPECT_EQ(commands(), (std::vector<WParam>{IDOK}));
}

// A focused push button outranks the default one: Enter gives IDCANCEL here, not 900. The check
// box in the earlier test had no such effect.
TEST_F(DialogTest, EnterPressesThePushButtonThatHasTheFocus) {
    Hwnd dlg = createDialog(tmpl, owner, testDlgProc, 0);
    setFocus(getDlgItem(dlg, IDCANCEL));
    g_log.clear();
    Msg enter{dlg, WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(isDialogMessage(dlg, enter));
    EXPECT_EQ(commands(), (std::vector<WParam>{IDCANCEL}));
}

// Tab goes through the controls in template order. From 201 it passes over the disabled 202 to
// 301, and from the last control it wraps round to 201, since the label 100 takes no input.
TEST_F(DialogTest, TabMovesTheFocusOverControlsThatTakeInput) {
    Hwnd dlg = createDialog(tmpl, owner, testDlgProc, 0);
    enableWindow(getDlgItem(dlg, 202), false);
    setFocus(getDlgItem(dlg, 201));
    Msg tab{dlg, WM_KEYDOWN, VK_TAB, 0};
    EXPECT_TRUE(isDialogMessage(dlg, tab));
    EXPECT_EQ(getFocus(), getDlgItem(dlg, 301));
    setFocus(getDlgItem(dlg, IDCANCEL));
    EXPECT_TRUE(isDialogMessage(dlg, tab));
    EXPECT_EQ(getFocus(), getDlgItem(dlg, 201));  // wraps, skipping the static text
}

TEST_F(DialogTest, ShiftTabMovesTheFocusBackwards) {
    Hwnd dlg = createDialog(tmpl, owner, testDlgProc, 0);
    enableWindow(getDlgItem(dlg, 202), false);
    // As the keyboard gives it: through the dialog manager of the queue.
    setFocus(getDlgItem(dlg, 301));
    // Goes through the queue with the shift state set, which shows that dispatchPending offers
    // keys to the dialog before the window. The calls below hand the message over directly and
    // carry shift in lParam.
    input::key(getDlgItem(dlg, 301), VK_TAB, true);
    dispatchPending();
    EXPECT_EQ(getFocus(), getDlgItem(dlg, 201));  // the disabled 202 is skipped
    Msg backTab{dlg, WM_KEYDOWN, VK_TAB, KEY_SHIFT};
    EXPECT_TRUE(isDialogMessage(dlg, backTab));
    EXPECT_EQ(getFocus(), getDlgItem(dlg, IDCANCEL));  // wraps to the last control
    setFocus(0);
    EXPECT_TRUE(isDialogMessage(dlg, backTab));
    EXPECT_EQ(getFocus(), getDlgItem(dlg, IDCANCEL));  // without a focus: the last control
}

// Clicking 202 clears 201 but not 302, though all four radio buttons stand next to each other in
// the template; the group marks are what separates them. The click reports the chosen id alone,
// without a second command for the button that was cleared.
TEST_F(DialogTest, RadioButtonsCheckThemselvesWithinTheirGroupOnly) {
    Hwnd dlg = createDialog(tmpl, owner, testDlgProc, 0);
    checkRadioButton(dlg, 201, 202, 201);
    checkRadioButton(dlg, 301, 302, 302);
    g_log.clear();
    input::buttonClicked(getDlgItem(dlg, 202));
    dispatchPending();
    EXPECT_EQ(isDlgButtonChecked(dlg, 201), BST_UNCHECKED);
    EXPECT_EQ(isDlgButtonChecked(dlg, 202), BST_CHECKED);
    EXPECT_EQ(isDlgButtonChecked(dlg, 302), BST_CHECKED);  // the other group keeps its choice
    EXPECT_EQ(commands(), (std::vector<WParam>{202}));

    input::buttonClicked(getDlgItem(dlg, 301));
    dispatchPending();
    EXPECT_EQ(isDlgButtonChecked(dlg, 301), BST_CHECKED);
    EXPECT_EQ(isDlgButtonChecked(dlg, 302), BST_UNCHECKED);
    EXPECT_EQ(isDlgButtonChecked(dlg, 202), BST_CHECKED);
}

// The box changes its own state on a click and then tells the dialog, so a program reads the state
// and does not toggle it again.
TEST_F(DialogTest, CheckBoxTogglesAndNotifiesButNotWhenDisabled) {
    Hwnd dlg = createDialog(tmpl, owner, testDlgProc, 0);
    Hwnd box = getDlgItem(dlg, 400);
    g_log.clear();
    input::buttonClicked(box);
    dispatchPending();
    EXPECT_EQ(getButtonCheck(box), BST_CHECKED);
    input::buttonClicked(box);
    dispatchPending();
    EXPECT_EQ(getButtonCheck(box), BST_UNCHECKED);
    EXPECT_EQ(commands(), (std::vector<WParam>{400, 400}));
    // Setting the state from the program sends no command, as the count of 2 at the end shows. The
    // disabled box then has to keep this state when it is clicked.
    checkDlgButton(dlg, 400, BST_CHECKED);
    enableWindow(box, false);
    input::buttonClicked(box);
    dispatchPending();
    EXPECT_EQ(getButtonCheck(box), BST_CHECKED);
    EXPECT_EQ(commands().size(), 2u);
}

// The order ignores case: alpha, Beta, Synth A, Synth B, where a plain byte comparison would put
// Beta before alpha. Indices refer to the sorted list, not to the order of adding.
TEST_F(DialogTest, ComboSelectStringTakesTheFirstItemBeginningWithTheTextIgnoringCase) {
    Hwnd dlg = createDialog(tmpl, owner, testDlgProc, 0);
    Hwnd combo = getDlgItem(dlg, 401);
    // The list is sorted, so items go in order whatever order they are added in.
    for (const char* s : {"Synth B", "alpha", "Synth A", "Beta"})
        comboAddString(combo, s);
    ASSERT_EQ(comboGetCount(combo), 4);
    EXPECT_EQ(comboGetItemText(combo, 0), "alpha");
    EXPECT_EQ(comboGetItemText(combo, 1), "Beta");
    EXPECT_EQ(comboGetItemText(combo, 2), "Synth A");
    EXPECT_EQ(comboGetItemText(combo, 3), "Synth B");

    struct Case {
        const char* text;
        int index;
    };
    // Matching is by prefix and takes the first hit: "synth" finds index 2, and the empty text
    // fits the first item. "Synth B2" is longer than the item it resembles, so nothing begins with
    // it.
    const Case cases[] = {{"synth", 2}, {"SYNTH B", 3}, {"b", 1}, {"", 0}, {"Synth B2", CB_ERR}};
    for (const Case& c : cases) {
        // Starts each case from a known selection, so that a failed search can be seen to leave it
        // at 1.
        comboSetCurSel(combo, 1);
        EXPECT_EQ(comboSelectString(combo, c.text), c.index) << c.text;
        EXPECT_EQ(comboGetCurSel(combo), c.index == CB_ERR ? 1 : c.index) << c.text;
    }
    // An index outside the list is an error too, but it clears the selection, unlike a search that
    // finds nothing.
    EXPECT_EQ(comboSetCurSel(combo, 9), CB_ERR);
    EXPECT_EQ(comboGetCurSel(combo), CB_ERR);

    g_log.clear();
    input::comboSelected(combo, 3);
    EXPECT_EQ(comboGetCurSel(combo), 3);
    ASSERT_EQ(only(WM_COMMAND).size(), 1u);
    EXPECT_EQ(only(WM_COMMAND)[0].lParam, makeLong(static_cast<int>(combo), 1));
}

// The size counts the terminating zero as in a C buffer: 3 leaves room for two characters and
// gives "He", and 0 leaves room for none.
TEST_F(DialogTest, ItemTextIsCutToTheBuffer) {
    Hwnd dlg = createDialog(tmpl, owner, testDlgProc, 0);
    setDlgItemText(dlg, 100, "Hello");
    EXPECT_EQ(getDlgItemText(dlg, 100, 32), "Hello");
    EXPECT_EQ(getDlgItemText(dlg, 100, 3), "He");
    EXPECT_EQ(getDlgItemText(dlg, 100, 0), "");
}

// Follows a modal dialog from start to end. The init handler posts WM_USER, which is handled
// inside the modal loop, when the owner should be disabled; Enter then becomes command 900, and
// endDialog makes the result 900 + 1000 = 1900. Afterwards the dialog's window is gone and the
// owner is enabled again.
TEST_F(DialogTest, ModalDialogDisablesItsOwnerAndReturnsTheEndResult) {
    static Hwnd theOwner = 0;
    static bool ownerEnabledInside = true;
    theOwner = owner;
    ownerEnabledInside = true;
    g_dlgHook = [](Hwnd dlg, unsigned m, WParam w, LParam) -> LResult {
        if (m == WM_INITDIALOG) {
            postMessage(dlg, WM_USER, 0, 0);
            return 1;
        }
        if (m == WM_USER) {
            ownerEnabledInside = isWindowEnabled(theOwner);
            // The user presses Enter: the dialog manager of the modal loop turns it into the
            // default button's command.
            input::key(dlg, VK_RETURN);
            return 1;
        }
        if (m == WM_COMMAND) {
            // The added 1000 shows that dialogBox returns the value given to endDialog and not the
            // id of the button.
            endDialog(dlg, static_cast<int>(w) + 1000);
            return 1;
        }
        return 0;
    };
    EXPECT_EQ(dialogBox(tmpl, owner, testDlgProc, 0), 1900);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(isWindowEnabled(owner));
    ASSERT_EQ(only(WM_INITDIALOG).size(), 1u);
    EXPECT_FALSE(isWindow(only(WM_INITDIALOG)[0].hwnd));
}

// The close box takes the same path as the Cancel button, so a dialog procedure needs to handle
// IDCANCEL only once.
TEST_F(DialogTest, ClosingADialogIsItsCancelCommandAndAnEndDuringInitNeverShows) {
    g_dlgHook = [](Hwnd dlg, unsigned m, WParam w, LParam) -> LResult {
        if (m == WM_INITDIALOG) {
            postMessage(dlg, WM_CLOSE, 0, 0);
            return 1;
        }
        if (m == WM_COMMAND) {
            endDialog(dlg, static_cast<int>(w));
            return 1;
        }
        return 0;
    };
    EXPECT_EQ(dialogBox(tmpl, owner, testDlgProc, 0), IDCANCEL);

    g_log.clear();
    // Ends the dialog before its modal loop has begun. dialogBox must still return the 5 and leave
    // the owner enabled, not wait for a message that would not come.
    g_dlgHook = [](Hwnd dlg, unsigned m, WParam, LParam) -> LResult {
        if (m == WM_INITDIALOG)
            endDialog(dlg, 5);
        return 0;
    };
    EXPECT_EQ(dialogBox(tmpl, owner, testDlgProc, 0), 5);
    EXPECT_TRUE(isWindowEnabled(owner));
}

// ---- menus ----------------------------------------------------------------------------------

TEST_F(PlatformTest, MenuItemsGrayByCommandInAnyPopupOrByPosition) {
    Hwnd main = makeTop(WS_CAPTION | WS_VISIBLE, "TestMain");
    Hmenu bar = getMenu(main);
    ASSERT_NE(bar, 0u);
    Hmenu file = getSubMenu(bar, 0);
    Hmenu edit = getSubMenu(bar, 1);
    EXPECT_EQ(getMenuItemCount(bar), 2);
    EXPECT_EQ(getMenuItemCount(file), 3);

    // By command, the search goes down through nested popups: id 21 sits in More inside Edit, yet
    // the call on the bar finds it.
    EXPECT_EQ(enableMenuItem(bar, 21, MF_BYCOMMAND | MF_GRAYED), static_cast<int>(MF_ENABLED));
    EXPECT_EQ(getMenuState(getSubMenu(edit, 1), 21, MF_BYCOMMAND), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(enableMenuItem(bar, 21, MF_BYCOMMAND | MF_ENABLED), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(enableMenuItem(bar, 99, MF_BYCOMMAND | MF_GRAYED), -1);

    // By position, only the menu named is addressed. Graying the Edit entry on the bar leaves the
    // items of File as they were, and a position past the end gives -1.
    EXPECT_EQ(enableMenuItem(bar, 1, MF_BYPOSITION | MF_GRAYED), static_cast<int>(MF_ENABLED));
    EXPECT_EQ(getMenuState(bar, 1, MF_BYPOSITION), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(getMenuState(file, 11, MF_BYCOMMAND), static_cast<int>(MF_ENABLED));
    EXPECT_EQ(getMenuState(file, 7, MF_BYPOSITION), -1);
    EXPECT_EQ(getMenuString(file, 11, MF_BYCOMMAND), "E&xit");
    EXPECT_EQ(getMenuString(bar, 1, MF_BYPOSITION), "&Edit");
}

// The check mark and the grayed state are separate bits. Each call changes its own bit and returns
// only that bit's earlier value: unchecking an item that is both checked and grayed returns
// MF_CHECKED and leaves it grayed.
TEST_F(PlatformTest, MenuItemsCarryACheckMarkBesideTheirGrayedState) {
    Hwnd main = makeTop(WS_CAPTION | WS_VISIBLE, "TestMain");
    Hmenu bar = getMenu(main);
    Hmenu file = getSubMenu(bar, 0);
    EXPECT_EQ(checkMenuItem(bar, 11, MF_BYCOMMAND | MF_CHECKED), static_cast<int>(MF_UNCHECKED));
    EXPECT_EQ(getMenuState(file, 11, MF_BYCOMMAND), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(enableMenuItem(bar, 11, MF_BYCOMMAND | MF_GRAYED), static_cast<int>(MF_ENABLED));
    EXPECT_EQ(getMenuState(file, 11, MF_BYCOMMAND), static_cast<int>(MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(checkMenuItem(bar, 11, MF_BYCOMMAND | MF_UNCHECKED), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(getMenuState(file, 11, MF_BYCOMMAND), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(checkMenuItem(bar, 99, MF_BYCOMMAND | MF_CHECKED), -1);
}

TEST_F(PlatformTest, MenuItemsInsertAndDeleteByPositionAndCommand) {
    Hwnd main = makeTop(WS_CAPTION | WS_VISIBLE, "TestMain");
    Hmenu bar = getMenu(main);
    Hmenu file = getSubMenu(bar, 0);
    // A position past the end appends the item, here as number 2 behind File and Edit.
    EXPECT_TRUE(insertMenu(bar, 0xFFFFFFFF, MF_BYPOSITION | MF_STRING, 31, "&Log!"));
    EXPECT_EQ(getMenuItemCount(bar), 3);
    EXPECT_EQ(getMenuString(bar, 2, MF_BYPOSITION), "&Log!");
    // By command, the new item goes in front of the one named, so Save takes position 2 and Exit
    // moves to 3. With New put at the top afterwards, File holds five items.
    EXPECT_TRUE(insertMenu(file, 11, MF_BYCOMMAND, 12, "&Save"));
    EXPECT_EQ(getMenuString(file, 2, MF_BYPOSITION), "&Save");
    EXPECT_EQ(getMenuString(file, 3, MF_BYPOSITION), "E&xit");
    EXPECT_TRUE(insertMenu(file, 0, MF_BYPOSITION | MF_GRAYED, 9, "&New"));
    EXPECT_EQ(getMenuState(file, 9, MF_BYCOMMAND), static_cast<int>(MF_GRAYED));

    EXPECT_TRUE(deleteMenu(bar, 2, MF_BYPOSITION));
    EXPECT_EQ(getMenuItemCount(bar), 2);
    EXPECT_TRUE(deleteMenu(bar, 12, MF_BYCOMMAND));  // found in the File popup
    EXPECT_EQ(getMenuItemCount(file), 4);
    EXPECT_FALSE(deleteMenu(bar, 12, MF_BYCOMMAND));
    // The number is read as the flags say. An item with id 9 exists, but there is no position 9
    // among the four items left, so nothing is deleted.
    EXPECT_FALSE(deleteMenu(file, 9, MF_BYPOSITION));

    auto items = menuItems(file);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].id, 9);
    EXPECT_TRUE(items[2].separator);
}

// The opening of a popup is sent at once, so the program can gray or check its items before they
// are shown; the log has it without a dispatch. The command from a chosen item is posted instead.
// Its lParam of 0 sets it apart from a control's command, which carries a handle there.
TEST_F(PlatformTest, MenuPopupOpeningIsSentWithThePopupHandle) {
    Hwnd main = makeTop(WS_CAPTION | WS_VISIBLE, "TestMain");
    g_log.clear();
    input::menuPopupOpening(main, 1);
    ASSERT_EQ(only(WM_INITMENUPOPUP).size(), 1u);
    EXPECT_EQ(only(WM_INITMENUPOPUP)[0].wParam, getSubMenu(getMenu(main), 1));
    EXPECT_EQ(only(WM_INITMENUPOPUP)[0].lParam, makeLong(1, 0));
    input::menuCommand(main, 20);
    EXPECT_TRUE(only(WM_COMMAND).empty());
    dispatchPending();
    ASSERT_EQ(only(WM_COMMAND).size(), 1u);
    EXPECT_EQ(only(WM_COMMAND)[0].wParam, 20u);
    EXPECT_EQ(only(WM_COMMAND)[0].lParam, 0);
}

// ---- painting -------------------------------------------------------------------------------

class PaintTest : public PlatformTest {
  protected:
    // A window of 20 by 10 pixels without a caption, so that window and client coordinates
    // coincide and a whole row fits into one string.
    Hwnd w = 0;
    Hdc dc = 0;
    void SetUp() override {
        PlatformTest::SetUp();
        w = makeTop(WS_POPUP | WS_VISIBLE, "TestWindow", 20, 10);
        // The first paint has to be over before a test draws, since painting later would erase the
        // drawing to the background.
        dispatchPending();
        dc = getDc(w);
    }
    void TearDown() override {
        // The context belongs to the window, so it is released before the base class destroys that
        // window.
        releaseDc(w, dc);
        PlatformTest::TearDown();
    }
    // The pixels of one row as '#' (pen or brush colour) and '.' (background).
    std::string row(int y, Color ink) {
        std::string s;
        // The 20 columns are the width given to makeTop in SetUp; both have to change together.
        for (int x = 0; x < 20; ++x)
            s += getPixel(w, x, y) == ink ? '#' : '.';
        return s;
    }
};

// Left and top belong to the rectangle, right and bottom do not: {2, 1, 5, 3} covers columns 2 to
// 4 in rows 1 and 2. The second rectangle reaches out on three sides and is cut to columns 17 to
// 19 of row 0.
TEST_F(PaintTest, FillRectExcludesTheRightAndBottomEdgesAndClips) {
    fillRect(dc, Rect{2, 1, 5, 3}, 0xFF0000);
    EXPECT_EQ(row(0, 0xFF0000), "....................");
    EXPECT_EQ(row(1, 0xFF0000), "..###...............");
    EXPECT_EQ(row(2, 0xFF0000), "..###...............");
    EXPECT_EQ(row(3, 0xFF0000), "....................");
    fillRect(dc, Rect{17, -4, 40, 1}, 0x00FF00);
    EXPECT_EQ(row(0, 0x00FF00), ".................###");
    selectBrush(dc, 0x0000FF);
    fillRectWithBrush(dc, Rect{0, 9, 1, 10});
    EXPECT_EQ(getPixel(w, 0, 9), 0x0000FFu);
}

// A line includes its first pixel and leaves out its last, so joined lines do not draw the shared
// point twice. From 2 to 6 it covers columns 2 to 5; drawn backwards from 10 to 7 it covers 10, 9
// and 8.
TEST_F(PaintTest, LineToIncludesTheStartAndExcludesTheEnd) {
    const Color ink = 0x00AA00;
    selectPen(dc, ink);
    moveTo(dc, 2, 1);
    lineTo(dc, 6, 1);
    EXPECT_EQ(row(1, ink), "..####..............");
    // Backwards, continuing from the end point of the last line.
    moveTo(dc, 10, 2);
    lineTo(dc, 7, 2);
    EXPECT_EQ(row(2, ink), "........###.........");
    moveTo(dc, 16, 4);
    lineTo(dc, 19, 7);  // a diagonal
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(getPixel(w, 16 + i, 4 + i), ink) << i;
    EXPECT_NE(getPixel(w, 19, 7), ink);
    moveTo(dc, 15, 0);
    lineTo(dc, 15, 30);  // clipped at the bottom
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(getPixel(w, 15, y), ink) << y;
    moveTo(dc, 0, 9);
    lineTo(dc, 10, 4);  // shallow: one pixel in each column, the end column left out
    // The line falls by half a pixel in each column, and halves go towards the end point: at x = 1
    // the exact 8.5 becomes 8, at x = 3 the exact 7.5 becomes 7.
    const int ys[] = {9, 8, 8, 7, 7, 6, 6, 5, 5, 4};
    for (int x = 0; x <= 10; ++x) {
        std::vector<int> hits;
        // Rows 4 to 9 hold the whole shallow line and none of the horizontal ones drawn above in
        // the same ink, which would otherwise count as extra hits.
        for (int y = 4; y <= 9; ++y)
            if (getPixel(w, x, y) == ink)
                hits.push_back(y);
        if (x == 10) {
            EXPECT_TRUE(hits.empty());
        } else {
            EXPECT_EQ(hits, std::vector<int>{ys[x]}) << x;
        }
    }
}

// The red fill has to be gone by the time beginPaint returns, so a program draws on a clean class
// background. updateWindow paints at once without the queue, and beginPaint with endPaint settles
// the request, which leaves dispatchPending nothing to do.
TEST_F(PaintTest, PaintingErasesToTheClassBackgroundAndClearsTheRequest) {
    fillRect(dc, Rect{0, 0, 20, 10}, 0xFF0000);
    invalidateWindow(w);
    int paints = 0;
    g_hook = [&](Hwnd h, unsigned m, WParam, LParam) -> std::optional<LResult> {
        if (m != WM_PAINT)
            return std::nullopt;
        ++paints;
        Hdc p = beginPaint(h);
        EXPECT_EQ(getPixel(h, 5, 5), 0x102030u);
        fillRect(p, Rect{0, 0, 1, 1}, kBlack);
        endPaint(h, p);
        return 0;
    };
    updateWindow(w);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(getPixel(w, 0, 0), kBlack);
    EXPECT_EQ(dispatchPending(), 0);  // nothing left to paint
    EXPECT_EQ(getPixel(w, -1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(getPixel(w, 20, 0), 0xFFFFFFFFu);
}

// The first dispatch and the clearing remove what creation caused; the second shows that a hidden
// window asks for no paint. Its request is not lost, though, and is served once the window is
// shown.
TEST_F(PaintTest, HiddenWindowsArePaintedWhenShown) {
    Hwnd hidden = createWindow("TestWindow", "", WS_POPUP, 0, 0, 10, 10, 0, 0);
    dispatchPending();
    g_log.clear();
    dispatchPending();
    EXPECT_TRUE(messagesOf(hidden).empty());
    showWindow(hidden, ShowCmd::Show);
    dispatchPending();
    EXPECT_EQ(messagesOf(hidden), (std::vector<unsigned>{WM_PAINT}));
}

// ---- help -----------------------------------------------------------------------------------

// The program's message for a missing help names this place, so it must name one.
TEST_F(PlatformTest, HelpLocationNamesTheFolderOfTheHelpPages) {
    EXPECT_FALSE(helpLocation("ZULTRA.HLP").empty());
}

// ---- window scroll bars, scrolling, activation, sizing ----------------------------------------

TEST_F(PlatformTest, WindowScrollBarsKeepARangeEachAndTakeRoomFromTheClientArea) {
    // A vertical bar takes width and a horizontal one height, the latter in addition to the
    // caption. The two bars keep separate ranges: 9 is cut to 3 on the horizontal bar, while the
    // vertical one accepts 7.
    Hwnd w = makeTop(WS_CAPTION | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, "TestWindow", 300, 200);
    Hwnd plain = makeTop();
    dispatchPending();
    const Rect client = getClientRect(w);
    EXPECT_EQ(client.width(), 300 - getSystemMetrics(Metric::CxVScroll));
    EXPECT_EQ(client.height(),
              200 - getSystemMetrics(Metric::CyCaption) - getSystemMetrics(Metric::CyHScroll));
    EXPECT_GT(getSystemMetrics(Metric::CxVScroll), 0);

    setScrollRange(w, SB_VERT, 0, 11, false);
    setScrollRange(w, SB_HORZ, 0, 3, false);
    EXPECT_EQ(setScrollPos(w, SB_VERT, 7, true), 0);
    setScrollPos(w, SB_HORZ, 9, true);  // beyond its own range
    EXPECT_EQ(getScrollPos(w, SB_VERT), 7);
    EXPECT_EQ(getScrollPos(w, SB_HORZ), 3);
    int lo = -1, hi = -1;
    getScrollRange(w, SB_VERT, lo, hi);
    EXPECT_EQ(hi, 11);
    setScrollRange(w, SB_VERT, 0, 4, true);  // the position comes down with the range
    EXPECT_EQ(getScrollPos(w, SB_VERT), 4);
    setScrollRange(plain, SB_VERT, 0, 9, false);
    EXPECT_EQ(setScrollPos(plain, SB_VERT, 5, true), 0);
    EXPECT_EQ(getScrollPos(plain, SB_VERT), 0) << "a window without the bar has no position";

    g_log.clear();
    input::windowScrolled(w, SB_VERT, SB_PAGEDOWN, 0);
    input::windowScrolled(w, SB_HORZ, SB_THUMBPOSITION, 2);
    input::windowScrolled(plain, SB_VERT, SB_LINEDOWN, 0);
    dispatchPending();
    ASSERT_EQ(only(WM_VSCROLL).size(), 1u);
    EXPECT_EQ(only(WM_VSCROLL)[0].hwnd, w);
    EXPECT_EQ(only(WM_VSCROLL)[0].wParam, static_cast<WParam>(SB_PAGEDOWN));
    // A window's own bar leaves the high word at 0, where a separate scroll bar control puts its
    // handle. A program with both kinds tells them apart by this word.
    EXPECT_EQ(hiWord(only(WM_VSCROLL)[0].lParam), 0) << "no bar window";
    ASSERT_EQ(only(WM_HSCROLL).size(), 1u);
    EXPECT_EQ(loWord(only(WM_HSCROLL)[0].lParam), 2);
}

// The same resize is tried on a window with a sizing border and on one without. Only the first
// changes and gets WM_SIZE, and it is painted after that, as the larger area has to be filled.
TEST_F(PlatformTest, ASizingBorderLetsTheUserResizeAndTellsTheWindow) {
    Hwnd sizable = makeTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE, "TestWindow", 200, 100);
    Hwnd fixed = makeTop();
    dispatchPending();
    g_log.clear();
    input::resized(sizable, 260, 140);
    input::resized(fixed, 260, 140);
    dispatchPending();
    ASSERT_EQ(only(WM_SIZE).size(), 1u);
    EXPECT_EQ(only(WM_SIZE)[0].hwnd, sizable);
    EXPECT_EQ(loWord(only(WM_SIZE)[0].lParam), 260);
    EXPECT_EQ(getWindowRect(sizable).width(), 260);
    EXPECT_EQ(getWindowRect(fixed).width(), 200);
    EXPECT_EQ(messagesOf(sizable).back(), static_cast<unsigned>(WM_PAINT));
}

// The window that loses activation is told before the one that gains it, and the second message
// names the first window in its lParam. Focus on a child activates its top-level window.
TEST_F(PlatformTest, ActivationMovesWithTheFocusBetweenTopLevelWindows) {
    Hwnd a = makeTop();
    Hwnd b = makeTop();
    Hwnd inB = makeChild(b, 0, 0, 10, 10);
    dispatchPending();
    setFocus(a);
    g_log.clear();
    setFocus(inB);
    EXPECT_EQ(getActiveWindow(), b);
    const std::vector<Logged> activations = only(WM_ACTIVATE);
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[0].hwnd, a);
    EXPECT_EQ(activations[0].wParam, static_cast<WParam>(WA_INACTIVE));
    EXPECT_EQ(activations[1].hwnd, b);
    EXPECT_EQ(activations[1].wParam, static_cast<WParam>(WA_ACTIVE));
    EXPECT_EQ(activations[1].lParam, static_cast<LParam>(a));

    g_log.clear();
    setFocus(b);  // the same top-level window: no activation change
    EXPECT_TRUE(only(WM_ACTIVATE).empty());
    input::activated(a);  // the desktop activates the other window
    EXPECT_EQ(getActiveWindow(), a);
    EXPECT_EQ(only(WM_ACTIVATE).size(), 2u);
    // Destroying the active window leaves none active; b is not chosen in its place.
    destroyWindow(a);
    EXPECT_EQ(getActiveWindow(), 0u);
}

class ScrollTest : public PlatformTest {};

// Each row gets its own colour, 0x010000 times (row + 1), so a pixel tells which row it came from.
// After scrolling up by two, row 3 shows the colour of row 5, 0x060000, and row 7 that of row 9,
// 0x0A0000.
TEST_F(ScrollTest, ScrollWindowMovesPixelsAndLeavesOnlyTheUncoveredBandToPaint) {
    Hwnd w = makeTop(WS_POPUP | WS_VISIBLE, "TestWindow", 20, 10);
    dispatchPending();
    Hdc dc = getDc(w);
    for (int y = 0; y < 10; ++y)
        fillRect(dc, Rect{0, y, 20, y + 1}, static_cast<Color>(0x010000 * (y + 1)));
    releaseDc(w, dc);
    // Rows 3 and below move up by two; rows 0 to 2 (a band that stays) are untouched.
    const Rect rows{0, 3, 20, 10};
    // The same rectangle serves as the area to move and as the clip. What rows 3 and 4 held would
    // land on rows 1 and 2, outside the clip, and is dropped. Rows 8 and 9 are left uncovered, and
    // only they are to be painted.
    scrollWindow(w, 0, -2, &rows, &rows);
    EXPECT_EQ(getPixel(w, 5, 1), 0x020000u);
    EXPECT_EQ(getPixel(w, 5, 3), 0x060000u);
    EXPECT_EQ(getPixel(w, 5, 7), 0x0A0000u);
    // Starts out impossible, so that a paint which did not happen cannot pass for one of an empty
    // area.
    Rect painted{-1, -1, -1, -1};
    g_hook = [&](Hwnd h, unsigned m, WParam, LParam) -> std::optional<LResult> {
        if (m != WM_PAINT)
            return std::nullopt;
        Hdc p = beginPaint(h, &painted);
        endPaint(h, p);
        return 0;
    };
    updateWindow(w);
    EXPECT_EQ(painted.top, 8);
    EXPECT_EQ(painted.bottom, 10);
    EXPECT_EQ(painted.left, 0);
    EXPECT_EQ(getPixel(w, 5, 8), 0x102030u) << "the uncovered band is erased";
    EXPECT_EQ(getPixel(w, 5, 7), 0x0A0000u) << "what moved stays";

    // Sideways over the whole client area.
    scrollWindow(w, 3, 0, nullptr, nullptr);
    updateWindow(w);
    EXPECT_EQ(painted.left, 0);
    EXPECT_EQ(painted.right, 3);
    EXPECT_EQ(painted.top, 0);
    EXPECT_EQ(painted.bottom, 10);
}

// ---- clipboard, files, printing -------------------------------------------------------------

TEST_F(PlatformTest, TheClipboardHoldsTheLastTextPutOnIt) {
    // Two texts are set to show that the second replaces the first. Tabs and CR LF line ends have
    // to come back unchanged, with no conversion to the system's own line ends.
    ASSERT_TRUE(setClipboardText(0, "first"));
    ASSERT_TRUE(setClipboardText(0, "\tMelodic\r\nDate\t64\r\n"));
    EXPECT_EQ(getClipboardText(), "\tMelodic\r\nDate\t64\r\n");
}

// Gives each test an empty folder of its own, named after the test and the address of the fixture
// object. It is cleared before use as well as after, because a run that was killed may have left
// files in it.
class FileTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              (std::string("zultra-files-") + info->name() + "-" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        PlatformTest::TearDown();
    }
    std::filesystem::path dir;
};

// Works through a log file's life: create, lock, append, cut, read back. Ten bytes plus six make
// 16, truncating to 12 keeps "0123456789ab", and a read into 16 bytes returns the 12 that are
// there.
TEST_F(FileTest, AFileOpenForAppendingHoldsItsLockUntilClosed) {
    const std::string path = (dir / "log.ZUS").string();
    EXPECT_FALSE(fileExists(path));
    Hfile made = createFile(path);
    ASSERT_NE(made, 0u);
    EXPECT_EQ(writeFile(made, "0123456789", 10), 10u);
    EXPECT_TRUE(closeFile(made));
    EXPECT_TRUE(fileExists(path));

    Hfile first = openFileExclusive(path);
    ASSERT_NE(first, 0u);
    bool held = false;
    // The lock holds within the same process as well, since both handles are opened here. Opening
    // for reading is still allowed while it is held, as the next step shows.
    EXPECT_EQ(openFileExclusive(path, &held), 0u) << "a second writer waits its turn";
    EXPECT_TRUE(held) << "and is told that the file is busy, not that it cannot be opened";
    Hfile reader = openFileForReading(path);
    EXPECT_NE(reader, 0u);
    closeFile(reader);
    // Offset 0 counted from the end gives the file's length, 10, and places the next write behind
    // the existing text.
    EXPECT_EQ(seekFile(first, 0, true), 10);
    EXPECT_EQ(writeFile(first, "abcdef", 6), 6u);
    EXPECT_TRUE(truncateFile(first, 12));
    EXPECT_TRUE(closeFile(first));
    EXPECT_EQ(std::filesystem::file_size(path), 12u);

    Hfile again = openFileExclusive(path);
    ASSERT_NE(again, 0u);
    char buffer[16] = {};
    EXPECT_EQ(readFile(again, buffer, sizeof buffer), 12u);
    EXPECT_EQ(std::string(buffer, 12), "0123456789ab");
    closeFile(again);

    // A folder is not a file: it neither opens nor becomes one.
    EXPECT_FALSE(fileExists(dir.string()));
    EXPECT_EQ(openFileForReading(dir.string()), 0u);
    EXPECT_EQ(openFileExclusive(dir.string(), &held), 0u);
    // The flag was left true by the refused lock above, so a false here proves that a failed open
    // writes it anew.
    EXPECT_FALSE(held) << "a folder is no busy file";
    EXPECT_EQ(createFile(dir.string()), 0u);
    EXPECT_EQ(openFileForReading((dir / "missing").string()), 0u);
}

// Checks the refusal and also that nothing was changed by it: the FIFO is still a FIFO, the link
// still a link, and the read-only file keeps its text. A save that renames a new file into place
// could otherwise replace any of these without opening it.
TEST_F(FileTest, OnlyWritableRegularFilesAreReplacedOrEmptied) {
    namespace fs = std::filesystem;
    const fs::path fifo = dir / "log.ZUS";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(fifo, dir / "link.ZUL");
    const fs::path readOnly = dir / "kept.ZUL";
    std::ofstream(readOnly, std::ios::binary) << "kept";
    fs::permissions(readOnly,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Opening the FIFO to write would wait for a reader: it is refused at once instead.
    EXPECT_EQ(createFile(fifo.string()), 0u);
    EXPECT_EQ(replaceFile(fifo.string(), "new"), ReplaceResult::CannotWrite);
    EXPECT_EQ(replaceFile((dir / "link.ZUL").string(), "new"), ReplaceResult::CannotWrite);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.ZUL")));
    // Read-only stays read-only, whoever runs the program.
    EXPECT_EQ(replaceFile(readOnly.string(), "new"), ReplaceResult::CannotWrite);
    std::string contents;
    EXPECT_EQ(readRegularFile(readOnly.string(), 100, contents), FileCheck::Ok);
    EXPECT_EQ(contents, "kept");
    // A device (through a link, as a setting could name it) is no file to replace either.
    fs::create_symlink("/dev/null", dir / "null.ZUL");
    EXPECT_EQ(replaceFile((dir / "null.ZUL").string(), "new"), ReplaceResult::CannotWrite);
    EXPECT_TRUE(fs::is_character_file(fs::status("/dev/null")));
}

TEST_F(FileTest, StaleTemporariesOfAKilledSaveAreRemovedAndNothingElse) {
    namespace fs = std::filesystem;
    // Two minutes lies beyond the age at which a leftover counts as stale. A file just written is
    // spared, because another save may still be about to rename it.
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    struct Case {
        const char* name;
        bool stale;  // old enough
        bool removed;
    };
    // Both name and age have to fit. The name needs something before ".tmp" and two numbers joined
    // by a hyphen behind it, so "notes.tmp12" and ".tmp1-2" stay however old they are, and the
    // user's own files are not swept away.
    const Case cases[] = {
        {"lesson.ZUL.tmp1234-0", true, true},
        {"ZULTRA.INI.tmp99-12", true, true},
        {"lesson.ZUL.tmp1234-1", false, false},  // a save under way
        {"lesson.ZUL.tmp", true, false},
        {"notes.tmp12", true, false},
        {"lesson.ZUL", true, false},
        {".tmp1-2", true, false},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / c.name) << "x";
        if (c.stale)
            fs::last_write_time(dir / c.name, old);
    }
    EXPECT_EQ(removeStaleTemporaries(dir.string()), 2);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    // A save sweeps its own folder too.
    std::ofstream(dir / "lesson.ZUL.tmp77-7") << "x";
    fs::last_write_time(dir / "lesson.ZUL.tmp77-7", old);
    EXPECT_EQ(replaceFile((dir / "lesson.ZUL").string(), "new"), ReplaceResult::Ok);
    EXPECT_FALSE(fs::exists(dir / "lesson.ZUL.tmp77-7"));
}

// Names are ordered by byte value, so "B.drill" comes before "a.drill". Names that start with a
// dot are left out, and so are those without the full ".drill" ending. A link counts if it leads
// to a regular file; the dangling link, the folder and the FIFO do not.
TEST_F(FileTest, AFolderListsItsRegularFilesOfOneKindInNameOrder) {
    namespace fs = std::filesystem;
    for (const char* name : {"b.drill", "a.drill", "B.drill", "notes.txt", "drill", ".hidden.drill",
                             ".drill", "a.drill.bak"})
        std::ofstream(dir / name) << "x";
    fs::create_directory(dir / "folder.drill");
    fs::create_symlink(dir / "a.drill", dir / "link.drill");
    fs::create_symlink(dir / "missing", dir / "dangling.drill");
    ASSERT_EQ(::mkfifo((dir / "pipe.drill").c_str(), 0600), 0);
    EXPECT_EQ(listFolder(dir.string(), ".drill"),
              (std::vector<std::string>{"B.drill", "a.drill", "b.drill", "link.drill"}));
    // A missing folder and a path that is a plain file both give an empty list, so the caller
    // needs no separate error path.
    EXPECT_TRUE(listFolder((dir / "missing").string(), ".drill").empty());
    EXPECT_TRUE(listFolder((dir / "a.drill").string(), ".drill").empty());
}

// An abort procedure answers whether printing may go on, so false asks for the job to be stopped.
bool stopThePage(Hdc, int) {
    return false;
}

// Prints two pages to a PDF file and then starts a second job that is stopped. The order is fixed:
// startDoc, then startPage and endPage around each page, endDoc, deleteDc. Positive results mean
// success.
TEST_F(FileTest, APrinterContextRunsADocumentAndItsAbortProcedureCanStopIt) {
    Hdc dc = createPdfPrinterDc((dir / "job.pdf").string());
    ASSERT_NE(dc, 0u);
    EXPECT_GT(getDeviceCaps(dc, DeviceCap::HorzRes), 0);
    EXPECT_GT(getDeviceCaps(dc, DeviceCap::VertRes), 0);
    const TextMetrics font = getDcTextMetrics(dc);
    EXPECT_GT(font.height, 0);
    EXPECT_GT(font.aveCharWidth, 0);
    ASSERT_GT(startDoc(dc, "job"), 0);
    ASSERT_GT(startPage(dc), 0);
    setTextAlign(dc, TextAlign::Right);
    textOut(dc, 1000, 0, "page one");
    EXPECT_GT(endPage(dc), 0);
    ASSERT_GT(startPage(dc), 0);
    textOut(dc, 1000, 0, "page two");
    EXPECT_GT(endPage(dc), 0);
    EXPECT_GT(endDoc(dc), 0);
    deleteDc(dc);

    Hdc stopped = createPdfPrinterDc((dir / "stopped.pdf").string());
    ASSERT_NE(stopped, 0u);
    setAbortProc(stopped, stopThePage);
    ASSERT_GT(startDoc(stopped, "stopped"), 0);
    ASSERT_GT(startPage(stopped), 0);
    // The refusal shows up as a result of 0 or less from endPage, so a print loop has to test that
    // value before it starts another page. The context still has to be deleted.
    EXPECT_LE(endPage(stopped), 0);
    deleteDc(stopped);
    EXPECT_EQ(getDeviceCaps(stopped, DeviceCap::HorzRes), 0) << "a deleted context is gone";
}

}  // namespace

// ---- desktop --------------------------------------------------------------------------------

TEST_F(PlatformTest, MenuItemsNeedTheirFolderAndATargetThatExists) {
    // The steps build on one another: adding an item fails until its folder has been created and
    // does not create it on the way. With the folder there, the target has to exist and be a file;
    // a missing one and a folder are both turned down.
    testsupport::XdgHome config{"XDG_CONFIG_HOME", "platform-desktop"};
    testsupport::XdgHome data{"XDG_DATA_HOME", "platform-data"};
    const std::filesystem::path dir = config.path();
    const std::string target = (dir / "readme.txt").string();
    std::ofstream(target) << "x";
    const MenuItem readme{"Readme", {}, target};
    EXPECT_FALSE(addMenuItem("Contract", readme));  // no such folder yet
    ASSERT_TRUE(createMenuFolder("Contract"));
    EXPECT_FALSE(addMenuItem("Contract", MenuItem{"Gone", {}, (dir / "gone.txt").string()}));
    EXPECT_FALSE(addMenuItem("Contract", MenuItem{"Folder", {}, dir.string()}));
    EXPECT_TRUE(addMenuItem("Contract", readme));
    EXPECT_TRUE(std::filesystem::path(getModuleFileName()).is_absolute());
}

// Known system-wide only once the system declares every one of the types; what the user's own
// registration wrote does not count.
TEST_F(PlatformTest, FileTypesAreKnownSystemWideOnlyWhenTheSystemDeclaresEveryOne) {
    testsupport::XdgHome system{"XDG_DATA_DIRS", "platform-system"};
    testsupport::XdgHome data{"XDG_DATA_HOME", "platform-data"};
    testsupport::XdgHome config{"XDG_CONFIG_HOME", "platform-config"};
    const FileType setup{"contract-setup", "Contract setup", "Contract", {"*.CSU"}, "",
                         {"true", "%f"}};
    const FileType log{"contract-log", "Contract log", "Contract", {"*.CLG"}, "", {"true", "%f"}};
    // Establishes that neither type is known at the start. The same question after
    // registerFileTypes must give the same answer.
    EXPECT_FALSE(fileTypesKnownSystemWide({setup, log}));
    ASSERT_TRUE(registerFileTypes({setup, log}));
    EXPECT_FALSE(fileTypesKnownSystemWide({setup, log})) << "the user's own registration";

    installSystemFileTypes({setup});
    EXPECT_TRUE(fileTypesKnownSystemWide({setup}));
    // One of two types is not enough: a program that skipped its own registration on this answer
    // would leave the log type without a handler.
    EXPECT_FALSE(fileTypesKnownSystemWide({setup, log}));
    installSystemFileTypes({log});
    EXPECT_TRUE(fileTypesKnownSystemWide({setup, log}));
    // An empty list could be read as "every one is known"; the call answers false instead, so
    // asking about nothing does not pass for a system-wide installation.
    EXPECT_FALSE(fileTypesKnownSystemWide({})) << "no types asked for";
}

// ---- the running copy ---------------------------------------------------------------------

// A hand-over reaches a copy that listens (here the test's own) with its files intact, once, by
// the message it asked for; with no one listening it gets no answer.
TEST_F(PlatformTest, AHandOverReachesTheCopyThatListensWithItsFilesIntact) {
    testsupport::XdgHome config{"XDG_CONFIG_HOME", "platform-copy"};
    // The paths hold spaces and quotation marks, which would break a transfer that splits or
    // quotes its text carelessly, and the two flags differ so that a mix-up between the entries
    // shows.
    const std::vector<HandedFile> files{{"/home/a b/lesson \"one\".ZUL", false},
                                        {"/home/a b/week.ZUS", true}};
    EXPECT_EQ(handToRunningCopy(files, 300), HandOverResult::NoAnswer);

    Hwnd a = makeTop();
    ASSERT_TRUE(listenForLaterStarts(a, WM_USER + 7));
    // A second call for the same window and message is refused too, so a program should start
    // listening once and keep to it.
    EXPECT_FALSE(listenForLaterStarts(a, WM_USER + 7)) << "one channel per copy";
    dispatchPending();
    g_log.clear();
    EXPECT_EQ(handToRunningCopy(files, 2000), HandOverResult::Delivered);
    // A start without files is a delivery as well. It comes through as an empty list, by which the
    // running copy can tell that a later start happened.
    EXPECT_EQ(handToRunningCopy({}, 2000), HandOverResult::Delivered);
    // The channel's own thread posts; the message comes on this one.
    for (int i = 0; i < 200 && only(WM_USER + 7).size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        dispatchPending();
    }
    EXPECT_EQ(only(WM_USER + 7).size(), 2u);
    // The message only signals that something has arrived; the files are fetched separately and
    // come in the order they were handed over. Taking them empties the store, so the second call
    // gets nothing.
    const auto taken = takeHandOvers();
    ASSERT_EQ(taken.size(), 2u);
    ASSERT_EQ(taken[0].size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(taken[0][i].path, files[i].path);
        EXPECT_EQ(taken[0][i].scoreLog, files[i].scoreLog);
    }
    EXPECT_TRUE(taken[1].empty());
    EXPECT_TRUE(takeHandOvers().empty()) << "each hand-over is taken once";
}

// Tries three starting points: another window active, the window itself already active, and the
// window minimised with another one active. The end is the same each time, so a caller need not
// check the state first.
TEST_F(PlatformTest, AWindowBroughtToTheFrontIsRestoredAndActiveWhateverWasActive) {
    Hwnd a = makeTop();
    Hwnd b = makeTop();
    setActiveWindow(b);
    bringWindowToFront(a);
    EXPECT_EQ(getActiveWindow(), a);
    // Taken for the active one already: still made active and raised, as the user may have
    // gone to another program since.
    bringWindowToFront(a);
    EXPECT_EQ(getActiveWindow(), a);
    showWindow(a, ShowCmd::Minimize);
    setActiveWindow(b);
    bringWindowToFront(a);
    EXPECT_FALSE(isIconic(a));
    EXPECT_EQ(getActiveWindow(), a);
}
