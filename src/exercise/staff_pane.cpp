// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/staff_pane.h"

#include <algorithm>

#include "drills/drill_table.h"
#include "drills/key_question.h"
#include "exercise/answer_sound.h"
#include "exercise/item_drill.h"
#include "exercise/piano.h"
#include "exercise/read_drill.h"
#include "exercise/toolkit.h"
#include "history/items.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/staff_settings.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace exercise {

namespace {

using drills::WrittenNote;
using Notes = std::vector<WrittenNote>;

struct Pane {
    bool shown = false;
    int height = 0;                // of the staff while it shows
    int classicClientHeight = 0;   // the client area without it, measured once
    int drill = -1;                // the drill whose setting the staff follows; -1 the classic
    std::vector<int> wrongAnswer;  // MIDI notes of the first wrong answer to the question
    bool answeredWrong = false;
};
Pane pane;

// How the drill writes its questions on the staff.
enum class Writing {
    Melodic,   // one whole note after another (a melodic interval)
    Together,  // one column: an interval or a chord
    Melody,    // quarter notes in the melody's key
    InKey,     // in the key of the question, with its signature
};

struct Written {
    Notes notes;
    Writing writing = Writing::Together;
    int signature = 0;
    drills::Key key;
};

std::vector<int> questionMidi() {
    std::vector<int> notes;
    for (int i = 0; i < kMaxQuestionNotes && question.questionNotes[i] >= 1; ++i)
        notes.push_back(question.questionNotes[i] + kMidiNoteOffset);
    return notes;
}

bool fileDrill(int drill) {
    return drill >= drills::kClassicDrillCount && drill < drills::drillCount() &&
           drills::drillAt(drill).file != nullptr;
}

Written writeQuestion(int drill, const std::vector<int>& notes) {
    Written w;
    if (notes.empty())
        return w;
    if (isReadDrill(drill)) {
        const ReadQuestion& read = readQuestion();
        w.notes = read.notes;
        w.signature = read.signature;
        w.key = read.key;
        w.writing = Writing::InKey;
        return w;
    }
    if (drill == drills::kMelodicIntervals || drill == drills::kHarmonicIntervals) {
        w.notes = notes.size() == 2 ? drills::spellTwoNotes(notes[0], notes[1])
                                    : drills::spellNotes(notes);
        w.writing = drill == drills::kMelodicIntervals ? Writing::Melodic : Writing::Together;
        return w;
    }
    if (drill == drills::kThreeNoteChords || drill == drills::kFourNoteChords) {
        std::vector<std::int16_t> keys(question.questionNotes,
                                       question.questionNotes + notes.size());
        const std::string item =
            history::askedItem(drill, keys.data(), static_cast<int>(keys.size()));
        const std::size_t slash = item.find('/');
        if (slash != std::string::npos)
            w.notes = drills::spellChord(notes, item.substr(0, slash),
                                         history::itemNumber(item.c_str() + slash + 1));
        if (w.notes.empty())
            w.notes = drills::spellNotes(notes);
        return w;
    }
    const drills::DrillFile* file = fileDrill(drill) ? drills::drillAt(drill).file.get() : nullptr;
    if (file != nullptr && file->engine == drills::Engine::Key) {
        w.key = drills::commonKey(itemDrill.tonic,
                                  file->keyMinor ? drills::Mode::Minor : drills::Mode::Major);
        w.notes = drills::spellNotesInKey(notes, w.key);
        w.signature = w.key.signature();
        w.writing = Writing::InKey;
        return w;
    }
    if (drill == drills::kMelody || (file != nullptr && file->engine == drills::Engine::Melody)) {
        w.key = drills::melodyKey(notes);
        w.notes = drills::spellNotesInKey(notes, w.key);
        w.signature = w.key.signature();
        w.writing = Writing::Melody;
        return w;
    }
    w.notes = drills::spellNotes(notes);
    w.writing = file != nullptr && file->playing == drills::Playing::Melodic ? Writing::Melody
                                                                             : Writing::Together;
    return w;
}

// The answer as the question's drill writes it: two notes as an interval, in a key as the key
// spells them, otherwise as what they form.
Notes writeAnswer(const Written& asked, const std::vector<int>& notes) {
    if (notes.empty())
        return {};
    if (asked.writing == Writing::Melody || asked.writing == Writing::InKey)
        return drills::spellNotesInKey(notes, asked.key);
    if (notes.size() == 2)
        return drills::spellTwoNotes(notes[0], notes[1]);
    return drills::spellNotes(notes);
}

// The columns of a question or an answer, in one colour; a caption goes under the first.
std::vector<platform::StaffColumn> columnsOf(const Notes& notes, Writing writing, int signature,
                                             platform::Color color, const std::string& caption) {
    std::vector<platform::StaffColumn> columns;
    if (notes.empty())
        return columns;
    BarMemory bar;
    if (writing == Writing::Together || writing == Writing::InKey) {
        Notes sorted = notes;
        std::sort(sorted.begin(), sorted.end(),
                  [](const WrittenNote& a, const WrittenNote& b) { return a.midi() < b.midi(); });
        columns.push_back(staffColumn(sorted, signature, bar));
    } else {
        for (const WrittenNote& n : notes) {
            columns.push_back(staffColumn({n}, signature, bar));
            if (writing == Writing::Melody)
                columns.back().shape = platform::NoteShape::Quarter;
        }
    }
    for (platform::StaffColumn& c : columns)
        c.color = color;
    columns.front().caption = caption;
    return columns;
}

// A reading drill writes on the clef its options choose; the others on Settings > Staff's.
platform::Clef paneClef() {
    return isReadDrill(pane.drill) ? readClefOf(pane.drill) : settings::staffSettings.clef;
}

void showModel(const Written& asked, const Notes& answer) {
    if (!pane.shown || shell::staffPane == 0)
        return;
    platform::StaffModel model;
    model.clef = paneClef();
    model.keySignature = asked.signature;
    model.columns = columnsOf(asked.notes, asked.writing, asked.signature, platform::kBlack, "");
    const std::vector<platform::StaffColumn> answered =
        columnsOf(answer, asked.writing, asked.signature, kStaffAnswerColor,
                  resources::loadString(resources::IDS_STAFF_YOUR_ANSWER));
    model.columns.insert(model.columns.end(), answered.begin(), answered.end());
    model.accessibleName = staffName(asked.notes, answer);
    platform::setStaff(shell::staffPane, model);
}

bool wantedFor(int drill) {
    const settings::StaffSettings& s = settings::staffSettings;
    // A reading drill asks on the staff: it shows whatever the setting of the other drills.
    if (isReadDrill(drill))
        return true;
    return drill >= 0 && !drills::isClassic(drill) ? s.showForFiles : s.showForClassic;
}

// An empty staff on the clef now chosen: what an earlier session or clef wrote must not stand
// under a new one. A staff already empty on it is left as it is.
void showEmpty() {
    platform::StaffModel empty;
    empty.clef = paneClef();
    empty.accessibleName = resources::loadString(resources::IDS_STAFF_EMPTY);
    if (!(platform::staffOf(shell::staffPane) == empty))
        platform::setStaff(shell::staffPane, empty);
}

// Shows or hides the staff and sizes the window for it: the buttons' rows move down by its
// height, everything above them stays where the classic window has it.
void place(bool shown) {
    if (shell::mainWindow == 0)
        return;
    const settings::StaffSettings& s = settings::staffSettings;
    const int height = shown ? shell::staffPaneHeight(static_cast<int>(s.size),
                                                      paneClef() == platform::Clef::Grand)
                             : 0;
    if (shown == pane.shown && height == pane.height)
        return;
    if (pane.classicClientHeight == 0)
        pane.classicClientHeight =
            platform::getClientRect(shell::mainWindow).height() - pane.height;
    const int grow = height - pane.height;
    // A window that would reach past the screen's foot moves up, as far as its top.
    const platform::Rect frame = platform::getWindowRect(shell::mainWindow);
    const int screen = platform::getSystemMetrics(platform::Metric::CyScreen);
    const int top = std::max(0, std::min(frame.top, screen - (frame.height() + grow)));
    platform::moveWindow(shell::mainWindow, frame.left, grow > 0 ? top : frame.top, frame.width(),
                         frame.height() + grow, true);
    const int line = shell::mainLayout.lineHeight;
    const int client = pane.classicClientHeight + height;
    for (int i = 0; i < 6; ++i) {
        const platform::Hwnd button = shell::exerciseButtons[i];
        if (button == 0)
            continue;
        const platform::Rect r = platform::getWindowRect(button);
        const platform::Point at = platform::screenToClient(shell::mainWindow, {r.left, r.top});
        platform::moveWindow(button, at.x, client - (i < 3 ? 2 : 1) * line, r.width(), r.height(),
                             true);
    }
    const shell::ChildPlacement p =
        shell::staffPlacement(shell::mainLayout, pane.classicClientHeight, height);
    if (shown && shell::staffPane == 0) {
        shell::staffPane = platform::createWindow(platform::kStaffClass, "",
                                                  platform::WS_CHILD | platform::WS_VISIBLE, p.x,
                                                  p.y, p.width, p.height, shell::mainWindow, p.id);
        showEmpty();
    } else if (shell::staffPane != 0) {
        if (shown)
            platform::moveWindow(shell::staffPane, p.x, p.y, p.width, p.height, true);
        platform::showWindow(shell::staffPane,
                             shown ? platform::ShowCmd::Show : platform::ShowCmd::Hide);
    }
    pane.shown = shown && shell::staffPane != 0;
    pane.height = pane.shown ? height : 0;
}

}  // namespace

int signatureAlteration(int letter, int signature) {
    // The order the signature adds them in: sharps F C G D A E B, flats the other way.
    static const int kSharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};
    for (int i = 0; i < std::min(std::abs(signature), 7); ++i) {
        const int altered = signature > 0 ? kSharpOrder[i] : kSharpOrder[6 - i];
        if (altered == letter)
            return signature > 0 ? 1 : -1;
    }
    return 0;
}

platform::StaffColumn staffColumn(const Notes& notes, int signature, BarMemory& bar) {
    platform::StaffColumn column;
    for (const WrittenNote& n : notes) {
        platform::StaffNote s;
        s.letter = n.spelling.letter();
        s.octave = n.octave;
        s.alter = n.spelling.accidental();
        const std::size_t place =
            static_cast<std::size_t>(s.letter + 7 * std::clamp(n.octave + 1, 0, 10));
        const int before = bar.alteration[place] != 99 ? bar.alteration[place]
                                                       : signatureAlteration(s.letter, signature);
        s.showAccidental = s.alter != before;
        bar.alteration[place] = s.alter;
        column.notes.push_back(s);
    }
    return column;
}

std::string notesText(const Notes& notes) {
    std::string text;
    for (const WrittenNote& n : notes)
        text += (text.empty() ? "" : ", ") + drills::writtenName(n);
    return text;
}

std::string staffName(const Notes& asked, const Notes& answered) {
    using namespace resources;
    if (asked.empty())
        return loadString(IDS_STAFF_EMPTY);
    if (answered.empty())
        return shell::formatText(loadString(IDS_STAFF_NAME), {notesText(asked)});
    return shell::formatText(loadString(IDS_STAFF_NAME_WRONG),
                             {notesText(asked), notesText(answered)});
}

WrittenNote spelledKey(int key) {
    const int midi = key + kMidiNoteOffset;
    const Written asked = writeQuestion(pane.drill, questionMidi());
    for (const WrittenNote& n : asked.notes)
        if (n.midi() == midi)
            return n;
    if (asked.writing == Writing::Melody || asked.writing == Writing::InKey)
        return drills::spellNotesInKey({midi}, asked.key).front();
    return drills::spellMelody({midi}).front();
}

std::string spelledKeyName(int key, bool solfege) {
    static const char* const kSolfege[7] = {"Do", "Ré", "Mi", "Fa", "Sol", "La", "Si"};
    const drills::Spelling s = spelledKey(key).spelling;
    const std::string name = drills::noteName(s);
    // The signs follow the one-letter name.
    return solfege ? kSolfege[s.letter()] + name.substr(1) : name;
}

void staffSessionStarted(int drill) {
    pane.drill = drill;
    place(wantedFor(drill));
    if (pane.shown)
        showEmpty();
}

void staffQuestionAsked(int drill) {
    pane.drill = drill;
    pane.wrongAnswer.clear();
    pane.answeredWrong = false;
    if (settings::staffSettings.showQuestion || isReadDrill(drill))
        showModel(writeQuestion(drill, questionMidi()), {});
}

void staffWrongKey(int key, bool sequential) {
    if (pane.answeredWrong)
        return;
    const std::vector<int> asked = questionMidi();
    std::vector<int> given;
    const int n = static_cast<int>(asked.size());
    const int due = firstUnanswered(n);
    for (int i = 0; i < n; ++i)
        if (sequential ? i < due : question.answered[i] == 1)
            given.push_back(asked[static_cast<std::size_t>(i)]);
    given.push_back(key + kMidiNoteOffset);
    pane.wrongAnswer = given;
    pane.answeredWrong = true;
    // Read from the staff: what was played shows beside it at once, while the learner looks.
    if (isReadDrill(pane.drill)) {
        const Written written = writeQuestion(pane.drill, asked);
        showModel(written, writeAnswer(written, given));
    }
}

void staffWrongNotes(const std::vector<int>& keys) {
    if (pane.answeredWrong)
        return;
    pane.wrongAnswer.clear();
    for (int key : keys)
        pane.wrongAnswer.push_back(key + kMidiNoteOffset);
    pane.answeredWrong = true;
}

void staffQuestionComplete() {
    const Written asked = writeQuestion(pane.drill, questionMidi());
    showModel(asked, writeAnswer(asked, pane.wrongAnswer));
}

void openStaffPane() {
    place(wantedFor(-1));
}

void staffSettingsApplied() {
    place(wantedFor(pane.drill));
    if (pane.shown && platform::staffOf(shell::staffPane).clef != paneClef())
        showEmpty();
}

bool staffShown() {
    return pane.shown;
}

void resetStaffPane() {
    pane = Pane{};
}

}  // namespace exercise
