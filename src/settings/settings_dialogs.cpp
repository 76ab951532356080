// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_dialogs.h"

#include <cstdint>
#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/defaults.h"
#include "settings/practice_options.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "shell/number.h"
#include "shell/shell.h"

namespace settings {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::WParam;

namespace {

using Field = std::int16_t& (*)(SettingsRecord&);

// A radio group stores id - valueBase into its field.
struct RadioGroup {
    // The ids from first to last must follow one another without a gap, because handle takes any
    // id between them as a radio of this group.
    int first;
    int last;
    // For most groups this is the first id, so the values start at 0. The note counts use 25:
    // radio 31 stores 6.
    int valueBase;
    // A function, not a pointer into a record, so the tables can be built once and used both to
    // read and to write whichever record is passed.
    Field field;
};

struct CheckBox {
    int id;
    Field field;
};

// What one of the five dialogs shows and where each control's value lives in the record.
struct DialogFields {
    std::vector<RadioGroup> radios;
    std::vector<CheckBox> boxes;  // the Timed Test box among them
    // Its tick decides whether testLabel and testField can be used. Since it is also among the
    // boxes, its state is stored with theirs.
    int timedBox;
    int testLabel;
    int testField;
    Field testDuration;
    int durationField;
    Field duration;
    int ok;
    int cancel;
    // Index of the drill in practiceOptions, and also the offset added to the first id of the Play
    // My Answer, feedback and mistakes boxes. Below kIntervalTopics the drill has the Intervals
    // dialog.
    int topic;
    int intervalsButton;  // 0: the topic has no interval choice
};

constexpr std::size_t kNumberFieldChars = 10;
constexpr std::size_t kMaxRadioGroups = 3;

// The chosen radio value of each group, kept from the dialog's start until OK; only one
// settings dialog is open at a time.
int radioValues[kMaxRadioGroups] = {};

// The practice options as the open dialog (and the Intervals dialog inside it) has them; they
// become the drill's at OK.
IntervalSizes pendingSizes = kDefaultIntervalSizes;
// Copied for each drill but given back only by the melodic one.
int pendingDirection = kBothDirections;
// Set by runIntervalChoice just before that dialog opens.
int choiceRange = 12;  // the largest size the Intervals dialog offers
// The direction radio chosen inside the Intervals dialog. It reaches pendingDirection only at that
// dialog's OK, so its Cancel leaves the earlier choice.
int choiceDirection = kBothDirections;
int pendingWeak = 0;
int pendingFeedback = 0;
int pendingMistakes = 0;

// Each member given makes a plain function of its own, whose address fits Field.
template <std::int16_t SettingsRecord::*Member>
std::int16_t& at(SettingsRecord& r) {
    return r.*Member;
}
// The flag counts three inversions to a chord type: the first inversion of minor is 1 * 3 + 1 = 4.
template <int Flag>
std::int16_t& chords3Box(SettingsRecord& r) {
    return r.chords3Types[Flag];
}

// Built at the first call and shared from then on. The values are matched to DialogFields by
// position alone, so a member added or moved there must be added or moved in each of these tables.
const DialogFields& melodicFields() {
    using namespace resources;
    static const DialogFields fields{
        {{IDC_MEL_RANGE_FIRST, IDC_MEL_RANGE_LAST, IDC_MEL_RANGE_FIRST,
          at<&SettingsRecord::melodicRange>}},
        {{IDC_MEL_TIMED, at<&SettingsRecord::melodicTimedTest>},
         {IDC_MEL_REFERENCE, at<&SettingsRecord::melodicReference>},
         {IDC_MEL_QUICK, at<&SettingsRecord::melodicQuick>}},
        IDC_MEL_TIMED,
        IDC_MEL_TEST_LABEL,
        IDC_MEL_TEST_DURATION,
        at<&SettingsRecord::melodicTestDuration>,
        IDC_MEL_DURATION,
        at<&SettingsRecord::melodicDuration>,
        IDC_MEL_OK,
        IDC_MEL_CANCEL,
        0,
        IDC_MEL_INTERVALS,
    };
    return fields;
}

// Same shape as the melodic table. In both, the range must stay the first radio group, as
// runIntervalChoice reads its value from slot 0.
const DialogFields& harmonicFields() {
    using namespace resources;
    static const DialogFields fields{
        {{IDC_HAR_RANGE_FIRST, IDC_HAR_RANGE_LAST, IDC_HAR_RANGE_FIRST,
          at<&SettingsRecord::harmonicRange>}},
        {{IDC_HAR_TIMED, at<&SettingsRecord::harmonicTimedTest>},
         {IDC_HAR_REFERENCE, at<&SettingsRecord::harmonicReference>},
         {IDC_HAR_QUICK, at<&SettingsRecord::harmonicQuick>}},
        IDC_HAR_TIMED,
        IDC_HAR_TEST_LABEL,
        IDC_HAR_TEST_DURATION,
        at<&SettingsRecord::harmonicTestDuration>,
        IDC_HAR_DURATION,
        at<&SettingsRecord::harmonicDuration>,
        IDC_HAR_OK,
        IDC_HAR_CANCEL,
        1,
        IDC_HAR_INTERVALS,
    };
    return fields;
}

// The only table with three radio groups, which is as many as radioValues has room for; a fourth
// needs a larger kMaxRadioGroups. The 0 at the end says there is no Intervals button.
const DialogFields& melodyFields() {
    using namespace resources;
    // The note-count radios 29..34 stand for 4..9 notes.
    constexpr int kNotesBase = IDC_MLD_NOTES_FIRST - 4;
    static const DialogFields fields{
        {{IDC_MLD_RANGE_FIRST, IDC_MLD_RANGE_LAST, IDC_MLD_RANGE_FIRST,
          at<&SettingsRecord::melodyRange>},
         {IDC_MLD_SCALE_FIRST, IDC_MLD_SCALE_LAST, IDC_MLD_SCALE_FIRST,
          at<&SettingsRecord::melodyScale>},
         {IDC_MLD_NOTES_FIRST, IDC_MLD_NOTES_LAST, kNotesBase, at<&SettingsRecord::melodyNotes>}},
        {{IDC_MLD_TIMED, at<&SettingsRecord::melodyTimedTest>},
         {IDC_MLD_REFERENCE, at<&SettingsRecord::melodyReference>}},
        IDC_MLD_TIMED,
        IDC_MLD_TEST_LABEL,
        IDC_MLD_TEST_DURATION,
        at<&SettingsRecord::melodyTestDuration>,
        IDC_MLD_DURATION,
        at<&SettingsRecord::melodyDuration>,
        IDC_MLD_OK,
        IDC_MLD_CANCEL,
        2,
        0,
    };
    return fields;
}

// No radio groups, so the loops over them do nothing. The augmented triad has one box and a field
// of its own, while the other three types have a box for each inversion.
const DialogFields& chords3Fields() {
    using namespace resources;
    static const DialogFields fields{
        {},
        {{IDC_CH3_MAJOR_FUNDAMENTAL, chords3Box<0>},
         {IDC_CH3_MAJOR_FIRST, chords3Box<1>},
         {IDC_CH3_MAJOR_SECOND, chords3Box<2>},
         {IDC_CH3_MINOR_FUNDAMENTAL, chords3Box<3>},
         {IDC_CH3_MINOR_FIRST, chords3Box<4>},
         {IDC_CH3_MINOR_SECOND, chords3Box<5>},
         {IDC_CH3_DIMINISHED_FUNDAMENTAL, chords3Box<6>},
         {IDC_CH3_DIMINISHED_FIRST, chords3Box<7>},
         {IDC_CH3_DIMINISHED_SECOND, chords3Box<8>},
         {IDC_CH3_AUGMENTED, at<&SettingsRecord::chords3Augmented>},
         {IDC_CH3_TIMED, at<&SettingsRecord::chords3TimedTest>},
         {IDC_CH3_REFERENCE, at<&SettingsRecord::chords3Reference>},
         {IDC_CH3_QUICK, at<&SettingsRecord::chords3Quick>}},
        IDC_CH3_TIMED,
        IDC_CH3_TEST_LABEL,
        IDC_CH3_TEST_DURATION,
        at<&SettingsRecord::chords3TestDuration>,
        IDC_CH3_DURATION,
        at<&SettingsRecord::chords3Duration>,
        IDC_CH3_OK,
        IDC_CH3_CANCEL,
        3,
        0,
    };
    return fields;
}

// The dialog groups the sevenths as dominant, major, minor, half-diminished; the record keeps
// major, minor, dominant, half-diminished (the order setup files use).
template <int Group, int Inversion>
std::int16_t& chords4Box(SettingsRecord& r) {
    constexpr int kRecordGroup[4] = {2, 0, 1, 3};
    // Four inversions to a group. The dialog's minor group is 2 and the record's is 1, so its
    // first inversion is kept at 1 * 4 + 1 = 5.
    return r.chords4Types[kRecordGroup[Group] * 4 + Inversion];
}

// The four ids from firstId must be consecutive and stand for inversions 0 to 3. The calls are
// written out because the inversion is a template argument, which a loop variable cannot be.
template <int Group>
void addChords4Group(std::vector<CheckBox>& boxes, int firstId) {
    boxes.push_back({firstId, chords4Box<Group, 0>});
    boxes.push_back({firstId + 1, chords4Box<Group, 1>});
    boxes.push_back({firstId + 2, chords4Box<Group, 2>});
    boxes.push_back({firstId + 3, chords4Box<Group, 3>});
}

const DialogFields& chords4Fields() {
    using namespace resources;
    // The list starts with the four single boxes and gets sixteen more from the groups, twenty in
    // all, before the table is kept for good.
    static const DialogFields fields = [] {
        DialogFields f{
            {},
            {{IDC_CH4_DIMINISHED7, at<&SettingsRecord::chords4DiminishedSeventh>},
             {IDC_CH4_TIMED, at<&SettingsRecord::chords4TimedTest>},
             {IDC_CH4_REFERENCE, at<&SettingsRecord::chords4Reference>},
             {IDC_CH4_QUICK, at<&SettingsRecord::chords4Quick>}},
            IDC_CH4_TIMED,
            IDC_CH4_TEST_LABEL,
            IDC_CH4_TEST_DURATION,
            at<&SettingsRecord::chords4TestDuration>,
            IDC_CH4_DURATION,
            at<&SettingsRecord::chords4Duration>,
            IDC_CH4_OK,
            IDC_CH4_CANCEL,
            4,
            0,
        };
        // The number is the group's place in the dialog's order, not in the record's; chords4Box
        // does the change, so each must stay paired with its own first id.
        addChords4Group<0>(f.boxes, IDC_CH4_DOMINANT_FIRST);
        addChords4Group<1>(f.boxes, IDC_CH4_MAJOR_FIRST);
        addChords4Group<2>(f.boxes, IDC_CH4_MINOR_FIRST);
        addChords4Group<3>(f.boxes, IDC_CH4_HALFDIM_FIRST);
        return f;
    }();
    return fields;
}

// Field and label change together, so that the label never looks usable beside a field that is
// not.
void enableTestDuration(Hwnd dialog, const DialogFields& f, bool enable) {
    platform::enableWindow(platform::getDlgItem(dialog, f.testField), enable);
    platform::enableWindow(platform::getDlgItem(dialog, f.testLabel), enable);
}

std::int16_t readField(Hwnd dialog, int id) {
    // The buffer holds the field's characters and a terminating zero.
    return shell::readNumber(platform::getDlgItemText(dialog, id, kNumberFieldChars + 1));
}

// Brings the record's values to the controls and the practice options to the pending copies. It
// runs at each opening, which is what clears choices left over from a cancelled dialog.
void initialise(Hwnd dialog, const DialogFields& f) {
    shell::placeWindow(shell::mainWindow, dialog);
    for (std::size_t g = 0; g < f.radios.size(); ++g) {
        const RadioGroup& group = f.radios[g];
        const int value = group.field(record);
        platform::checkRadioButton(dialog, group.first, group.last, group.valueBase + value);
        // store takes the radios' values from here, not from the controls, so the slot must be
        // filled even if the learner never clicks a radio.
        radioValues[g] = value;
    }
    for (const CheckBox& box : f.boxes)
        platform::checkDlgButton(dialog, box.id, box.field(record) != 0 ? 1 : 0);
    platform::setDlgItemText(dialog, f.durationField,
                             shell::formatSingleValue(resources::IDS_INT_FMT, f.duration(record)));
    platform::setDlgItemText(
        dialog, f.testField,
        shell::formatSingleValue(resources::IDS_INT_FMT, f.testDuration(record)));
    // Comes after the boxes are set, because it reads the timed box just ticked from the record.
    enableTestDuration(dialog, f, platform::isDlgButtonChecked(dialog, f.timedBox) != 0);
    // The two interval drills change these in the Intervals dialog, which can open several times
    // before OK; the copies carry the choices from one opening to the next.
    if (f.topic < kIntervalTopics) {
        pendingSizes = practiceOptions.intervalSizes[f.topic];
        pendingWeak = practiceOptions.weakItems[f.topic];
        pendingFeedback = practiceOptions.feedbackInWindow[f.topic];
        pendingMistakes = practiceOptions.mistakesBack[f.topic];
    }
    pendingDirection = practiceOptions.melodicDirection;
    platform::checkDlgButton(dialog, resources::IDC_PLAY_ANSWER_FIRST + f.topic,
                             practiceOptions.playAnswer[f.topic]);
    platform::checkDlgButton(dialog, resources::IDC_FEEDBACK_FIRST + f.topic,
                             practiceOptions.feedbackInWindow[f.topic]);
    if (f.topic >= kIntervalTopics && offersMistakesBack(f.topic))
        platform::checkDlgButton(dialog, resources::IDC_MISTAKES_FIRST + f.topic,
                                 practiceOptions.mistakesBack[f.topic]);
}

// The options outside the record are kept in the defaults file at once: no setup file holds them.
void storePracticeOptions(Hwnd dialog, const DialogFields& f) {
    // Kept to tell at the end whether anything changed.
    const PracticeOptions before = practiceOptions;
    if (f.topic < kIntervalTopics) {
        practiceOptions.intervalSizes[f.topic] = pendingSizes;
        practiceOptions.weakItems[f.topic] = pendingWeak;
        practiceOptions.feedbackInWindow[f.topic] = pendingFeedback;
        practiceOptions.mistakesBack[f.topic] = pendingMistakes;
    }
    if (f.topic == 0)
        practiceOptions.melodicDirection = pendingDirection;
    practiceOptions.playAnswer[f.topic] =
        platform::isDlgButtonChecked(dialog, resources::IDC_PLAY_ANSWER_FIRST + f.topic) != 0 ? 1
                                                                                              : 0;
    // The interval drills' value was taken from the pending copy above; for the others the box is
    // in this dialog and is read directly.
    if (f.topic >= kIntervalTopics)
        practiceOptions.feedbackInWindow[f.topic] =
            platform::isDlgButtonChecked(dialog, resources::IDC_FEEDBACK_FIRST + f.topic) != 0 ? 1
                                                                                               : 0;
    if (f.topic >= kIntervalTopics && offersMistakesBack(f.topic))
        practiceOptions.mistakesBack[f.topic] =
            platform::isDlgButtonChecked(dialog, resources::IDC_MISTAKES_FIRST + f.topic) != 0 ? 1
                                                                                               : 0;
    // Sizes and weak items have entries for two topics only, so the first test must come before
    // those arrays are indexed. The direction can differ only for topic 0, as no other topic
    // changes it.
    const bool same =
        (f.topic >= kIntervalTopics ||
         (before.intervalSizes[f.topic] == practiceOptions.intervalSizes[f.topic] &&
          before.weakItems[f.topic] == practiceOptions.weakItems[f.topic])) &&
        before.melodicDirection == practiceOptions.melodicDirection &&
        before.playAnswer[f.topic] == practiceOptions.playAnswer[f.topic] &&
        before.feedbackInWindow[f.topic] == practiceOptions.feedbackInWindow[f.topic] &&
        before.mistakesBack[f.topic] == practiceOptions.mistakesBack[f.topic];
    // With nothing changed the file is not written. If writing fails, the learner is told, but the
    // new choices stay in practiceOptions and hold for this run.
    if (same || writePracticeOptions(f.topic))
        return;
    showDefaultsWriteError();
}

// Meant for the drills with an Intervals button. A click on the third range radio has put 2 in
// slot 0, so the sizes are offered up to 18 semitones even before OK.
void runIntervalChoice(Hwnd dialog, const DialogFields& f) {
    // The range as the dialog shows it now, chosen or not yet stored.
    choiceRange = intervalRangeForSetting(radioValues[0]);
    // The result is not needed: at its OK the inner dialog leaves the choices in the pending
    // copies, and at Cancel it leaves them as they were.
    platform::dialogBox(
        resources::dialogTemplate(f.topic == 0 ? resources::DLG_MELODIC_INTERVAL_CHOICE
                                               : resources::DLG_HARMONIC_INTERVAL_CHOICE),
        dialog, INTERVALCHOICEDLGPROC);
}

// Writes the dialog into the settings record. The test duration is taken even when its field is
// disabled, so the number is still there when the timed test is chosen again.
void store(Hwnd dialog, const DialogFields& f) {
    f.duration(record) = readField(dialog, f.durationField);
    f.testDuration(record) = readField(dialog, f.testField);
    for (std::size_t g = 0; g < f.radios.size(); ++g)
        f.radios[g].field(record) = static_cast<std::int16_t>(radioValues[g]);
    for (const CheckBox& box : f.boxes)
        box.field(record) = platform::isDlgButtonChecked(dialog, box.id) != 0 ? 1 : 0;
}

// The shared procedure of the five classic dialogs; the table passed in is all that sets them
// apart. It gives 1 for a message dealt with and 0 for the rest. Until OK, only the controls,
// radioValues and the pending copies change.
LResult handle(const DialogFields& f, Hwnd dialog, unsigned message, WParam wParam) {
    if (message == platform::WM_INITDIALOG) {
        initialise(dialog, f);
        return 1;
    }
    // The close box is the Cancel button.
    if (message == platform::WM_CLOSE) {
        platform::endDialog(dialog, 0);
        return 1;
    }
    if (message != platform::WM_COMMAND)
        return 0;
    const int id = shell::commandId(wParam);
    // The field follows the tick at once; the tick itself reaches the record only at OK.
    if (id == f.timedBox) {
        enableTestDuration(dialog, f, platform::isDlgButtonChecked(dialog, f.timedBox) != 0);
        return 1;
    }
    // The first group whose ids include the command takes it, so the groups' ranges must not
    // overlap. The value is noted and the mark moved in the same step, which keeps slot and screen
    // alike.
    for (std::size_t g = 0; g < f.radios.size(); ++g) {
        const RadioGroup& group = f.radios[g];
        if (id >= group.first && id <= group.last) {
            radioValues[g] = id - group.valueBase;
            platform::checkRadioButton(dialog, group.first, group.last, id);
            return 1;
        }
    }
    // Without the test for 0, a command with id 0 would open the Intervals dialog for a drill that
    // has none.
    if (f.intervalsButton != 0 && id == f.intervalsButton) {
        runIntervalChoice(dialog, f);
        return 1;
    }
    // Both stores read the controls, so they must run before endDialog. A failed write of the
    // practice options does not hold the dialog open.
    if (id == f.ok) {
        store(dialog, f);
        storePracticeOptions(dialog, f);
        platform::endDialog(dialog, 1);
        return 1;
    }
    // Neither the record nor practiceOptions has been touched yet, so there is nothing to undo.
    if (id == f.cancel) {
        platform::endDialog(dialog, 0);
        return 1;
    }
    // Escape gives the Cancel button's command (the template's cancelId).
    return 0;
}

}  // namespace

// Serves both interval drills. It reads and writes only the pending copies, so its OK is
// provisional: the choices become the drill's when the settings dialog around it is accepted too.
LResult INTERVALCHOICEDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    using namespace resources;
    if (message == platform::WM_INITDIALOG) {
        shell::placeWindow(shell::mainWindow, dialog);
        for (int size = 0; size <= kLargestIntervalSize; ++size) {
            const int id = IDC_CHOICE_SIZE_FIRST + size;
            platform::checkDlgButton(dialog, id, (pendingSizes & intervalBit(size)) != 0 ? 1 : 0);
            // Beyond the range a size cannot be asked; its box keeps its state for a wider range.
            if (size > choiceRange)
                platform::showWindow(platform::getDlgItem(dialog, id), platform::ShowCmd::Hide);
        }
        choiceDirection = pendingDirection;
        platform::checkDlgButton(dialog, IDC_CHOICE_WEAK, pendingWeak);
        platform::checkDlgButton(dialog, IDC_CHOICE_FEEDBACK, pendingFeedback);
        platform::checkDlgButton(dialog, IDC_MISTAKES_FIRST, pendingMistakes);
        // A template without direction radios gives 0 here. choiceDirection then stays equal to
        // pendingDirection, and OK hands it back unchanged.
        if (platform::getDlgItem(dialog, IDC_CHOICE_BOTH) != 0)
            platform::checkRadioButton(dialog, IDC_CHOICE_BOTH, IDC_CHOICE_DESCENDING,
                                       IDC_CHOICE_BOTH + choiceDirection);
        return 1;
    }
    if (message != platform::WM_COMMAND)
        return 0;
    const int id = shell::commandId(wParam);
    // Only noted for now; OK takes it over.
    if (id >= IDC_CHOICE_BOTH && id <= IDC_CHOICE_DESCENDING) {
        choiceDirection = id - IDC_CHOICE_BOTH;
        platform::checkRadioButton(dialog, IDC_CHOICE_BOTH, IDC_CHOICE_DESCENDING, id);
        return 1;
    }
    if (id == IDC_CHOICE_OK) {
        // The hidden boxes are read as well, so a size beyond the present range stays chosen: with
        // a range of 12, a tick at 15 is still there when the range grows to 18. No tick at all
        // gives 0, an empty choice.
        IntervalSizes sizes = 0;
        for (int size = 0; size <= kLargestIntervalSize; ++size)
            if (platform::isDlgButtonChecked(dialog, IDC_CHOICE_SIZE_FIRST + size) != 0)
                sizes |= intervalBit(size);
        pendingSizes = sizes;
        pendingDirection = choiceDirection;
        pendingWeak = platform::isDlgButtonChecked(dialog, IDC_CHOICE_WEAK) != 0 ? 1 : 0;
        pendingFeedback = platform::isDlgButtonChecked(dialog, IDC_CHOICE_FEEDBACK) != 0 ? 1 : 0;
        pendingMistakes = platform::isDlgButtonChecked(dialog, IDC_MISTAKES_FIRST) != 0 ? 1 : 0;
        platform::endDialog(dialog, 1);
        return 1;
    }
    // The Cancel button's own id and the general cancel command do the same: the pending copies
    // stay as they were when this dialog opened.
    if (id == IDC_CHOICE_CANCEL || id == IDC_CANCEL) {
        platform::endDialog(dialog, 0);
        return 1;
    }
    return 0;
}

// A dialog procedure is not told which drill it serves, so each classic drill has one of its own
// that names its table and leaves the work to handle.
LResult MELOPTDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    return handle(melodicFields(), dialog, message, wParam);
}

LResult HAROPTDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    return handle(harmonicFields(), dialog, message, wParam);
}

LResult MLDYOPTDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    return handle(melodyFields(), dialog, message, wParam);
}

LResult THREECHORDSOPTDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    return handle(chords3Fields(), dialog, message, wParam);
}

LResult FOURCHORDSOPTDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    return handle(chords4Fields(), dialog, message, wParam);
}

// The classic drills' own dialogs, in the table's classic order.
int settingsDialogTemplate(int drill) {
    // Indexed by the drill's number. The order must match both the list in settingsDialogProc and
    // the topic in each DialogFields, or a dialog would be run with another drill's controls.
    constexpr int kTemplates[drills::kClassicDrillCount] = {
        resources::DLG_MELODIC_SETTINGS, resources::DLG_HARMONIC_SETTINGS,
        resources::DLG_MELODY_SETTINGS, resources::DLG_CHORDS3_SETTINGS,
        resources::DLG_CHORDS4_SETTINGS};
    // The test comes first because the array has entries for the classic drills alone; 0 tells the
    // caller there is no fixed template.
    return drills::isClassic(drill) ? kTemplates[drill] : 0;
}

platform::DlgProc settingsDialogProc(int drill) {
    constexpr platform::DlgProc kProcs[drills::kClassicDrillCount] = {
        MELOPTDLGPROC, HAROPTDLGPROC, MLDYOPTDLGPROC, THREECHORDSOPTDLGPROC, FOURCHORDSOPTDLGPROC};
    // Null goes with the 0 of settingsDialogTemplate: a drill of a file has its dialog run by
    // runDrillSettings instead.
    return drills::isClassic(drill) ? kProcs[drill] : nullptr;
}

}  // namespace settings
