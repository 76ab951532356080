// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated backend: a virtual clock, scripted answers for message boxes and dialogs,
// simulated MIDI devices, and records of everything the program showed, for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/desktop_integration.h"
#include "platform/dialog_backend.h"
#include "platform/file_dialog.h"
#include "platform/http.h"
#include "platform/midi.h"
#include "platform/print_backend.h"
#include "platform/program_files.h"
#include "platform/staff.h"
#include "platform/system_backend.h"
#include "platform/window_backend.h"

namespace platform::sim {

// What the simulated desktop answers and refuses.
struct DesktopConfig {
    std::string modulePath = "/opt/zultra/bin/zultra";
    std::string helpIndex, spreadsheet, readme, icon;  // shippedFilePath()
    std::string drillFolder;                           // none: the program ships no drill files
    bool failFileTypes = false;
    bool failMenuFolder = false;
    bool packageEntry = false;           // an installed package has the program's menu entry
    std::vector<std::string> failItems;  // names of menu items that cannot be written
    bool noBrowser = false;              // openInBrowser fails
};

struct Config {
    int screenWidth = 640;
    int screenHeight = 480;
    int dlgFrameX = 4;
    int dlgFrameY = 4;
    int captionHeight = 20;
    int menuHeight = 18;
    // What a simulated window manager draws around top-level windows with a caption, outside
    // their rectangles (left, top, right, bottom): nothing unless a test asks for it.
    Rect windowManagerFrame{0, 0, 0, 0};
    TextMetrics text{16, 0, 7};
    int charWidth = 8;  // text extent: charWidth per character, text.height high
    Size dialogUnits{7, 16};
    std::uint16_t version = 0x0A03;  // 3.10
    bool anotherInstance = false;
    bool helpAvailable = true;  // false: opening the help fails
    DesktopConfig desktop;
    int vScrollWidth = 16;
    int hScrollHeight = 16;
    // The printer: a 96-character, 60-line page by default.
    PrinterFacts printer{4800, 6000, TextMetrics{100, 0, 50}};
    // The keyboard layout: what a place (the US key's virtual key) types, where it differs.
    std::map<unsigned, std::string> keyTexts;
};

struct MessageBoxRecord {
    Hwnd owner = 0;
    std::string text;
    std::string caption;
    unsigned style = 0;
    int answer = 0;
    bool ownerWasEnabled = true;
};

struct TimerEvent {
    Hwnd hwnd = 0;
    unsigned id = 0;
    unsigned milliseconds = 0;  // 0 for a kill
    bool kill = false;
    bool refused = false;
    std::uint32_t time = 0;  // virtual clock
};

// A part's mark as the backend was told it changed (accessible_parts.h).
struct PartMarkRecord {
    Hwnd hwnd = 0;
    std::size_t index = 0;
    bool marked = false;
    bool answered = false;
    bool operator==(const PartMarkRecord& o) const {
        return hwnd == o.hwnd && index == o.index && marked == o.marked && answered == o.answered;
    }
};

// A model a staff control was handed (staff.h), as it kept it.
struct StaffRecord {
    Hwnd hwnd = 0;
    StaffModel model;
};

struct TextRecord {
    Hwnd hwnd = 0;
    int x = 0, y = 0;
    std::string text;
    Color foreground = 0, background = 0;
    bool opaque = false;
    TextAlign align = TextAlign::Left;
};

struct MidiDevice {
    std::string name;
    bool failOpen = false;
    bool failSend = false;
};

struct MidiConfig {
    std::vector<MidiDevice> outs;
    std::vector<MidiDevice> ins;
    bool outMapper = false;  // the mapper answers for Out
    bool inMapper = false;
    std::string mapperName = "MIDI Mapper";
    bool mapperFailOpen = false;
    // Out device 0 and the mapper stand in this SoundFont for the configured one ("": none).
    std::string rejectedSoundFont;
    std::string soundFontUsed;
};

struct SentMidi {
    int deviceId = 0;  // MIDI_MAPPER for the mapper
    std::uint32_t message = 0;
    std::uint32_t time = 0;
};

struct MidiEvent {  // open, close, start, stop of a port, in order
    enum What { OutOpen, OutClose, InOpen, InClose, InStart, InStop } what;
    int deviceId = 0;
};

// Installs a fresh simulated platform (GUI and MIDI) with this configuration. Tests call it in
// their fixture's set-up; it also clears every record.
void reset(const Config& config = {});
Config& config();

// ---- time and messages ----
std::uint32_t now();
void setNow(std::uint32_t ms);   // moves the clock without delivering anything (tick wrap tests)
void advance(std::uint32_t ms);  // step by step to each timer due on the way, handling messages
void pump();                     // handles everything that is ready, without moving the clock
void failNextTimers(int count);  // the next `count` setTimer calls are refused

// ---- input (each is handled at once, as by pump()) ----
void leftDown(Hwnd hwnd, int x, int y);  // client coordinates
void leftUp(Hwnd hwnd, int x, int y);    // goes to the capture window when set
void rightDown(Hwnd hwnd, int x, int y);
void click(Hwnd control);  // a push button, check box or radio button
void rightClick(Hwnd control);
void key(Hwnd hwnd, unsigned virtualKey, bool shift = false);
void scroll(Hwnd bar, unsigned code, int pos = 0);
void typeText(Hwnd edit, const std::string& text);  // replaces the edit field's text
void selectItem(Hwnd combo, int index);
void close(Hwnd topLevel);  // the close box
// Opens the popup that holds the command (WM_INITMENUPOPUP), then chooses it when enabled.
// Returns false when the item was grayed.
bool chooseMenu(Hwnd window, int commandId);
void openPopup(Hwnd window, int position);

// ---- scripted modal answers, taken in order ----
using MessageBoxScript = std::function<int(const MessageBoxRecord&)>;
void answerMessageBox(int result);
void answerMessageBox(MessageBoxScript script);
// The next message box is answered with Return: its default button, the first one, or the second
// (No, Cancel) with MB_DEFBUTTON2.
void answerMessageBoxWithReturn();
// The next modal dialog runs this with its window once it is initialised; the script acts on
// it (click, typeText, ...) and must end it. A modal dialog or message box without a script
// fails the test (it is ended with -1 and recorded in errors()).
using DialogScript = std::function<void(Hwnd dialog)>;
void onDialog(DialogScript script);
const std::vector<std::string>& errors();

// Open and save dialogs: the script gets the request as the program made it and returns the
// path the user chose, or "" to cancel. A file dialog without a script fails the test.
struct FileDialogRecord {
    FileDialogKind kind = FileDialogKind::Open;
    OpenFileName request;
    std::string answer;
    bool ownerWasEnabled = true;
};
using FileDialogScript = std::function<std::string(const FileDialogRecord&)>;
void answerFileDialog(const std::string& path);
void answerFileDialog(FileDialogScript script);
const std::vector<FileDialogRecord>& fileDialogs();

// ---- records ----
const std::vector<MessageBoxRecord>& messageBoxes();
const std::vector<TimerEvent>& timerEvents();
bool timerActive(Hwnd hwnd, unsigned id);
const std::vector<TextRecord>& texts();
const std::vector<PartMarkRecord>& partMarks();
// Every model handed to a staff control since the reset, in order.
const std::vector<StaffRecord>& staffModels();
std::vector<std::string> helpCalls();  // "open FILE" / "quit"
Cursor currentCursor();

// Finds a window: the first top-level (or child of `parent`) with this text or control id.
Hwnd findWindowByText(const std::string& text, Hwnd parent = 0);
Hwnd findChildById(Hwnd parent, int id);
Hwnd findDialog(int templateId);  // an open dialog made from that template

// ---- a window's own scroll bars, activation and sizing ----
void scrollWindowBar(Hwnd hwnd, int which, unsigned code, int pos = 0);  // SB_HORZ or SB_VERT
void activate(Hwnd topLevel);                       // the user clicks into the window
void resize(Hwnd topLevel, int width, int height);  // outer size, by the sizing border

// ---- clipboard and files ----
std::string clipboard();
// Every file and folder synced to the disk since the reset, in order.
std::vector<std::string> syncedToDisk();
// Another program holds the advisory lock of this file until it is released.
void holdFileLock(const std::string& path);
void releaseFileLock(const std::string& path);
// The disk takes this many more bytes in all (SIZE_MAX: no limit), then writes fall short.
void limitDisk(std::size_t bytes);

// ---- printing ----
struct PrintedLine {
    int x = 0, y = 0;
    std::string text;
    TextAlign align = TextAlign::Left;
};
struct PrintJob {
    std::string name;
    std::string pdfPath;  // a job printed to a file
    std::vector<std::vector<PrintedLine>> pages;
    bool ended = false;    // endDoc
    bool aborted = false;  // abortDoc, or the abort procedure said stop
};
// The next print dialog prints (true) or is cancelled (false); one without an answer fails.
void answerPrintDialog(bool print);
void failStartDoc();               // the next job's startDoc fails
void failEndPage(int pageNumber);  // endPage of that page (from 1) of the next job gives 0
// Runs after every line printed: the user can act while the job is built.
void onPrintLine(std::function<void(const PrintedLine&)> hook);
const std::vector<PrintJob>& printJobs();
bool printerHeld();  // a printer context exists that was not deleted

// ---- MIDI ----
// The system's devices from now on. An open port whose device is no longer in the table is gone
// (an Out port fails every send, an In port receives nothing) even after the device is added
// back, and the window of midiWatchPorts gets MM_MIDI_GONE for it: only a new opening works.
void setMidiDevices(const MidiConfig& devices);
const std::vector<SentMidi>& sentMidi();
void clearSentMidi();
// Runs as each short message is sent (a benchmark notes the moment of a drill's first note).
void onMidiSent(std::function<void(const SentMidi&)> hook);
const std::vector<MidiEvent>& midiEvents();
// A short message arriving at In device `deviceId` (posted to its callback window when started).
void receiveMidi(int deviceId, std::uint32_t message);

// ---- desktop ----
// Every registerFileTypes call that succeeded, in order.
const std::vector<std::vector<FileType>>& registeredFileTypes();
// The addresses openInBrowser opened, in order.
const std::vector<std::string>& urlsOpened();
struct MenuFolderRecord {
    std::string name;
    std::vector<MenuItem> items;  // in the order they were added
};
// Every menu folder created, in order; a folder created again replaces the earlier one.
const std::vector<MenuFolderRecord>& menuFolders();
// ---- the local server ----
struct HttpResult {
    int status = 0;  // 0: the program gave no answer
    std::string contentType;
    std::string body;  // for a stream: what it received at once
    std::vector<HttpHeader> headers;
    bool stream = false;
    HttpExchange exchange = 0;  // names the stream
};
// A client's request, given to the server's handler as the real server does, and answered at
// once (as by pump()). HEAD answers lose their body, as on the wire.
HttpResult httpGet(const std::string& method, const std::string& target,
                   const std::vector<HttpHeader>& headers);
// What an open stream received after its first answer, in order; taking it clears it.
std::string takeStreamData(HttpExchange stream);
void closeStream(HttpExchange stream);  // the client goes away
bool httpListening();
int httpPort();                                // of the server that listens; 0 when none
void failNextHttpOpen(HttpOpenResult result);  // the next httpServerOpen gives this
// Ports other programs hold: opening one gives PortInUse until they are given back ({}).
void takeHttpPorts(const std::vector<int>& ports);

}  // namespace platform::sim
