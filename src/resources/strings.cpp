// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The string table. Texts are kept exactly as the program has always shown them, odd spellings
// included, because help pages, defaults files and other programs' links depend on them. The
// texts people read are marked for translation; the names programs read are not.
#include "resources/strings.h"

#include <algorithm>

#include "platform/translation.h"
#include "resources/marked_text.h"

namespace resources {

// Turns numeric ids into the program's texts. One table, sorted by id and built on first use,
// holds each source text and, for a marked text, its translation context. Lookups by id share one
// binary search. A name comes straight from the table, while a marked text comes from a second
// list that runs beside the table position by position and is refilled when the platform reports a
// new translation generation. Those lookups return references to storage that stays in place. A
// marked text passed in directly uses neither list and is translated afresh on each call.
std::string translated(const MarkedText& marked) {
    return platform::translate(marked.context, marked.text);
}

namespace {

// One row of the table. Whether context is null is the only thing that tells a name from a
// translated text; there is no separate flag. Both isUserText and loadString decide by that
// pointer, so the choice of constructor in a row decides how the text behaves everywhere.
struct Entry {
    // Leaves context null, so row 1, "button", reads the same in every language. A new message
    // written here without ZULTRA_TR still compiles, because a bare literal matches this
    // constructor, but loadString will then show it untranslated.
    Entry(int id, const char* text) : id(id), text(text) {}
    // Chosen when ZULTRA_TR wraps the text. The context is kept next to the source text because
    // platform::translate takes the two together; the text alone would not tell "unison" of row
    // 350, in context Strings, from "unison" of row 540, in context QuickSizes.
    Entry(int id, MarkedText marked) : id(id), text(marked.text), context(marked.context) {}
    // The sort key of the table and the number callers ask for. It is not the row's position: the
    // ids have gaps, so an id must be searched for and can't be used as an index.
    int id;
    // The source wording, even for a marked text; translations are kept apart in loadString.
    // Holding it as a std::string lets the lookups return a reference to it instead of building a
    // new string on each call.
    std::string text;
    // Only the pointer is stored, not a copy of the characters, so what it points to must live as
    // long as the table, as a string literal does.
    const char* context = nullptr;  // set for a marked text
};

// Lists the rows in strictly ascending id order, which findEntry's binary search depends on: a row
// put out of order could make itself or its neighbours impossible to find, with no error at build
// or run time. Of two rows with the same id, the search would reach only the first. Gaps are
// harmless, and a new row may be placed in one, since positions are worked out at run time. An id
// that is already in use should keep its meaning, because callers know a text only by its number.
std::vector<Entry> buildTable() {
    // Many rows are printf-style patterns, and nothing here fills them in or checks them. The
    // kind, number and order of the placeholders form a contract with whoever formats the text:
    // row 14 takes an integer, row 15 takes two strings, and a doubled percent sign, as in row 76,
    // prints a single one. Some rows pack several labels into one string parted by tabs; row 397
    // holds seven. Such a row is translated in one piece, so a translation has to keep the tabs
    // and the order of the parts as well as the placeholders.
    return {
        {0, "ZULPIANO"},
        {1, "button"},
        {2, "static"},
        {3, ZULTRA_TR("Strings", "Volume")},
        {4, "scrollbar"},
        {5, ZULTRA_TR("Strings", "Melodic Intervals")},
        {6, ZULTRA_TR("Strings", "Harmonic Intervals")},
        {7, ZULTRA_TR("Strings", "Melody")},
        {8, ZULTRA_TR("Strings", "Three-Note Chords")},
        {9, ZULTRA_TR("Strings", "Four-Note Chords")},
        {10, ZULTRA_TR("Strings", "Score")},
        {11, ZULTRA_TR("Strings", "Repeat")},
        {12, ZULTRA_TR("Strings", "End")},
        {13, ZULTRA_TR("Strings", "Out Port: %s")},
        {14, ZULTRA_TR("Strings", "MIDI Channel: %i")},
        {15, ZULTRA_TR("Strings", "%s: %s")},
        {16, "ZULSCORE"},
        {17, "ZULTRA.INI"},
        {18, ZULTRA_TR("Strings", "MIDI Thru")},
        {19, "MIDI Channel"},
        {20, "MIDIProgram"},
        {21, "MIDI Velocity"},
        {22, "MIDI Out Device"},
        {23, "MIDI In Device"},
        {24, "Send Patch"},
        {25, ZULTRA_TR("Strings", "On")},
        {26, ZULTRA_TR("Strings", "Off")},
        {27, ZULTRA_TR("Strings", "Patch: %s")},
        {28, ZULTRA_TR("Strings", "Default")},
        {29, " >>"},
        {30, "<< "},
        {31, "uc"},
        {32, "Notes"},
        {33, "Scale"},
        {34, "Major Fundamental"},
        {35, "Major First"},
        {36, "Major Second"},
        {37, "Minor Fundamental"},
        {38, "Minor First"},
        {39, "Minor Second"},
        {40, "Diminished Fundamental"},
        {41, "Diminished First"},
        {42, "Diminished Second"},
        {43, "Augmented"},
        {44, "ZULTRA.HLP"},
        {45, ZULTRA_TR("Strings", "Zultra is already running!")},
        {46, ZULTRA_TR("Strings", "MIDI Program range is 1 to 128.")},
        {47,
         ZULTRA_TR("Strings", "Zultra needs a timer, close one or more aplications and retry.")},
        {48, "Major Seventh Fundamental"},
        {49, "Major Seventh First"},
        {50, "Major Seventh Second"},
        {51, "Major Seventh Third"},
        {52, "Minor Seventh Fundamental"},
        {53, "Minor Seventh First"},
        {54, "Minor Seventh Second"},
        {55, "Minor Seventh Third"},
        {56, "Dominant Fundamental"},
        {57, "Dominant First"},
        {58, "Dominant Second"},
        {59, "Dominant Third"},
        {60, "Half-Diminished Fundamental"},
        {61, "Half-Diminished First"},
        {62, "Half-Diminished Second"},
        {63, "Half-Diminished Third"},
        {64, ZULTRA_TR("Strings", "Notes")},
        {65, ZULTRA_TR("Strings", "Hits")},
        {66, ZULTRA_TR("Strings", "Retry")},
        {67, ZULTRA_TR("Strings", "Time")},
        {68, ZULTRA_TR("Strings", "Not enough memory to copy score to clipboard.")},
        {69, "\t%s"},
        {70, ZULTRA_TR("Strings", "Melodic")},
        {71, ZULTRA_TR("Strings", "Harmonic")},
        {72, ZULTRA_TR("Strings", "Melody")},
        {73, ZULTRA_TR("Strings", "Chords(3)")},
        {74, ZULTRA_TR("Strings", "Chords(4)")},
        {75, "\t%i"},
        {76, "\t%i%%"},
        {78, "\t%02i:%02i:%02i"},
        {79, "Diminished Seventh"},
        {80, "Range"},
        {81, "Duration"},
        {82, "Timed Test"},
        {83, "Test Duration"},
        {84, "Reference"},
        {85, ZULTRA_TR("Strings", "No MIDI In device available, unable to set MIDI Thru ON.")},
        {86, ZULTRA_TR("Strings", "N/A")},
        {87, "\t%s\t%s\t%s\t%s\t%s\t%s\r\n"},
        {88, ZULTRA_TR("Strings", "Reset Score?")},
        {89, "Quick"},
        {90, " %1"},
        {92, " /s"},
        {96, ZULTRA_TR("Strings", "UNTITLED")},
        {97, ".ZUL"},
        {98, ZULTRA_TR("Strings", "Error writing %s.")},
        {99, ZULTRA_TR("Strings", "Error opening %s.")},
        {100,
         ZULTRA_TR("Strings", "%s was created with another version of Zultra, unable to read it.")},
        {101, ZULTRA_TR("Strings", "%s is not a valid Zultra file.")},
        {102, ZULTRA_TR("Strings", "Error reading %s.")},
        {103, ZULTRA_TR("Strings", "Error creating %s.")},
        {104, ZULTRA_TR("Strings", "Zultra - Save Setup As")},
        {105, ZULTRA_TR("Strings", "Zultra - Open Setup")},
        {106, ZULTRA_TR("Strings", "Save changes to %s setup file?")},
        {112, ZULTRA_TR("Strings", "Unable to initialize MIDI Out port.")},
        {113, ZULTRA_TR("Strings", "Not enough memory to create MIDI Out ports list.")},
        {114, ZULTRA_TR("Strings", "No MIDI Out port available.")},
        {115,
         ZULTRA_TR("Strings",
                   "Unable to initialize MIDI In port, MIDI Thru option will not be available.")},
        {116,
         ZULTRA_TR("Strings",
                   "Not enough memory to create MIDI In ports list, MIDI Thru option will not be "
                   "available.")},
        {117, ZULTRA_TR("Strings",
                        "No MIDI In port available, MIDI Thru option will not be available.")},
        {128, "Retry"},
        {129, "Retry Value"},
        {130, "Repeat"},
        {131, "Repeat Value"},
        {144, "MELODIC"},
        {145, "HARMONIC"},
        {146, "MELODY"},
        {147, "CHORDS3"},
        {148, "CHORDS4"},
        {160, "SCORE"},
        {161, "NOTES"},
        {162, "HITS"},
        {163, "RETRY"},
        {164, "REPEAT"},
        {165, "TIME"},
        {176, ".ZUS"},
        {177, "ZULTRAS"},
        {178, ZULTRA_TR("Strings", "Zultra - Open Score Log")},
        {179, ZULTRA_TR("Strings", "Zultra Score Log - ")},
        {180, ZULTRA_TR("Strings", "Score log file is too big, create a new file")},
        {181, ZULTRA_TR("Strings", "Not enough memory to read Score file.")},
        {183, " "},
        {184, "."},
        {185, ZULTRA_TR("Strings", "&Log!")},
        {186, "%02i-%02i-%02i %02i:%02i"},
        {187, ZULTRA_TR("Strings", "Date-Time")},
        {188, ZULTRA_TR("Strings", "Not enough memory to update Score.")},
        {192, ZULTRA_TR("Strings", "Page size too small to print.")},
        {193, ZULTRA_TR("Strings", "Print job canceled.")},
        {194, ZULTRA_TR("Strings", "Print job canceled by error.")},
        {195, ZULTRA_TR("Strings", "Printer not available.")},
        {196, ZULTRA_TR("Strings", "%s Score Log, %s, page %i")},
        {208, ZULTRA_TR("Strings", "Wrong note, retry?")},
        {209, ZULTRA_TR("Strings", "Wrong chord, retry?")},
        {210, ZULTRA_TR("Strings", "Major chord")},
        {211, ZULTRA_TR("Strings", "Minor chord")},
        {212, ZULTRA_TR("Strings", "Diminished chord")},
        {213, ZULTRA_TR("Strings", "Augmented chord")},
        {214, ZULTRA_TR("Strings", "Dominant 7th. chord")},
        {215, ZULTRA_TR("Strings", "Major 7th. chord")},
        {216, ZULTRA_TR("Strings", "Minor 7th. chord")},
        {217, ZULTRA_TR("Strings", "Diminished 7th. chord")},
        {218, ZULTRA_TR("Strings", "Half-diminished 7th. chord")},
        {219, ZULTRA_TR("Strings", "Zultra needs Qt 6 or higher")},
        {220, ZULTRA_TR("Strings", "Screen resolution is too low")},
        {224, "PROGMAN"},
        {225, "[CreateGroup(Zultra)]"},
        {226, ZULTRA_TR("Strings", "Unable to create the Zultra folder in the applications menu.")},
        {227, ZULTRA_TR("Strings", "Unable to add Zultra to the applications menu folder.")},
        {228, ZULTRA_TR("Strings", "Unable to add Help to the applications menu folder.")},
        {229, ZULTRA_TR("Strings",
                        "Unable to add the sample spreadsheet to the applications menu folder.")},
        {230,
         ZULTRA_TR("Strings", "Unable to add the readme file to the applications menu folder.")},
        {240, ZULTRA_TR("Strings", "The help pages cannot be found in %s.")},
        {250, ZULTRA_TR("Strings", "No chord is selected in the %s settings.")},
        {251, ZULTRA_TR("Strings",
                        "The SoundFont %s cannot be used: it is missing, not a SoundFont, or makes "
                        "no sound. %s "
                        "is used instead.")},
        // The sound you choose: SoundFont and instruments.
        {300, ZULTRA_TR("Strings", "Playing now: %s (%s)")},
        {301, ZULTRA_TR("Strings", "%s takes over when the next drill starts.")},
        {302, ZULTRA_TR("Strings",
                        "The built-in synthesizer is not the MIDI Out port now; the choice is used "
                        "when it is.")},
        {303, ZULTRA_TR("Strings", "%s, %s")},
        {304, ZULTRA_TR("Strings", "%s MB")},
        {305, ZULTRA_TR("Strings", "SoundFonts (*.sf2 *.sf3)")},
        {306, "*.sf2 *.sf3"},
        {307, ZULTRA_TR("Strings", "Choose a SoundFont")},
        {308, ZULTRA_TR("Strings", "The SoundFont %s cannot be used; still playing %s.")},
        {309, ZULTRA_TR("Strings", "No licence line in the font.")},
        {310,
         ZULTRA_TR("Strings", "No General MIDI SoundFont was found; choose one with Other File.")},
        {311, ZULTRA_TR("Strings", "%s (%s)")},
        // The Debian package: the running copy's hand-over.
        {330, ZULTRA_TR("Strings", "Zultra is already running but does not answer.")},
        // The practice history and its Progress window.
        {350, ZULTRA_TR("Strings", "unison")},
        {351, ZULTRA_TR("Strings", "minor second")},
        {352, ZULTRA_TR("Strings", "major second")},
        {353, ZULTRA_TR("Strings", "minor third")},
        {354, ZULTRA_TR("Strings", "major third")},
        {355, ZULTRA_TR("Strings", "perfect fourth")},
        {356, ZULTRA_TR("Strings", "tritone")},
        {357, ZULTRA_TR("Strings", "perfect fifth")},
        {358, ZULTRA_TR("Strings", "minor sixth")},
        {359, ZULTRA_TR("Strings", "major sixth")},
        {360, ZULTRA_TR("Strings", "minor seventh")},
        {361, ZULTRA_TR("Strings", "major seventh")},
        {362, ZULTRA_TR("Strings", "octave")},
        {363, ZULTRA_TR("Strings", "%s up")},
        {364, ZULTRA_TR("Strings", "%s down")},
        {365, ZULTRA_TR("Strings", "%s plus an octave")},
        {366, ZULTRA_TR("Strings", "two octaves")},
        {367, ZULTRA_TR("Strings", "major")},
        {368, ZULTRA_TR("Strings", "minor")},
        {369, ZULTRA_TR("Strings", "diminished")},
        {370, ZULTRA_TR("Strings", "augmented")},
        {371, ZULTRA_TR("Strings", "dominant seventh")},
        {372, ZULTRA_TR("Strings", "major seventh")},
        {373, ZULTRA_TR("Strings", "minor seventh")},
        {374, ZULTRA_TR("Strings", "half-diminished seventh")},
        {375, ZULTRA_TR("Strings", "diminished seventh")},
        {376, ZULTRA_TR("Strings", "root position")},
        {377, ZULTRA_TR("Strings", "first inversion")},
        {378, ZULTRA_TR("Strings", "second inversion")},
        {379, ZULTRA_TR("Strings", "third inversion")},
        {380, ZULTRA_TR("Strings", "%s, %s")},
        {381,
         ZULTRA_TR("Strings",
                   "%s-note melodies\ta note %s semitones off\ta key %s semitones above the root")},
        {382,
         ZULTRA_TR("Strings",
                   "Export Practice History\tCSV Files (*.csv)\t*.csv\tcsv\tPractice Histories "
                   "(*.sqlite)\tScore Logs (*.ZUS)")},
        {383, ZULTRA_TR("Strings", "The practice history cannot be kept: %s")},
        {384, ZULTRA_TR("Strings", "%s cannot be created or written.")},
        {385, ZULTRA_TR("Strings", "%s is not a practice history file.")},
        {386, ZULTRA_TR("Strings", "%s is damaged.")},
        {387, ZULTRA_TR("Strings", "%s is in use by another program.")},
        {388, ZULTRA_TR("Strings", "%s was written by a newer version of Zultra.")},
        {389, ZULTRA_TR("Strings", "%s cannot be opened.")},
        {390, ZULTRA_TR("Strings", "%s could not be written.")},
        {391, ZULTRA_TR("Strings", "%s answers")},
        {392, ZULTRA_TR("Strings", "1 answer")},
        {393, ZULTRA_TR("Strings", "Delete the whole practice history? This cannot be undone.")},
        {394, ZULTRA_TR("Strings", "Zultra - Progress")},
        {395, ZULTRA_TR("Strings", "Zultra - Compare")},
        {396, ZULTRA_TR("Strings", "Right at the first try\tScore\tScore log")},
        {397,
         ZULTRA_TR(
             "Strings",
             "7 days\t30 days\t90 days\tEverything\tAdd Score Log...\tCompare...\tAdd Learner...")},
        {398,
         ZULTRA_TR("Strings", "Item\tAsked\tRight first\tHeard as\tNo answers in this period.")},
        {399, ZULTRA_TR("Strings",
                        "Learner\tThis week\tMel.\tHarm.\tMelody\tCh. 3\tCh. 4\tWeakest item")},
        // Chosen intervals and hearing the answer.
        {400,
         ZULTRA_TR(
             "Strings",
             "None of the intervals chosen for %s fits its range: choose others in its settings.")},
        {401, ZULTRA_TR("Strings", "You answered %s; it was %s.")},
        {402, ZULTRA_TR("Strings", "a unison")},
        {403, ZULTRA_TR("Strings", "a minor second")},
        {404, ZULTRA_TR("Strings", "a major second")},
        {405, ZULTRA_TR("Strings", "a minor third")},
        {406, ZULTRA_TR("Strings", "a major third")},
        {407, ZULTRA_TR("Strings", "a perfect fourth")},
        {408, ZULTRA_TR("Strings", "a tritone")},
        {409, ZULTRA_TR("Strings", "a perfect fifth")},
        {410, ZULTRA_TR("Strings", "a minor sixth")},
        {411, ZULTRA_TR("Strings", "a major sixth")},
        {412, ZULTRA_TR("Strings", "a minor seventh")},
        {413, ZULTRA_TR("Strings", "a major seventh")},
        {414, ZULTRA_TR("Strings", "an octave")},
        {415, ZULTRA_TR("Strings", "a minor ninth")},
        {416, ZULTRA_TR("Strings", "a major ninth")},
        {417, ZULTRA_TR("Strings", "a minor tenth")},
        {418, ZULTRA_TR("Strings", "a major tenth")},
        {419, ZULTRA_TR("Strings", "a perfect eleventh")},
        {420, ZULTRA_TR("Strings", "an augmented eleventh")},
        {421, ZULTRA_TR("Strings", "a perfect twelfth")},
        {422, ZULTRA_TR("Strings", "a minor thirteenth")},
        {423, ZULTRA_TR("Strings", "a major thirteenth")},
        {424, ZULTRA_TR("Strings", "a minor fourteenth")},
        {425, ZULTRA_TR("Strings", "a major fourteenth")},
        {426, ZULTRA_TR("Strings", "a double octave")},
        // reliability: ports whose JACK server went away
        {430, ZULTRA_TR("Strings",
                        "The MIDI Out port %s went away. Zultra opens it again when it is back.")},
        {431, ZULTRA_TR("Strings",
                        "The MIDI In port %s went away. Zultra opens it again when it is back.")},
        {432, ZULTRA_TR("Strings", "%s (gone)")},
        // language: notices the user may turn off
        {460, ZULTRA_TR("Strings", "Do not show this again")},
        {470, ZULTRA_TR("Strings", "Some drill files were skipped:")},
        {471, ZULTRA_TR("Strings", "%s Settings...")},
        {472, ZULTRA_TR("Strings", "Wrong answer, retry?")},
        {473, ZULTRA_TR("Strings", "Zultra - %s Settings")},
        {474, ZULTRA_TR("Strings", "Vary the instrument")},
        {475, ZULTRA_TR("Strings",
                        "None of the items chosen for %s can be asked: choose others in its "
                        "settings.")},
        // reliability: a score log that another copy is writing to
        {480, ZULTRA_TR("Strings", "%s is in use by another Zultra.")},
        {540, ZULTRA_TR("QuickSizes", "unison")},
        {541, ZULTRA_TR("QuickSizes", "min 2nd")},
        {542, ZULTRA_TR("QuickSizes", "maj 2nd")},
        {543, ZULTRA_TR("QuickSizes", "min 3rd")},
        {544, ZULTRA_TR("QuickSizes", "maj 3rd")},
        {545, ZULTRA_TR("QuickSizes", "perf 4th")},
        {546, ZULTRA_TR("QuickSizes", "tritone")},
        {547, ZULTRA_TR("QuickSizes", "perf 5th")},
        {548, ZULTRA_TR("QuickSizes", "min 6th")},
        {549, ZULTRA_TR("QuickSizes", "maj 6th")},
        {550, ZULTRA_TR("QuickSizes", "min 7th")},
        {551, ZULTRA_TR("QuickSizes", "maj 7th")},
        {552, ZULTRA_TR("QuickSizes", "octave")},
        {553, ZULTRA_TR("QuickSizes", "min 9th")},
        {554, ZULTRA_TR("QuickSizes", "maj 9th")},
        {555, ZULTRA_TR("QuickSizes", "min 10th")},
        {556, ZULTRA_TR("QuickSizes", "maj 10th")},
        {557, ZULTRA_TR("QuickSizes", "perf 11th")},
        {558, ZULTRA_TR("QuickSizes", "aug 11th")},
        {559, ZULTRA_TR("QuickSizes", "perf 12th")},
        {560, ZULTRA_TR("QuickSizes", "min 13th")},
        {561, ZULTRA_TR("QuickSizes", "maj 13th")},
        {562, ZULTRA_TR("QuickSizes", "min 14th")},
        {563, ZULTRA_TR("QuickSizes", "maj 14th")},
        {564, ZULTRA_TR("QuickSizes", "2 octaves")},
        {570, ZULTRA_TR("Strings", "Right: %s.")},
        {571, ZULTRA_TR("Strings", "Right.")},
        {572, ZULTRA_TR("Strings", "Wrong: you answered %s, it was %s. Space to try again.")},
        {573, ZULTRA_TR("Strings", "Wrong. Space to try again.")},
        {580, ZULTRA_TR("Strings", "&Live Scores Page (%s)")},
        {581, ZULTRA_TR("Strings", "&Live Scores Page (off)")},
        {582, ZULTRA_TR("Strings", "No web browser could be opened. The live scores are at %s.")},
        // The Progress chart's dates, in the order the language writes them.
        {583, ZULTRA_TR("Strings", "MM-DD")},
        {640, ZULTRA_TR("Strings", "your answer")},
        {641, ZULTRA_TR("Strings", "Staff: %s")},
        {642, ZULTRA_TR("Strings", "Staff: %s; your answer: %s")},
        {643, ZULTRA_TR("Strings", "Staff: empty")},
        {670, ZULTRA_TR("Strings", "Time is up: %s notes read in %s min, %s notes per minute.")},
        {671, ZULTRA_TR("Strings", "Clef")},
        {672, ZULTRA_TR("Strings", "Treble")},
        {673, ZULTRA_TR("Strings", "Bass")},
        {674, ZULTRA_TR("Strings", "Both clefs")},
        {675, ZULTRA_TR("Strings", "Lowest note:")},
        {676, ZULTRA_TR("Strings", "Highest note:")},
        {677, ZULTRA_TR("Strings", "Accidentals")},
        {678, ZULTRA_TR("Strings", "Key signatures")},
        {679, ZULTRA_TR("Strings", "Timed (minutes, 0 untimed):")},
        {680, ZULTRA_TR("Strings",
                        "The lowest and the highest note must be notes of the piano, "
                        "from F3 to F5, like C4 or F#4, the lowest first; a timed "
                        "session lasts 0 to 60 minutes.")},
        {681, ZULTRA_TR("Strings", "Notes per minute: %s in the last session, %s at best")},
        // Answers sung or played: how far off a note was.
        {700, ZULTRA_TR("Strings", "a little flat")},
        {701, ZULTRA_TR("Strings", "a little sharp")},
        {702, ZULTRA_TR("Strings", "a quarter-tone flat")},
        {703, ZULTRA_TR("Strings", "a quarter-tone sharp")},
        {704, ZULTRA_TR("Strings", "a semitone flat")},
        {705, ZULTRA_TR("Strings", "a semitone sharp")},
        {706, ZULTRA_TR("Strings", "three quarter-tones flat")},
        {707, ZULTRA_TR("Strings", "three quarter-tones sharp")},
        {708, ZULTRA_TR("Strings", "a whole tone flat")},
        {709, ZULTRA_TR("Strings", "a whole tone sharp")},
        {710, ZULTRA_TR("Strings", "%s semitones flat")},
        {711, ZULTRA_TR("Strings", "%s semitones sharp")},
        {712, ZULTRA_TR("Strings", "an octave low")},
        {713, ZULTRA_TR("Strings", "an octave high")},
        {714, ZULTRA_TR("Strings", "%s octaves low")},
        {715, ZULTRA_TR("Strings", "%s octaves high")},
        {716, ZULTRA_TR("Strings", "You were %s.")},
        {717, ZULTRA_TR("Strings", "Listening")},
        {718, ZULTRA_TR("Strings", "No microphone or other audio input was found.")},
        {719, ZULTRA_TR("Strings", "The system refused the audio input (%s).")},
        {720, ZULTRA_TR("Strings", "The audio input could not be opened (%s).")},
        {721, ZULTRA_TR("Strings",
                        "The audio input \"%s\" went away. The drills take answers by "
                        "clicks until it is back.")},
        {722, ZULTRA_TR("Strings", "The system's default input")},
        {723, ZULTRA_TR("Strings", "Nothing heard")},
        {724, ZULTRA_TR("Strings", "Zultra hears %s.")},
        {725, ZULTRA_TR("Strings", "the system's default input")},
        // Today's review and the daily goal.
        {740, ZULTRA_TR("Strings", "Today's &Review")},
        {741, ZULTRA_TR("Strings",
                        "Nothing needs review today: every item you have practised was right at "
                        "the first try in the last two weeks and was asked in the last three "
                        "days.")},
        {742, ZULTRA_TR("Strings",
                        "Today's review is made from the practice history, which is not kept. "
                        "Turn it on in Settings, Practice History.")},
        {743, ZULTRA_TR("Strings", "Today's review is done: %s questions.")},
        {744, ZULTRA_TR("Strings", "Daily goal: %s of %s minutes today.")},
        {745, ZULTRA_TR("Strings", "Daily goal: %s of %s answers today.")},
        {746, ZULTRA_TR("Strings", "Daily goal met: %s of %s minutes today.")},
        {747, ZULTRA_TR("Strings", "Daily goal met: %s of %s answers today.")},
        {748, ZULTRA_TR("Strings", "Streak: 1 day.")},
        {749, ZULTRA_TR("Strings", "Streak: %s days.")},
        {750, ZULTRA_TR("Strings", "The daily goal is a number from 1 to 999.")},
        // The course.
        {770, ZULTRA_TR("Strings", "Course")},
        {771, ZULTRA_TR("Strings", "&Course...")},
        {772, ZULTRA_TR("Strings", "Continue")},
        {773, ZULTRA_TR("Strings", "Start")},
        {774, ZULTRA_TR("Strings", "passed (%s %%)")},
        {775, ZULTRA_TR("Strings", "open: %s of %s answers, %s %% right at the first try")},
        {776, ZULTRA_TR("Strings", "open")},
        {777, ZULTRA_TR("Strings", "locked")},
        {778, ZULTRA_TR("Strings", "Next: %s")},
        {779, ZULTRA_TR("Strings", "Every lesson of this course is passed.")},
        {780, ZULTRA_TR("Strings", "assigned")},
        {781, ZULTRA_TR("Strings", "assigned, due %s")},
        {782, ZULTRA_TR("Strings", "Some course files were skipped:")},
        {783, ZULTRA_TR("Strings", "Listen: %s (%s of 3)")},
        {784, ZULTRA_TR("Strings", "This lesson is locked: pass the lesson before it first.")},
        // The class folder.
        {800, ZULTRA_TR("Strings",
                        "Open any file in the class folder, or type a name there\tPractice "
                        "histories (*.sqlite)\t*.sqlite\tAll files (*)")},
        {801, ZULTRA_TR("Strings",
                        "Set the class folder and your name first: Settings > Class Folder...")},
        {802, ZULTRA_TR("Strings", "Your practice history was published as %s.")},
        {803, ZULTRA_TR("Strings",
                        "Your practice history could not be published: the folder %s cannot be "
                        "written, or its disk is full. Your practice history itself is kept as it "
                        "was.")},
        {804, ZULTRA_TR("Strings",
                        "Your practice history could not be published as %s. Your practice "
                        "history itself is kept as it was.")},
        {805, ZULTRA_TR("Strings",
                        "There is no practice history to publish: it is turned off (Settings > "
                        "Practice History...).")},
        {806, ZULTRA_TR("Strings", "Some files of the class folder were skipped:")},
        {807, ZULTRA_TR("Strings",
                        "Your history will be published as %s: characters that a file name "
                        "cannot hold were replaced with _, and dots or blanks at the start or "
                        "the end left out.")},
        {808, ZULTRA_TR("Strings", "Export Gradebook\tCSV Files (*.csv)\t*.csv\tcsv")},
        {809, ZULTRA_TR("Strings", "The class folder %s holds no learner's history yet.")},
        {810, ZULTRA_TR("Strings",
                        "\"%s\" cannot be a name in the class: type one with letters or digits.")},
    };
}

// The single access point to the rows. Everything below goes through it, so that pointers and
// positions taken by one function refer to the same vector as those taken by another; loadString
// relies on this when it subtracts data() from a found row.
const std::vector<Entry>& entries() {
    // A function-local static is built the first time control gets here, so a lookup made while
    // other files' globals are still being initialised finds a complete table. Being const, the
    // vector never grows or moves, which is what keeps pointers to its rows and references to
    // their texts valid.
    static const std::vector<Entry> table = buildTable();
    return table;
}

// Finds the row for an id by halving the sorted table, and returns null when there is none, so
// each caller has to test the result before using it. The pointer leads into the shared table: it
// must not be deleted, and its distance from the first row is the row's position.
const Entry* findEntry(int id) {
    const auto& table = entries();
    // lower_bound gives the first row whose id is not less than the wanted one, which may be a
    // different id. The comparison takes a row on the left and a bare number on the right, the
    // order in which lower_bound passes them, so no dummy Entry has to be made for the search.
    auto it = std::lower_bound(table.begin(), table.end(), id,
                               [](const Entry& entry, int key) { return entry.id < key; });
    // Both tests are needed. Asking for 77, which has no row, stops at row 78, and the id
    // comparison rejects it; asking for 900 runs past the last row, 810, and gives end(). The end
    // test has to come first, because end() must not be dereferenced.
    return it == table.end() || it->id != id ? nullptr : &*it;
}

}  // namespace

// Gives a plain view of the table without exposing Entry, which is private to this file. The texts
// are the source wording whatever the current language, and the context is left out; a caller that
// needs to know which texts are translated asks isUserText with the id.
const std::vector<std::pair<int, std::string>>& stringTable() {
    // The lambda runs once, on the first call, and its result is kept, so later calls return the
    // same vector and references into it stay valid. A change of language needs no rebuild, since
    // nothing translated is stored here.
    static const std::vector<std::pair<int, std::string>> table = [] {
        std::vector<std::pair<int, std::string>> pairs;
        // Walking the rows front to back carries their id order over to the pairs, so no sort is
        // needed here.
        for (const Entry& entry : entries())
            pairs.emplace_back(entry.id, entry.text);
        return pairs;
    }();
    return table;
}

// Answers from the row's context, not from the wording. Two rows may read alike and differ here:
// row 32, "Notes", is a name and gives false, while row 64, also "Notes", is marked and gives
// true.
bool isUserText(int id) {
    const Entry* entry = findEntry(id);
    // The null test on entry has to stay in front, as it guards the member access. An unknown id
    // therefore gives false, the same answer as a name; this function can't be used to find out
    // whether an id exists.
    return entry && entry->context;
}

// Works for marked rows too and then gives their untranslated wording: id 3 gives "Volume" in any
// language. Text that is written to a file or compared with one should come from here when it must
// not vary with the language.
const std::string& sourceString(int id) {
    // The function returns a reference, so the fallback for an unknown id has to outlive the call.
    // A static does; a temporary string returned in its place would leave the caller with a
    // dangling reference.
    static const std::string empty;
    const Entry* entry = findEntry(id);
    // A missing row and a row with an empty text would look the same to the caller, as no error is
    // raised for an unknown id.
    return entry ? entry->text : empty;
}

// Sorts a request into three cases: no row, a name, or a marked text. Only the last touches the
// translation list, and it may refill the whole list first. The reference stays good for the rest
// of the run, but the words behind it can change with the language, and a pointer taken from
// c_str() may stop being valid once a refill assigns the string. Code that needs the wording of
// one moment has to copy the string.
const std::string& loadString(int id) {
    static const std::string empty;
    const Entry* entry = findEntry(id);
    // Has to come before the context test below, which reads through the pointer.
    if (!entry)
        return empty;
    // Names leave here with the table's own string, so a profile key such as row 21, "MIDI
    // Velocity", is the same in every language. This early return also matters to the list below:
    // slots of unmarked rows are never filled, and without it a name would come back as an empty
    // string.
    if (!entry->context)
        return entry->text;
    // One translation per entry, made again when the language changes; the strings stay where
    // they are, so that a reference taken earlier reads the current language.
    static std::vector<std::string> inLanguage(entries().size());
    // Starting one step off the current generation makes the comparison below fail on the very
    // first pass, so the list is filled before anything is read from it. Starting at the current
    // generation would leave every slot empty until the language changed.
    static unsigned madeFor = platform::translationGeneration() + 1;
    // The check is made on request: a language change does nothing here until the next call for a
    // marked text, and that call brings the whole list up to date. A reference taken earlier shows
    // the old wording until then. While the generation stays the same, a call costs one search and
    // this comparison.
    if (madeFor != platform::translationGeneration()) {
        madeFor = platform::translationGeneration();
        // All marked rows are redone, not just the one asked for, because a single generation
        // number stands for the whole list; redoing one row would leave the others in the old
        // language while madeFor called them current. The translation always starts from the
        // source text in the table, never from the previous language's wording. Assigning into the
        // existing slots, rather than clearing and refilling the vector, keeps earlier references
        // valid.
        for (std::size_t i = 0; i < entries().size(); ++i)
            if (entries()[i].context)
                inLanguage[i] =
                    platform::translate(entries()[i].context, entries()[i].text.c_str());
    }
    // The row's position, not its id, picks the slot, since the list has one slot per row. The two
    // differ after the first gap: with 77 unused, id 78 sits at position 77. The subtraction is
    // valid only because findEntry returns a pointer into this same vector.
    return inLanguage[static_cast<std::size_t>(entry - entries().data())];
}

}  // namespace resources
