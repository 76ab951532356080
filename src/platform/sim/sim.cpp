// The simulated backend: a virtual clock, scripted modal answers, simulated MIDI devices and
// records of what the program showed.
#include "platform/sim/sim.h"
#include "platform/sim/sim_http.h"
#include "platform/sim/sim_sound_fonts.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <set>

namespace platform::sim {
namespace {

// A modal dialog whose script left it open is ended after this much virtual waiting, so that a
// faulty test fails instead of hanging.
constexpr std::uint32_t kDialogPatienceMs = 3600u * 1000u;

struct OutPort {
    int deviceId = 0;
    std::string name;   // of the device when it opened
    bool dead = false;  // its device went away: the handle never works again
};

struct InPort {
    int deviceId = 0;
    Hwnd window = 0;
    bool started = false;
};

class SimBackend final : public Backend, public MidiBackend, public DesktopBackend {
  public:
    explicit SimBackend(const Config& c) : cfg(c) {}

    Config cfg;
    std::uint32_t clock = 0;
    std::deque<MessageBoxScript> boxScripts;
    std::deque<DialogScript> dialogScripts;
    std::deque<FileDialogScript> fileScripts;
    std::vector<FileDialogRecord> fileRecords;
    std::vector<std::string> errorList;
    std::vector<MessageBoxRecord> boxes;
    std::vector<TimerEvent> timerList;
    std::vector<TextRecord> textList;
    std::vector<std::string> help;
    std::map<Hwnd, std::uint32_t> scripted;  // modal dialogs whose script ran -> when
    Cursor cursor = Cursor::Arrow;
    int timersToRefuse = 0;

    std::string clip;
    std::set<std::string> ownLocks, otherLocks;
    std::size_t diskLeft = std::numeric_limits<std::size_t>::max();
    std::deque<std::string> openAnswers;
    std::vector<OpenFileOptions> openDialogs;

    std::deque<bool> printAnswers;
    std::vector<PrintJob> jobs;
    bool failNextStartDoc = false;
    int failPageNumber = 0;
    bool printerOpen = false;
    std::string pendingPdf;
    bool inJob = false;
    std::function<void(const PrintedLine&)> lineHook;

    MidiConfig midi;
    std::map<MidiOutHandle, OutPort> outs;
    std::map<MidiInHandle, InPort> ins;
    std::uint32_t lastHandle = 0;
    std::vector<SentMidi> sent;
    std::vector<MidiEvent> events;

    std::vector<std::vector<FileType>> fileTypes;
    std::vector<MenuFolderRecord> folders;

    // ---- Backend ----
    std::uint32_t tickCount() override { return clock; }

    void waitForEvents(std::uint32_t timeoutMs) override {
        Hwnd dlg = innermostModalDialog();
        if (dlg && !scripted.count(dlg)) {
            scripted[dlg] = clock;
            if (dialogScripts.empty()) {
                const WindowState* st = windowState(dlg);
                int id = st && st->dialogTemplate ? st->dialogTemplate->id : 0;
                errorList.push_back("modal dialog " + std::to_string(id) + " without a script");
                endDialog(dlg, -1);
                return;
            }
            DialogScript script = std::move(dialogScripts.front());
            dialogScripts.pop_front();
            script(dlg);
            return;
        }
        if (dlg && clock - scripted[dlg] >= kDialogPatienceMs) {
            errorList.push_back("modal dialog left open by its script");
            endDialog(dlg, -1);
            return;
        }
        if (timeoutMs != std::numeric_limits<std::uint32_t>::max()) {
            // Nothing happens until the next timer: the virtual clock jumps there.
            if (dlg)
                timeoutMs = std::min(timeoutMs, kDialogPatienceMs);
            clock += timeoutMs;
            return;
        }
        if (dlg) {
            errorList.push_back("modal dialog left open by its script");
            endDialog(dlg, -1);
            return;
        }
        // Waiting with no timer and no scripted user would block forever.
        errorList.push_back("message loop waiting with nothing left to happen");
        postQuitMessage(0);
    }

    void wake() override {}

    bool timerAvailable() override {
        if (timersToRefuse > 0) {
            --timersToRefuse;
            return false;
        }
        return true;
    }

    void timerSet(Hwnd hwnd, unsigned id, unsigned ms, bool refused) override {
        timerList.push_back(TimerEvent{hwnd, id, ms, false, refused, clock});
    }

    void timerKilled(Hwnd hwnd, unsigned id) override {
        timerList.push_back(TimerEvent{hwnd, id, 0, true, false, clock});
    }

    int systemMetric(Metric metric) override {
        switch (metric) {
            case Metric::CxScreen:
                return cfg.screenWidth;
            case Metric::CyScreen:
                return cfg.screenHeight;
            case Metric::CxDlgFrame:
                return cfg.dlgFrameX;
            case Metric::CyDlgFrame:
                return cfg.dlgFrameY;
            case Metric::CyCaption:
                return cfg.captionHeight;
            case Metric::CyMenu:
                return cfg.menuHeight;
            case Metric::CxVScroll:
                return cfg.vScrollWidth;
            case Metric::CyHScroll:
                return cfg.hScrollHeight;
        }
        return 0;
    }

    TextMetrics textMetrics() override { return cfg.text; }

    Size textExtent(const std::string& text) override {
        return Size{cfg.charWidth * static_cast<int>(text.size()), cfg.text.height};
    }

    Size dialogBaseUnits(int, const std::string&) override { return cfg.dialogUnits; }
    std::uint16_t version() override { return cfg.version; }

    Rect frameMargins(Hwnd hwnd) override {
        const WindowState* state = windowState(hwnd);
        if (!state || (state->style & WS_CAPTION) != WS_CAPTION)
            return {};
        return cfg.windowManagerFrame;
    }
    bool anotherInstanceRunning() override { return cfg.anotherInstance; }

    void windowCreated(Hwnd) override {}
    void windowDestroyed(Hwnd hwnd) override { scripted.erase(hwnd); }
    void windowChanged(Hwnd, Change) override {}
    void surfaceChanged(Hwnd, const Rect&) override {}

    void drawText(Hwnd hwnd, Surface& surface, int x, int y, const std::string& text,
                  Color foreground, Color background, bool opaque, TextAlign align) override {
        textList.push_back(TextRecord{hwnd, x, y, text, foreground, background, opaque, align});
        if (!opaque)
            return;
        Size ext = textExtent(text);
        int left = align == TextAlign::Right ? x - ext.cx : x;
        int x0 = std::max(left, 0), x1 = std::min(left + ext.cx, surface.width);
        int y0 = std::max(y, 0), y1 = std::min(y + ext.cy, surface.height);
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px)
                surface.at(px, py) = background;
    }

    void cursorChanged(Cursor c) override { cursor = c; }

    int messageBox(Hwnd owner, const std::string& text, const std::string& caption,
                   unsigned style) override {
        MessageBoxRecord rec{owner, text, caption, style, 0, ownerEnabled(owner)};
        std::size_t index = boxes.size();
        boxes.push_back(rec);
        int answer = IDCANCEL;
        if (boxScripts.empty()) {
            errorList.push_back("message box without a scripted answer: " + text);
        } else {
            MessageBoxScript script = std::move(boxScripts.front());
            boxScripts.pop_front();
            answer = script(rec);
        }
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
        fileRecords.push_back(rec);
        request.file = rec.answer;
        return !rec.answer.empty();
    }

    bool showHelp(Hwnd, const std::string& file) override {
        help.push_back("open " + file);
        return cfg.helpAvailable;
    }

    void closeHelp() override { help.push_back("quit"); }
    std::string helpLocation(const std::string& file) override { return "/sim/help/" + file; }

    bool setClipboardText(const std::string& text) override {
        clip = text;
        return true;
    }
    std::string clipboardText() override { return clip; }

    bool lockFile(const std::string& path) override {
        if (otherLocks.count(path) || ownLocks.count(path))
            return false;
        ownLocks.insert(path);
        return true;
    }
    void unlockFile(const std::string& path) override { ownLocks.erase(path); }
    std::size_t writableBytes(const std::string&, std::size_t wanted) override {
        const std::size_t taken = std::min(wanted, diskLeft);
        if (diskLeft != std::numeric_limits<std::size_t>::max())
            diskLeft -= taken;
        return taken;
    }

    std::string openFileDialog(const OpenFileOptions& options) override {
        openDialogs.push_back(options);
        if (openAnswers.empty()) {
            errorList.push_back("open-file dialog without an answer: " + options.title);
            return {};
        }
        std::string answer = openAnswers.front();
        openAnswers.pop_front();
        return answer;
    }

    bool printDialog(Hwnd) override {
        if (printAnswers.empty()) {
            errorList.push_back("print dialog without an answer");
            return false;
        }
        const bool print = printAnswers.front();
        printAnswers.pop_front();
        if (print) {
            printerOpen = true;
            pendingPdf.clear();
        }
        return print;
    }
    bool printToFile(const std::string& path) override {
        printerOpen = true;
        pendingPdf = path;
        return true;
    }
    PrinterFacts printerFacts() override { return cfg.printer; }
    int printStartDoc(const std::string& name) override {
        if (failNextStartDoc) {
            failNextStartDoc = false;
            return -1;
        }
        PrintJob job;
        job.name = name;
        job.pdfPath = pendingPdf;
        jobs.push_back(job);
        inJob = true;
        return 1;
    }
    int printStartPage() override {
        if (!inJob)
            return -1;
        jobs.back().pages.emplace_back();
        return 1;
    }
    int printEndPage() override {
        if (!inJob || jobs.back().pages.empty())
            return -1;
        if (failPageNumber == static_cast<int>(jobs.back().pages.size())) {
            failPageNumber = 0;
            return 0;
        }
        return 1;
    }
    void printText(int x, int y, const std::string& text, TextAlign align) override {
        if (!inJob || jobs.back().pages.empty())
            return;
        const PrintedLine line{x, y, text, align};
        jobs.back().pages.back().push_back(line);
        if (lineHook)
            lineHook(line);
    }
    int printEndDoc() override {
        if (!inJob)
            return -1;
        jobs.back().ended = true;
        inJob = false;
        return 1;
    }
    void printAbortDoc() override {
        if (!jobs.empty() && inJob)
            jobs.back().aborted = true;
        inJob = false;
    }
    void printerReleased() override { printerOpen = false; }

    // ---- MidiBackend ----
    const MidiDevice* device(const std::vector<MidiDevice>& list, int id) const {
        if (id < 0 || id >= static_cast<int>(list.size()))
            return nullptr;
        return &list[static_cast<std::size_t>(id)];
    }

    int outCount() override { return static_cast<int>(midi.outs.size()); }

    MmResult outCaps(int deviceId, MidiCaps& caps) override {
        return capsOf(midi.outs, midi.outMapper, deviceId, caps);
    }

    MmResult outOpen(MidiOutHandle& handle, int deviceId) override {
        handle = 0;
        MmResult r = checkOpen(midi.outs, midi.outMapper, deviceId, true);
        if (r != MMSYSERR_NOERROR)
            return r;
        handle = ++lastHandle;
        const MidiDevice* opened = device(midi.outs, deviceId);
        outs[handle] = OutPort{deviceId, opened ? opened->name : std::string(), false};
        events.push_back(MidiEvent{MidiEvent::OutOpen, deviceId});
        return MMSYSERR_NOERROR;
    }

    MmResult outShortMsg(MidiOutHandle handle, std::uint32_t message) override {
        auto it = outs.find(handle);
        if (it == outs.end())
            return MMSYSERR_INVALHANDLE;
        OutPort& port = it->second;
        const MidiDevice* d = device(midi.outs, port.deviceId);
        // A device removed from the table is gone for its open handles, even when it comes back.
        if (port.deviceId != MIDI_MAPPER && (!d || d->name != port.name))
            port.dead = true;
        if (port.dead || (d && d->failSend))
            return MMSYSERR_ERROR;
        sent.push_back(SentMidi{it->second.deviceId, message, clock});
        return MMSYSERR_NOERROR;
    }

    bool outStandIn(MidiOutHandle handle, std::string& wanted, std::string& used) override {
        auto it = outs.find(handle);
        if (it == outs.end() || midi.rejectedSoundFont.empty() ||
            (it->second.deviceId != 0 && it->second.deviceId != MIDI_MAPPER))
            return false;
        wanted = midi.rejectedSoundFont;
        used = midi.soundFontUsed;
        return true;
    }

    MmResult outClose(MidiOutHandle handle) override {
        auto it = outs.find(handle);
        if (it == outs.end())
            return MMSYSERR_INVALHANDLE;
        events.push_back(MidiEvent{MidiEvent::OutClose, it->second.deviceId});
        outs.erase(it);
        return MMSYSERR_NOERROR;
    }

    int inCount() override { return static_cast<int>(midi.ins.size()); }

    MmResult inCaps(int deviceId, MidiCaps& caps) override {
        return capsOf(midi.ins, midi.inMapper, deviceId, caps);
    }

    MmResult inOpen(MidiInHandle& handle, int deviceId, Hwnd callbackWindow) override {
        handle = 0;
        MmResult r = checkOpen(midi.ins, midi.inMapper, deviceId, false);
        if (r != MMSYSERR_NOERROR)
            return r;
        handle = ++lastHandle;
        ins[handle] = InPort{deviceId, callbackWindow, false};
        events.push_back(MidiEvent{MidiEvent::InOpen, deviceId});
        postMessage(callbackWindow, MM_MIM_OPEN, handle, 0);
        return MMSYSERR_NOERROR;
    }

    MmResult inStart(MidiInHandle handle) override {
        auto it = ins.find(handle);
        if (it == ins.end())
            return MMSYSERR_INVALHANDLE;
        it->second.started = true;
        events.push_back(MidiEvent{MidiEvent::InStart, it->second.deviceId});
        return MMSYSERR_NOERROR;
    }

    MmResult inStop(MidiInHandle handle) override {
        auto it = ins.find(handle);
        if (it == ins.end())
            return MMSYSERR_INVALHANDLE;
        it->second.started = false;
        events.push_back(MidiEvent{MidiEvent::InStop, it->second.deviceId});
        return MMSYSERR_NOERROR;
    }

    MmResult inClose(MidiInHandle handle) override {
        auto it = ins.find(handle);
        if (it == ins.end())
            return MMSYSERR_INVALHANDLE;
        events.push_back(MidiEvent{MidiEvent::InClose, it->second.deviceId});
        Hwnd window = it->second.window;
        ins.erase(it);
        postMessage(window, MM_MIM_CLOSE, handle, 0);
        return MMSYSERR_NOERROR;
    }

    // ---- DesktopBackend ----
    std::string moduleFileName() override { return cfg.desktop.modulePath; }

    std::string shippedFile(ShippedFile file) override {
        switch (file) {
            case ShippedFile::HelpIndex:
                return cfg.desktop.helpIndex;
            case ShippedFile::Spreadsheet:
                return cfg.desktop.spreadsheet;
            case ShippedFile::Readme:
                return cfg.desktop.readme;
            case ShippedFile::Icon:
                return cfg.desktop.icon;
        }
        return {};
    }

    bool registerTypes(const std::vector<FileType>& types) override {
        if (cfg.desktop.failFileTypes)
            return false;
        fileTypes.push_back(types);
        return true;
    }

    bool createFolder(const std::string& name) override {
        if (cfg.desktop.failMenuFolder)
            return false;
        folders.erase(std::remove_if(folders.begin(), folders.end(),
                                     [&](const MenuFolderRecord& f) { return f.name == name; }),
                      folders.end());
        folders.push_back(MenuFolderRecord{name, {}});
        return true;
    }

    bool addItem(const std::string& folder, const MenuItem& item) override {
        const auto& fail = cfg.desktop.failItems;
        if (std::find(fail.begin(), fail.end(), item.name) != fail.end())
            return false;
        for (MenuFolderRecord& f : folders) {
            if (f.name == folder) {
                f.items.push_back(item);
                return true;
            }
        }
        return false;
    }

  private:
    bool ownerEnabled(Hwnd owner) const {
        if (owner == 0)
            return true;
        for (Hwnd h = owner; h; h = windowState(h) ? windowState(h)->parent : 0)
            if (!isWindowEnabled(h))
                return false;
        return true;
    }

    Hwnd innermostModalDialog() const {
        std::vector<Hwnd> tops = topLevelWindows();
        for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
            const WindowState* st = windowState(*it);
            if (st && st->kind == WindowKind::Dialog && st->modal && st->visible)
                return *it;
        }
        return 0;
    }

    MmResult capsOf(const std::vector<MidiDevice>& list, bool mapper, int id, MidiCaps& caps) {
        if (id == MIDI_MAPPER && mapper) {
            caps.productName = midi.mapperName.substr(0, kMaxPnameLen - 1);
            return MMSYSERR_NOERROR;
        }
        const MidiDevice* d = device(list, id);
        if (!d)
            return MMSYSERR_BADDEVICEID;
        caps.productName = d->name.substr(0, kMaxPnameLen - 1);
        return MMSYSERR_NOERROR;
    }

    MmResult checkOpen(const std::vector<MidiDevice>& list, bool mapper, int id, bool out) {
        bool open = false;
        if (out) {
            for (auto& kv : outs)
                open = open || kv.second.deviceId == id;
        } else {
            for (auto& kv : ins)
                open = open || kv.second.deviceId == id;
        }
        if (id == MIDI_MAPPER) {
            if (!mapper)
                return MMSYSERR_BADDEVICEID;
            if (midi.mapperFailOpen || open)
                return MMSYSERR_ALLOCATED;
            return MMSYSERR_NOERROR;
        }
        const MidiDevice* d = device(list, id);
        if (!d)
            return MMSYSERR_BADDEVICEID;
        if (d->failOpen || open)
            return MMSYSERR_ALLOCATED;
        return MMSYSERR_NOERROR;
    }
};

std::unique_ptr<SimBackend>& current() {
    static std::unique_ptr<SimBackend> sim;
    return sim;
}

SimBackend& sim() {
    if (!current())
        reset();
    return *current();
}

// The bar position of the popup that holds a command, searching nested popups too.
bool holds(Hmenu menu, int commandId) {
    for (const MenuItemState& item : menuItems(menu)) {
        if (item.popup ? holds(item.popup, commandId) : (!item.separator && item.id == commandId))
            return true;
    }
    return false;
}

bool itemGrayed(Hmenu menu, int commandId) {
    for (const MenuItemState& item : menuItems(menu)) {
        if (item.popup) {
            if (holds(item.popup, commandId))
                return item.grayed || itemGrayed(item.popup, commandId);
        } else if (!item.separator && item.id == commandId) {
            return item.grayed;
        }
    }
    return true;
}

}  // namespace

void reset(const Config& config) {
    auto fresh = std::make_unique<SimBackend>(config);
    installBackend(fresh.get());
    installMidiBackend(fresh.get());
    installDesktopBackend(fresh.get());
    current() = std::move(fresh);
    resetHttp();
    resetSoundFonts();
}

Config& config() {
    return sim().cfg;
}

std::uint32_t now() {
    return sim().clock;
}

void setNow(std::uint32_t ms) {
    sim().clock = ms;
}

void pump() {
    sim();
    dispatchPending();
}

void advance(std::uint32_t ms) {
    SimBackend& s = sim();
    std::uint32_t remaining = ms;
    dispatchPending();
    for (;;) {
        std::uint32_t next = timeUntilNextTimer();
        // Zero after a pump means a due timer could not be delivered (WM_QUIT is pending).
        if (next == 0 || next > remaining)
            break;
        s.clock += next;
        remaining -= next;
        dispatchPending();
    }
    s.clock += remaining;
    dispatchPending();
}

void failNextTimers(int count) {
    sim().timersToRefuse = count;
}

void leftDown(Hwnd hwnd, int x, int y) {
    sim();
    input::mouse(hwnd, WM_LBUTTONDOWN, x, y);
    pump();
}

void leftUp(Hwnd hwnd, int x, int y) {
    sim();
    input::mouse(hwnd, WM_LBUTTONUP, x, y);
    pump();
}

void rightDown(Hwnd hwnd, int x, int y) {
    sim();
    input::mouse(hwnd, WM_RBUTTONDOWN, x, y);
    pump();
}

void click(Hwnd control) {
    sim();
    input::buttonClicked(control);
    pump();
}

void rightClick(Hwnd control) {
    sim();
    input::buttonRightPressed(control);
    pump();
}

void key(Hwnd hwnd, unsigned virtualKey, bool shift) {
    sim();
    input::key(hwnd, virtualKey, shift);
    pump();
}

void scroll(Hwnd bar, unsigned code, int pos) {
    sim();
    input::scrolled(bar, code, pos);
    pump();
}

void typeText(Hwnd edit, const std::string& text) {
    sim();
    input::editChanged(edit, text);
    pump();
}

void selectItem(Hwnd combo, int index) {
    sim();
    input::comboSelected(combo, index);
    pump();
}

void close(Hwnd topLevel) {
    sim();
    input::closeRequested(topLevel);
    pump();
}

bool chooseMenu(Hwnd window, int commandId) {
    SimBackend& s = sim();
    Hmenu bar = getMenu(window);
    std::vector<MenuItemState> items = menuItems(bar);
    int position = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItemState& item = items[i];
        if (item.popup ? holds(item.popup, commandId) : item.id == commandId) {
            position = static_cast<int>(i);
            break;
        }
    }
    if (position < 0) {
        s.errorList.push_back("no menu item " + std::to_string(commandId));
        return false;
    }
    if (!isWindowEnabled(window))
        return false;
    if (items[static_cast<std::size_t>(position)].popup) {
        input::menuPopupOpening(window, position);
        pump();
    }
    if (!isWindow(window) || itemGrayed(getMenu(window), commandId))
        return false;
    input::menuCommand(window, commandId);
    pump();
    return true;
}

void openPopup(Hwnd window, int position) {
    sim();
    input::menuPopupOpening(window, position);
    pump();
}

void answerMessageBox(int result) {
    sim().boxScripts.push_back([result](const MessageBoxRecord&) { return result; });
}

void answerMessageBox(MessageBoxScript script) {
    sim().boxScripts.push_back(std::move(script));
}

void onDialog(DialogScript script) {
    sim().dialogScripts.push_back(std::move(script));
}

void answerFileDialog(const std::string& path) {
    sim().fileScripts.push_back([path](const FileDialogRecord&) { return path; });
}

void answerFileDialog(FileDialogScript script) {
    sim().fileScripts.push_back(std::move(script));
}

const std::vector<FileDialogRecord>& fileDialogs() {
    return sim().fileRecords;
}

const std::vector<std::string>& errors() {
    return sim().errorList;
}

const std::vector<MessageBoxRecord>& messageBoxes() {
    return sim().boxes;
}

const std::vector<TimerEvent>& timerEvents() {
    return sim().timerList;
}

bool timerActive(Hwnd hwnd, unsigned id) {
    sim();
    return timerRunning(hwnd, id);
}

const std::vector<TextRecord>& texts() {
    return sim().textList;
}

std::vector<std::string> helpCalls() {
    return sim().help;
}

Cursor currentCursor() {
    return sim().cursor;
}

Hwnd findWindowByText(const std::string& text, Hwnd parent) {
    sim();
    for (Hwnd h : parent ? childWindows(parent) : topLevelWindows())
        if (getWindowText(h) == text)
            return h;
    return 0;
}

Hwnd findChildById(Hwnd parent, int id) {
    sim();
    for (Hwnd h : childWindows(parent))
        if (getDlgCtrlId(h) == id)
            return h;
    return 0;
}

Hwnd findDialog(int templateId) {
    sim();
    for (Hwnd h : topLevelWindows()) {
        const WindowState* st = windowState(h);
        if (st && st->kind == WindowKind::Dialog && st->dialogTemplate &&
            st->dialogTemplate->id == templateId)
            return h;
    }
    return 0;
}

void scrollWindowBar(Hwnd hwnd, int which, unsigned code, int pos) {
    sim();
    input::windowScrolled(hwnd, which, code, pos);
    pump();
}

void activate(Hwnd topLevel) {
    sim();
    input::activated(topLevel);
    pump();
}

void resize(Hwnd topLevel, int width, int height) {
    sim();
    input::resized(topLevel, width, height);
    pump();
}

std::string clipboard() {
    return sim().clip;
}

void holdFileLock(const std::string& path) {
    sim().otherLocks.insert(path);
}

void releaseFileLock(const std::string& path) {
    sim().otherLocks.erase(path);
}

void limitDisk(std::size_t bytes) {
    sim().diskLeft = bytes;
}

void answerOpenFile(const std::string& path) {
    sim().openAnswers.push_back(path);
}

const std::vector<OpenFileOptions>& openFileDialogs() {
    return sim().openDialogs;
}

void answerPrintDialog(bool print) {
    sim().printAnswers.push_back(print);
}

void failStartDoc() {
    sim().failNextStartDoc = true;
}

void failEndPage(int pageNumber) {
    sim().failPageNumber = pageNumber;
}

void onPrintLine(std::function<void(const PrintedLine&)> hook) {
    sim().lineHook = std::move(hook);
}

const std::vector<PrintJob>& printJobs() {
    return sim().jobs;
}

bool printerHeld() {
    return sim().printerOpen;
}

void setMidiDevices(const MidiConfig& devices) {
    auto& s = sim();
    s.midi = devices;
    for (auto& [handle, port] : s.outs) {
        const MidiDevice* d = s.device(s.midi.outs, port.deviceId);
        if (port.deviceId != MIDI_MAPPER && (!d || d->name != port.name))
            port.dead = true;
    }
}

const std::vector<SentMidi>& sentMidi() {
    return sim().sent;
}

void clearSentMidi() {
    sim().sent.clear();
}

const std::vector<MidiEvent>& midiEvents() {
    return sim().events;
}

void receiveMidi(int deviceId, std::uint32_t message) {
    SimBackend& s = sim();
    for (const auto& kv : s.ins)
        if (kv.second.deviceId == deviceId && kv.second.started)
            postMessage(kv.second.window, MM_MIM_DATA, kv.first, static_cast<LParam>(message));
    pump();
}

const std::vector<std::vector<FileType>>& registeredFileTypes() {
    return sim().fileTypes;
}

const std::vector<MenuFolderRecord>& menuFolders() {
    return sim().folders;
}

}  // namespace platform::sim
