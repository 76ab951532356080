// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/drill_settings_dialog.h"

#include <algorithm>

#include "drills/drill_table.h"
#include "drills/patterns.h"
#include "platform/translation.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/drill_templates.h"
#include "resources/string_ids.h"
#include "settings/defaults.h"
#include "settings/drill_options.h"
#include "shell/shell.h"

namespace settings {

namespace {

// The drill whose dialog is open.
int shownDrill = -1;

// The piano's keys, which every note read is played on.
constexpr int kLowestReadNote = 53;   // F3
// Both ends are allowed. storeReading refuses a lowest note under 53 or a highest over 77, so the
// widest range a learner can type is F3 to F5, 25 semitone steps counted with both ends.
constexpr int kHighestReadNote = 77;  // F5

// Dereferences the table's file pointer without a test, so the index must be that of a drill read
// from a file. runDrillSettings makes that check before it opens the dialog; any other caller of
// drillSettingsDialog has to make it too.
const drills::DrillFile& fileOf(int drill) {
    return *drills::drillAt(drill).file;
}

// show and store both count the item boxes with this, so box i stands for item i of the file in
// both. A file that offers no choice of items gives 0 and both loops do nothing; a longer list
// than kMaxDrillItems is cut to it, which keeps the ids within the item boxes' own.
int itemBoxCount(const drills::DrillFile& f) {
    return f.offersChosenItems
               ? std::min(static_cast<int>(f.items.size()), resources::kMaxDrillItems)
               : 0;
}

void check(platform::Hwnd dialog, int id, bool on) {
    platform::checkDlgButton(dialog, id, on ? platform::BST_CHECKED : platform::BST_UNCHECKED);
}

bool checked(platform::Hwnd dialog, int id) {
    return platform::isDlgButtonChecked(dialog, id) != 0;
}

// Fills the controls from the options as they are stored now, not from a kept copy. Each control
// is touched under the same condition that drillSettingsDialog uses to put it in the template and
// store uses to read it back; the three must change together.
void show(platform::Hwnd dialog) {
    const drills::DrillFile& f = fileOf(shownDrill);
    const FileDrillOptions o = readFileDrillOptions(shownDrill);
    for (int i = 0; i < itemBoxCount(f); ++i)
        check(dialog, resources::IDC_DRILL_ITEM_FIRST + i,
              std::find(o.items.begin(), o.items.end(), f.items[static_cast<std::size_t>(i)].key) !=
                  o.items.end());
    if (f.offersWeakItems)
        check(dialog, resources::IDC_DRILL_WEAK, o.weakItems);
    if (f.offersPlayAnswer)
        check(dialog, resources::IDC_DRILL_PLAY_ANSWER, o.playAnswer);
    if (f.offersVaryInstrument)
        check(dialog, resources::IDC_DRILL_VARY, o.varyInstrument);
    check(dialog, resources::IDC_DRILL_FEEDBACK, o.feedbackInWindow);
    if (f.engine != drills::Engine::Melody)
        check(dialog, resources::IDC_DRILL_MISTAKES, o.mistakesBack);
    // The radio is found by adding the enum's value to the first id, so the order of
    // drills::Direction and the order of the three ids must stay the same. store goes the other
    // way by named ids.
    if (f.offersDirection)
        platform::checkRadioButton(dialog, resources::IDC_DRILL_ASCENDING,
                                   resources::IDC_DRILL_BOTH,
                                   resources::IDC_DRILL_ASCENDING + static_cast<int>(o.direction));
    if (f.engine == drills::Engine::Read) {
        platform::checkRadioButton(dialog, resources::IDC_READ_TREBLE, resources::IDC_READ_BOTH,
                                   resources::IDC_READ_TREBLE + static_cast<int>(o.clef));
        // The range is shown as note names; storeReading turns the typed names back into MIDI
        // numbers before it compares them.
        platform::setDlgItemText(dialog, resources::IDC_READ_LOWEST,
                                 drills::nameOfMidiNote(o.lowest));
        platform::setDlgItemText(dialog, resources::IDC_READ_HIGHEST,
                                 drills::nameOfMidiNote(o.highest));
        check(dialog, resources::IDC_READ_ACCIDENTALS, o.accidentals);
        check(dialog, resources::IDC_READ_KEY_SIGNATURES, o.keySignatures);
        platform::setDlgItemText(dialog, resources::IDC_READ_TIMED, std::to_string(o.timedMinutes));
    }
    // What follows belongs to the key engine alone, and the other engines' dialogs have none of
    // these controls.
    if (f.engine != drills::Engine::Key)
        return;
    // KeyRange counts InC 0, Any 1, Ticked 2, so Ticked marks the third radio. storeKeyOptions
    // undoes the same sum.
    platform::checkRadioButton(dialog, resources::IDC_DRILL_KEY_C, resources::IDC_DRILL_KEY_TICKED,
                               resources::IDC_DRILL_KEY_C + static_cast<int>(o.keyRange));
    // An empty list means all twelve keys, so it is shown as twelve ticks. After OK the list then
    // holds 0 to 11, which asks the same keys.
    for (int t = 0; t < 12; ++t)
        check(dialog, resources::IDC_DRILL_TONIC_FIRST + t,
              o.tickedTonics.empty() || std::find(o.tickedTonics.begin(), o.tickedTonics.end(),
                                                  t) != o.tickedTonics.end());
    check(dialog, resources::IDC_DRILL_KEY_EACH, o.keyEachQuestion);
    check(dialog, resources::IDC_DRILL_DRONE, o.drone);
    platform::setDlgItemText(dialog, resources::IDC_DRILL_TEMPO, std::to_string(o.cadenceTempo));
    platform::setDlgItemText(dialog, resources::IDC_DRILL_PAUSE, std::to_string(o.cadencePause));
    if (degreesAsked(f))
        platform::setDlgItemText(dialog, resources::IDC_DRILL_ROW, std::to_string(o.degreesInRow));
}

// A whole number typed in a field, held within lowest and highest; `fallback` for no number.
int typedNumber(platform::Hwnd dialog, int id, int lowest, int highest, int fallback) {
    const std::string text = platform::getDlgItemText(dialog, id, 8);
    int value = 0;
    bool digits = false;
    for (char ch : text) {
        // Spaces are passed over wherever they stand, so "1 20" is read as 120.
        if (ch == ' ')
            continue;
        // One other character, a minus sign or a point among them, drops the whole text: "-5"
        // gives the fallback, not 5.
        if (ch < '0' || ch > '9')
            return fallback;
        digits = true;
        // The cap keeps a long row of digits from overflowing, as the product can reach no more
        // than 1000009 before it is cut. It lies above every limit passed in, so "999999" typed
        // for the tempo becomes 100000 and is then held to 240.
        value = std::min(value * 10 + (ch - '0'), 100000);
    }
    // An empty field, or one of spaces, has no digit and keeps the fallback. A tempo of "5" is
    // raised to 20.
    return digits ? std::clamp(value, lowest, highest) : fallback;
}

// Changes options that already hold the stored choices. Nothing here can be refused, unlike in
// storeReading: numbers out of range are brought to the nearest limit, and text that is no number
// leaves the stored value.
void storeKeyOptions(platform::Hwnd dialog, FileDrillOptions& o) {
    // With none of the three radios set, the stored range stays.
    for (int k = 0; k < 3; ++k)
        if (checked(dialog, resources::IDC_DRILL_KEY_C + k))
            o.keyRange = static_cast<KeyRange>(k);
    // The ticks are read whichever radio is chosen, so a learner who changes to C alone finds them
    // again later. The loop runs upward and so keeps the list lowest first: C, E♭ and G ticked
    // give 0, 3, 7.
    o.tickedTonics.clear();
    for (int t = 0; t < 12; ++t)
        if (checked(dialog, resources::IDC_DRILL_TONIC_FIRST + t))
            o.tickedTonics.push_back(t);
    // Keys ticked but none of them: every key, as an empty list is read.
    o.keyEachQuestion = checked(dialog, resources::IDC_DRILL_KEY_EACH);
    o.drone = checked(dialog, resources::IDC_DRILL_DRONE);
    o.cadenceTempo = typedNumber(dialog, resources::IDC_DRILL_TEMPO, kSlowestCadence,
                                 kFastestCadence, o.cadenceTempo);
    // Hundredths of a second, and 0 is allowed: the question then follows the cadence without a
    // pause.
    o.cadencePause =
        typedNumber(dialog, resources::IDC_DRILL_PAUSE, 0, kLongestPause, o.cadencePause);
    o.degreesInRow = typedNumber(dialog, resources::IDC_DRILL_ROW, 1, kLongestRow, o.degreesInRow);
}

// The reading options as typed; false, after telling the learner, when the range or the minutes
// are not what they may be.
bool storeReading(platform::Hwnd dialog, FileDrillOptions& o) {
    // Treble is what remains when neither of the other two radios is set.
    o.clef = checked(dialog, resources::IDC_READ_BASS)   ? drills::ReadClef::Bass
             : checked(dialog, resources::IDC_READ_BOTH) ? drills::ReadClef::Both
                                                         : drills::ReadClef::Treble;
    // These go into the options before the range is checked. That does no harm on a refusal,
    // because store then returns without writing and its copy is dropped.
    o.accidentals = checked(dialog, resources::IDC_READ_ACCIDENTALS);
    o.keySignatures = checked(dialog, resources::IDC_READ_KEY_SIGNATURES);
    const int lowest =
        drills::midiNoteOfName(platform::getDlgItemText(dialog, resources::IDC_READ_LOWEST, 8));
    const int highest =
        drills::midiNoteOfName(platform::getDlgItemText(dialog, resources::IDC_READ_HIGHEST, 8));
    const std::string minutes = platform::getDlgItemText(dialog, resources::IDC_READ_TIMED, 8);
    // Two digits at most, so std::stoi can neither throw nor overflow. An empty field, " 5" and
    // "100" all become -1 and are refused below; "61" passes here and fails at the limit of 60.
    // Spaces are not passed over as they are in typedNumber.
    const bool digits = !minutes.empty() && minutes.size() <= 2 &&
                        minutes.find_first_not_of("0123456789") == std::string::npos;
    const int timed = digits ? std::stoi(minutes) : -1;
    // The order of the two notes is what bounds the other ends: a highest of 50 must lie under any
    // lowest that is allowed, so it is caught by lowest > highest. Equal notes pass and give a
    // range of one note.
    if (lowest < kLowestReadNote || highest > kHighestReadNote || lowest > highest || timed < 0 ||
        timed > kLongestTimedMinutes) {
        (void)shell::showMessage(resources::IDS_READ_BAD_RANGE, nullptr,
                                 platform::MB_ICONEXCLAMATION | platform::MB_OK);
        return false;
    }
    o.lowest = lowest;
    o.highest = highest;
    o.timedMinutes = timed;
    return true;
}

// False when the defaults file could not be written (the user has been told).
bool store(platform::Hwnd dialog) {
    // Starts from the stored options, so that a choice this drill's dialog does not show is
    // written back as it was.
    const drills::DrillFile& f = fileOf(shownDrill);
    FileDrillOptions o = readFileDrillOptions(shownDrill);
    if (f.offersChosenItems) {
        // The list is made anew in the file's order. If it ends up empty, with no box ticked and
        // no item beyond the boxes, the next reading takes it as every item.
        o.items.clear();
        for (int i = 0; i < itemBoxCount(f); ++i)
            if (checked(dialog, resources::IDC_DRILL_ITEM_FIRST + i))
                o.items.push_back(f.items[static_cast<std::size_t>(i)].key);
        // Items beyond the dialog's boxes keep being asked.
        for (std::size_t i = static_cast<std::size_t>(itemBoxCount(f)); i < f.items.size(); ++i)
            o.items.push_back(f.items[i].key);
    }
    // These three are turned off when the file does not offer them, and the && then leaves the
    // absent box unread. The direction and the mistakes choice keep their stored value in that
    // case.
    o.weakItems = f.offersWeakItems && checked(dialog, resources::IDC_DRILL_WEAK);
    o.playAnswer = f.offersPlayAnswer && checked(dialog, resources::IDC_DRILL_PLAY_ANSWER);
    o.varyInstrument = f.offersVaryInstrument && checked(dialog, resources::IDC_DRILL_VARY);
    o.feedbackInWindow = checked(dialog, resources::IDC_DRILL_FEEDBACK);
    if (f.engine != drills::Engine::Melody)
        o.mistakesBack = checked(dialog, resources::IDC_DRILL_MISTAKES);
    if (f.offersDirection)
        o.direction = checked(dialog, resources::IDC_DRILL_DESCENDING) ? drills::Direction::Down
                      : checked(dialog, resources::IDC_DRILL_BOTH)     ? drills::Direction::Both
                                                                       : drills::Direction::Up;
    if (f.engine == drills::Engine::Key)
        storeKeyOptions(dialog, o);
    // Must come before the write: a refused range leaves the section in ZULTRA.INI untouched.
    if (f.engine == drills::Engine::Read && !storeReading(dialog, o))
        return false;
    if (writeFileDrillOptions(shownDrill, o))
        return true;
    showDefaultsWriteError();
    return false;
}

}  // namespace

// Gathers what the file offers and has the template built from it. The drill's index goes no
// further than this offer, so the dialog procedure depends on shownDrill to know which drill it
// serves.
platform::DialogTemplate drillSettingsDialog(int drill) {
    const drills::DrillFile& f = fileOf(drill);
    const std::string& language = platform::translationLanguage();
    resources::DrillSettingsOffer offer;
    offer.drillName = drills::drillName(drill);
    // The labels go in the file's order, the order in which show and store count the item boxes.
    if (f.offersChosenItems)
        for (const drills::DrillItem& item : f.items)
            offer.items.push_back(item.label.in(language));
    offer.weakItems = f.offersWeakItems;
    offer.playAnswer = f.offersPlayAnswer;
    offer.varyInstrument = f.offersVaryInstrument;
    offer.direction = f.offersDirection;
    // Offered whatever the file says; show and store likewise handle this box without a condition.
    offer.feedback = true;
    if (f.engine == drills::Engine::Key) {
        // The tonics as the learner reads them: letters, or do ré mi in French.
        static const char* const kLetters[12] = {"C",  "D♭", "D",  "E♭", "E",  "F",
                                                 "F♯", "G",  "A♭", "A",  "B♭", "B"};
        static const char* const kSolfege[12] = {"do",  "ré♭", "ré",  "mi♭", "mi",  "fa",
                                                 "fa♯", "sol", "la♭", "la",  "si♭", "si"};
        // The index is the pitch class kept in tickedTonics, so 3 is labelled E♭, or mi♭ in
        // French. Neither table can be reordered without changing what a tick means.
        for (int t = 0; t < 12; ++t)
            offer.tonics.emplace_back(language == "fr" ? kSolfege[t] : kLetters[t]);
        offer.degreesInRow = degreesAsked(f);
    }
    // A drill of melodies asks no item twice.
    offer.mistakesBack = f.engine != drills::Engine::Melody;
    offer.reading = f.engine == drills::Engine::Read;
    return resources::drillSettingsTemplate(offer);
}

// An index outside the table or a drill without a file ends here, before fileOf would dereference
// a null pointer.
int runDrillSettings(platform::Hwnd owner, int drill) {
    if (drill < 0 || drill >= drills::drillCount() || !drills::drillAt(drill).file)
        return 0;
    // Must be set before dialogBox, since show reads it while the dialog is starting. One variable
    // serves the whole dialog, so two of these cannot be open at once.
    shownDrill = drill;
    const platform::DialogTemplate dialog = drillSettingsDialog(drill);
    const int result = platform::dialogBox(dialog, owner, DRILLSETTINGSDLGPROC);
    shownDrill = -1;
    // Only the 1 that OK passes to endDialog counts as accepted; any other result is told as 0.
    return result == 1 ? 1 : 0;
}

// Answers 1 for a message it has dealt with and 0 for the rest.
platform::LResult DRILLSETTINGSDLGPROC(platform::Hwnd dialog, unsigned message,
                                       platform::WParam wParam, platform::LParam) {
    if (message == platform::WM_INITDIALOG) {
        show(dialog);
        return 1;
    }
    if (message == platform::WM_CLOSE) {
        platform::endDialog(dialog, 0);
        return 1;
    }
    if (message != platform::WM_COMMAND)
        return 0;
    const int id = shell::commandId(wParam);
    if (id == resources::IDC_OK) {
        // When the range is refused or the file cannot be written, the dialog stays open with what
        // was typed, to be corrected or cancelled.
        if (store(dialog))
            platform::endDialog(dialog, 1);
        return 1;
    }
    // Escape comes as IDC_CANCEL, as the Cancel button does.
    return shell::endOnCancel(dialog, id) ? 1 : 0;
}

}  // namespace settings
