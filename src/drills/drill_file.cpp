// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill-file reader. Teachers write these files by hand, so every fault is named with its
// line and what is allowed there, and a key the format does not know is a fault: a typo must
// never leave a setting at its default without a word.
#include "drills/drill_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "drills/drill_file_parts.h"
#include "drills/key_spelling.h"
#include "drills/patterns.h"
#include "drills/voicing.h"
#include "platform/structured_text.h"

namespace drills {

using namespace file_parts;
using platform::TextEntry;
using platform::TextValue;

namespace {

// As wide as the piano itself: kHighestKey - kLowestKey is 77 - 53 = 24. An item of this span
// therefore fits on it from one root, 53.
constexpr int kWidestSpan = 24;
constexpr int kMaxItems = 24;
constexpr std::size_t kMaxNameLength = 60;   // a drill's name and group, in characters
constexpr std::size_t kMaxLabelLength = 40;  // an item's label
constexpr std::size_t kMaxQuickLength = 16;  // a quick answer button's text

// Where a key is, as a teacher reads the file.
std::string placeOf(const std::string& section) {
    return section.empty() ? "at the top of the file" : "in " + section;
}

}  // namespace

namespace file_parts {

// Joins names with a comma and a space for the "allowed" part of a fault. An empty list gives an
// empty text.
std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Leaves the reader at once by throwing, so the first fault found is the one reported. Being
// [[noreturn]], it lets callers use what they have just checked without an else, and lets choice
// end without a return.
[[noreturn]] void fail(int line, std::string reason) {
    throw Fault{line, std::move(reason)};
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Goes through the table in its own order and stops at the first unknown key. Callers run it
// before they look for required keys, so a misspelt "lable" is reported as unknown on its own line
// and not as a missing label.
void allowOnly(const TextValue& table, const std::vector<std::string>& allowed,
               const std::string& section) {
    for (const TextEntry& e : table.entries)
        if (std::find(allowed.begin(), allowed.end(), e.key) == allowed.end())
            fail(e.line, "unknown key " + quoted(e.key) + " " + placeOf(section) +
                             " (allowed: " + listed(allowed) + ")");
}

// The pointer returned points into `table`, so it holds only while the parsed tree lives. Null
// means the key is absent, and each caller decides whether that is a fault or leaves a default.
const TextEntry* entry(const TextValue& table, const std::string& key) {
    for (const TextEntry& e : table.entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

// `name` is passed apart from e.key because a nested key is short: for label.en the entry's key is
// just "en", while the fault should show the whole "label.en".
std::string text(const TextEntry& e, const std::string& name) {
    if (e.value.kind != TextValue::Kind::Text)
        fail(e.line, quoted(name) + " must be a text in quotes, like " + name + " = \"...\"");
    return e.value.text;
}

// `unit` is appended straight after the highest number, so it must bring its own leading space, or
// be empty.
int integer(const TextEntry& e, int lowest, int highest, const std::string& unit) {
    const std::string range = std::to_string(lowest) + " to " + std::to_string(highest) + unit;
    if (e.value.kind != TextValue::Kind::Integer)
        fail(e.line, quoted(e.key) + " must be a whole number, " + range);
    // The range is checked on the value as parsed, before the cast to int, so a number too large
    // for int is refused here and not cut down to one that seems valid.
    if (e.value.integer < lowest || e.value.integer > highest)
        fail(e.line,
             quoted(e.key) + " is " + std::to_string(e.value.integer) + "; it must be " + range);
    return static_cast<int>(e.value.integer);
}

bool boolean(const TextEntry& e) {
    if (e.value.kind != TextValue::Kind::Boolean)
        fail(e.line, quoted(e.key) + " must be true or false");
    return e.value.boolean;
}

// One of the words a key allows, as its index.
int choice(const TextEntry& e, const std::string& what, const std::vector<std::string>& words) {
    // The match is exact, so "Major" does not match "major". The index returned follows the order
    // of `words`, which callers rely on when they turn it into an enum value or look the word up
    // again.
    const std::string value = text(e, e.key);
    for (std::size_t i = 0; i < words.size(); ++i)
        if (value == words[i])
            return static_cast<int>(i);
    fail(e.line, "unknown " + what + " " + quoted(value) + " (allowed: " + listed(words) + ")");
}

}  // namespace file_parts

namespace {

// Counts UTF-8 characters, not bytes, by skipping continuation bytes (those of the form 10xxxxxx).
// "é" is the bytes C3 A9: C3 counts, A9 does not, so it is one character and French texts get the
// same length limit as English ones.
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

}  // namespace

namespace file_parts {

// A text in each language: name.en = "...", name.fr = "...".
// English is required unless the text is only a shorter form of another (the quick answers).
Texts texts(const TextEntry& e, const std::string& prefix, std::size_t maxLength,
            bool englishRequired) {
    // With no prefix the entry's own key is the name, as for "label"; a prefix puts the section in
    // front of it, so that the fault shows the path the teacher wrote.
    const std::string name = prefix.empty() ? e.key : prefix + "." + e.key;
    if (e.value.kind != TextValue::Kind::Table)
        fail(e.line, "write " + quoted(name) + " per language: " + name + ".en = \"...\" and " +
                         name + ".fr = \"...\"");
    // Language keys are all checked before any text is read, so an unknown language is reported
    // first even when a text above it is empty or too long.
    for (const TextEntry& language : e.value.entries)
        if (language.key != "en" && language.key != "fr")
            fail(language.line,
                 "unknown language " + quoted(language.key) + " in " + name + " (allowed: en, fr)");
    Texts out;
    for (const TextEntry& language : e.value.entries) {
        const std::string full = name + "." + language.key;
        std::string value = text(language, full);
        if (value.empty())
            fail(language.line, quoted(full) + " is empty");
        // The cast matters where char is signed: the bytes of "é" would be negative, compare below
        // 0x20 and be refused as control characters.
        for (char c : value)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                fail(language.line, quoted(full) + " must be one line of text");
        if (characters(value) > maxLength)
            fail(language.line, quoted(full) + " is " + std::to_string(characters(value)) +
                                    " characters long; at most " + std::to_string(maxLength));
        (language.key == "en" ? out.en : out.fr) = std::move(value);
    }
    // When English is not required, out.en may come back empty with only French given, or both may
    // be empty. quickText copes with this by falling back to the label.
    if (out.en.empty() && englishRequired)
        fail(e.line, quoted(name + ".en") + " is missing: every text is given in English");
    return out;
}

// Compares with explicit ranges, so the answer does not depend on the locale, and accented or
// upper-case letters are refused. An empty key is refused too.
bool isKey(const std::string& key) {
    if (key.empty())
        return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

}  // namespace file_parts

namespace {

// `fewest`: the read engine asks single notes too; the others need two to name.
std::vector<int> notesOf(const TextEntry& e, const std::string& item, std::size_t fewest) {
    if (e.value.kind != TextValue::Kind::List)
        fail(e.line, "\"notes\" must be a list of semitones above the root, like [0, 4, 7]");
    // The checks below go note by note and together leave a list that starts at 0, rises strictly
    // and ends at its widest note. widestSpan relies on that when it takes the last note as the
    // span.
    std::vector<int> notes;
    for (const TextValue& n : e.value.items) {
        if (n.kind != TextValue::Kind::Integer)
            fail(n.line, "\"notes\" of item " + quoted(item) +
                             " must be whole numbers of semitones, like [0, 4, 7]");
        if (notes.empty() && n.integer != 0)
            fail(n.line, "\"notes\" of item " + quoted(item) + " must start at 0, the root");
        // "Not above the last" also catches repeats and negative numbers: [0, 4, 4] stops at the
        // second 4 with "4 after 4", and [0, -3] stops at -3.
        if (!notes.empty() && n.integer <= notes.back())
            fail(n.line, "\"notes\" of item " + quoted(item) + " must rise: " +
                             std::to_string(n.integer) + " after " + std::to_string(notes.back()));
        if (n.integer > kWidestSpan)
            fail(n.line, "\"notes\" of item " + quoted(item) + " span " +
                             std::to_string(n.integer) + " semitones; at most " +
                             std::to_string(kWidestSpan) + " (two octaves)");
        notes.push_back(static_cast<int>(n.integer));
    }
    // An empty list passes through the loop untouched and is caught here, so the calls to back()
    // elsewhere have a note to read.
    if (notes.size() < fewest)
        fail(e.line, "\"notes\" of item " + quoted(item) + " need at least " +
                         (fewest == 1 ? "one note" : "two notes"));
    return notes;
}

// The lines an item's faults point to: its [[item]] heading, and the key that gives its notes,
// degree, chords or numeral. readItem adds one for each item it returns, so lines[i] belongs to
// drill.items[i] and lines.back() to the item just read.
struct ItemLines {
    int item;
    int notes;
};

// A phrase of chords in the key: two to six Roman numerals that the mode knows.
std::vector<std::string> chordsOf(const TextEntry& e, const std::string& item, bool minor) {
    const std::string form =
        "\"chords\" of item " + quoted(item) +
        " must be two to six Roman numerals, like [\"I\", \"IV\", \"V\", \"I\"]";
    // The minimum of two also keeps the kinds of item apart: a phrase of exactly one chord is how
    // readItem marks a numeral, so a one-chord list let through here would be taken for one.
    if (e.value.kind != TextValue::Kind::List || e.value.items.size() < 2 ||
        e.value.items.size() > 6)
        fail(e.line, form);
    std::vector<std::string> chords;
    for (const TextValue& c : e.value.items) {
        if (c.kind != TextValue::Kind::Text)
            fail(c.line, form);
        // No notes back means the numeral was not recognised. The mode is handed over with it, so
        // drill.keyMinor must be settled before the items are read.
        if (chordOfNumeral(c.text, minor ? Mode::Minor : Mode::Major).notes.empty())
            fail(c.line,
                 quoted(c.text) + " is not a Roman numeral (like I, ii, V7, vii°, bVII or Imaj7)");
        chords.push_back(c.text);
    }
    return chords;
}

DrillItem readItem(const TextValue& table, std::vector<ItemLines>& lines, const DrillFile& drill,
                   std::vector<std::string>& phrase) {
    const Engine engine = drill.engine;
    if (engine == Engine::Key)
        allowOnly(table, {"key", "label", "quick", "degree", "chords", "numeral"},
                  "[[item]] of the key engine");
    else
        allowOnly(table, {"key", "label", "quick", "scale", "chord", "notes"}, "[[item]]");
    DrillItem item;
    // The key is read before the rest so that the later faults can name the item by it.
    const TextEntry* key = entry(table, "key");
    if (!key)
        fail(table.line, "[[item]] has no \"key\", its name in the history, like key = \"major\"");
    item.key = text(*key, "key");
    if (!isKey(item.key))
        fail(key->line, "item key " + quoted(item.key) +
                            " may hold only lower-case letters, digits and hyphens");
    const TextEntry* label = entry(table, "label");
    if (!label)
        fail(table.line, "item " + quoted(item.key) + " has no label: label.en = \"...\"");
    item.label = texts(*label, "", kMaxLabelLength);
    if (const TextEntry* quick = entry(table, "quick"))
        item.quick = texts(*quick, "", kMaxQuickLength, false);

    // Each path through this branch returns or fails, so the code after it deals with the name and
    // read engines alone.
    if (engine == Engine::Key) {
        const TextEntry* degree = entry(table, "degree");
        const TextEntry* chords = entry(table, "chords");
        const TextEntry* numeral = entry(table, "numeral");
        // When two or more are given, at least one of them is numeral or chords, so the pointer
        // used for the line cannot be null. For degree with chords the fault is on the chords
        // line.
        if ((degree ? 1 : 0) + (chords ? 1 : 0) + (numeral ? 1 : 0) > 1)
            fail((numeral ? numeral : chords)->line,
                 "item " + quoted(item.key) +
                     " gives two of degree, chords and numeral: use one of them");
        if (numeral) {
            const std::string written = text(*numeral, "numeral");
            if (chordOfNumeral(written, drill.keyMinor ? Mode::Minor : Mode::Major).notes.empty())
                fail(numeral->line, quoted(written) +
                                        " is not a Roman numeral (like I, ii, V7, vii°, bVII or "
                                        "Imaj7)");
            // Kept as a phrase of one chord until the items are all read.
            phrase = {written};
            // A placeholder that keeps the one-note form of this engine's items; the numeral in
            // `phrase` is what is compared and kept.
            item.notes = {0};
            lines.push_back({table.line, numeral->line});
            return item;
        }
        if (chords) {
            phrase = chordsOf(*chords, item.key, drill.keyMinor);
            item.notes = {0};  // the tonic; the chords say what sounds
            lines.push_back({table.line, chords->line});
            return item;
        }
        if (!degree)
            fail(table.line, "item " + quoted(item.key) +
                                 " needs its degree: degree = \"1\" ... \"7\", or \"b2\", \"b3\", "
                                 "\"#4\", \"b6\", \"b7\"");
        const std::string written = text(*degree, "degree");
        // A negative result stands for an unknown degree. The single note is the degree's distance
        // above the tonic, so unlike a list under "notes" it need not be 0.
        const int semitones = semitonesOfDegree(written);
        if (semitones < 0)
            fail(degree->line, "unknown degree " + quoted(written) +
                                   " (allowed: 1, b2, 2, b3, 3, 4, #4, 5, b6, 6, b7, 7)");
        item.notes = {semitones};
        lines.push_back({table.line, degree->line});
        return item;
    }
    const TextEntry* given = nullptr;
    // The ways are tried in this fixed order, not the file's, so the fault falls on the later one
    // of this list: with "notes" written above "scale", it is still the "notes" line that is
    // named.
    for (const char* way : {"scale", "chord", "notes"}) {
        const TextEntry* e = entry(table, way);
        if (e && given)
            fail(e->line, "item " + quoted(item.key) +
                              " gives its notes twice: use one of scale, chord and notes");
        if (e)
            given = e;
    }
    if (!given)
        fail(table.line,
             "item " + quoted(item.key) +
                 " needs its notes: scale = \"...\", chord = \"...\" or notes = [0, ...]");
    if (given->key == "notes") {
        // One note is enough for the read engine, where a single written note can be a question;
        // the name engine needs at least two.
        item.notes = notesOf(*given, item.key, engine == Engine::Read ? 1 : 2);
    } else {
        // The key itself, "scale" or "chord", picks the list of names and also serves as the word
        // in choice's fault. choice fails on an unknown name, so a pattern is asked for only by a
        // name from that list.
        const bool scale = given->key == "scale";
        const std::vector<std::string> known = scale ? scaleNames() : chordNames();
        const int index = choice(*given, given->key, known);
        item.notes = scale ? scalePattern(known[static_cast<std::size_t>(index)])
                           : chordPattern(known[static_cast<std::size_t>(index)]);
    }
    lines.push_back({table.line, given->line});
    return item;
}

// What a key engine's item gives, as its phrase tells: "a degree", "chords" or "a numeral".
const char* itemKind(const std::vector<std::string>& phrase) {
    // The size of the phrase is the only mark of the kind: 0 for a degree, 1 for a numeral, 2 to 6
    // for chords.
    return phrase.empty() ? "a degree" : phrase.size() == 1 ? "a numeral" : "chords";
}

// What the item's button in the quick answer box says in a language.
const std::string& quickText(const DrillItem& item, const std::string& language) {
    // Texts::in falls back to English before the label is tried. An item with quick.en alone shows
    // that text in French too, even if it has a label.fr; one with quick.fr alone shows its label
    // in English.
    return !item.quick.in(language).empty() ? item.quick.in(language) : item.label.in(language);
}

const std::vector<std::string>& phrases(const DrillFile& drill, std::size_t item) {
    // Static, because the function returns a reference that must outlive the call. Drills of
    // degrees or plain notes have no phrases at all, so an index past the end is normal and gives
    // this empty list.
    static const std::vector<std::string> none;
    return item < drill.phrases.size() ? drill.phrases[item] : none;
}

void readItems(const TextEntry& e, DrillFile& drill) {
    // In TOML a heading [item] makes one table and [[item]] a list of tables, so single brackets
    // end up here.
    if (e.value.kind != TextValue::Kind::List)
        fail(e.line, "write each item as a section of its own headed [[item]]");
    std::vector<ItemLines> lines;
    for (const TextValue& table : e.value.items) {
        if (table.kind != TextValue::Kind::Table)
            fail(table.line, "write each item as a section of its own headed [[item]]");
        // Checked before the item is read, so the 25th item is refused at its own heading,
        // whatever it holds.
        if (static_cast<int>(drill.items.size()) == kMaxItems)
            fail(table.line, "a drill has at most " + std::to_string(kMaxItems) + " items");
        std::vector<std::string> phrase;
        DrillItem item = readItem(table, lines, drill, phrase);
        // Each new item is compared with all the earlier ones, so every pair is checked once. The
        // order of the tests decides which fault is reported when several apply.
        for (std::size_t i = 0; i < drill.items.size(); ++i) {
            const DrillItem& other = drill.items[i];
            if (other.key == item.key)
                fail(lines.back().item, "item key " + quoted(item.key) +
                                            " is used twice (first on line " +
                                            std::to_string(lines[i].item) + ")");
            // Must come before the test for equal content. A chords item holds the placeholder
            // note 0, so a later item of degree "1", also 0, would otherwise be reported as having
            // the same degree.
            if (itemKind(phrases(drill, i)) != itemKind(phrase))
                fail(lines.back().notes,
                     "item " + quoted(item.key) + " gives " + itemKind(phrase) + " and item " +
                         quoted(other.key) + " " + itemKind(phrases(drill, i)) +
                         (phrase.size() == 1 || phrases(drill, i).size() == 1
                              ? ": a drill asks degrees, chords or numerals, one of them"
                              : ": a drill asks degrees or chords, not both"));
            // Notes are compared as semitones, however they were written: a chord given by name
            // and the same pattern under "notes" count as equal. Items with a phrase compare its
            // numerals, since their notes are all the placeholder.
            const bool same =
                phrase.empty() ? other.notes == item.notes : phrases(drill, i) == phrase;
            if (same)
                fail(lines.back().notes, "item " + quoted(item.key) + " has the same " +
                                             (drill.engine != Engine::Key ? "notes"
                                              : phrase.empty()            ? "degree"
                                                                          : "chords") +
                                             " as item " + quoted(other.key) +
                                             ": a learner could not tell them apart");
            if (other.label.en == item.label.en)
                fail(lines.back().item, "items " + quoted(other.key) + " and " + quoted(item.key) +
                                            " have the same label");
            // Compares what the buttons show, fallbacks included, so one item's quick text can
            // clash with another's label. French is checked separately because two texts may
            // differ in English and still be the same in French.
            for (const char* language : {"en", "fr"}) {
                const std::string& mine = quickText(item, language);
                if (mine == quickText(other, language))
                    fail(lines.back().item, "items " + quoted(other.key) + " and " +
                                                quoted(item.key) +
                                                " have the same quick answer text " + quoted(mine));
            }
        }
        drill.items.push_back(std::move(item));
        // Keeps phrases[i] in step with items[i]. For the third item the list is sized to 2, then
        // the phrase goes in at index 2. `phrase` is still whole here, as only `item` was moved
        // from.
        if (!phrase.empty()) {
            drill.phrases.resize(drill.items.size() - 1);
            drill.phrases.push_back(std::move(phrase));
        }
    }
    // Items of one numeral each are named chord by chord, not as phrases.
    if (!drill.phrases.empty() && drill.phrases.front().size() == 1) {
        for (const std::vector<std::string>& one : drill.phrases)
            drill.numerals.push_back(one.front());
        drill.phrases.clear();
    }
}

// Takes each item's last note as its highest, which holds because notes are kept lowest first, and
// needs every item to have a note. With no items the answer is 0.
int widestSpan(const DrillFile& drill) {
    int widest = 0;
    for (const DrillItem& item : drill.items)
        widest = std::max(widest, item.notes.back());
    return widest;
}

DrillFile readDrill(const std::string& id, const TextValue& root) {
    if (!isKey(id))
        fail(0, "the file name " + quoted(id) +
                    " may hold only lower-case letters, digits and hyphens before \".drill\"");
    allowOnly(root, {"engine", "name", "group", "play", "options", "item", "key", "read"}, "");
    DrillFile drill;
    drill.id = id;
    const TextEntry* engine = entry(root, "engine");
    if (!engine)
        fail(0, "the file has no engine: engine = \"name\", \"melody\", \"key\" or \"read\"");
    // The words must stay in the order of the Engine enumerators, as the index is cast straight to
    // the enum: "key" is index 2, Engine::Key.
    drill.engine =
        static_cast<Engine>(choice(*engine, "engine", {"name", "melody", "key", "read"}));

    const TextEntry* name = entry(root, "name");
    if (!name)
        fail(0, "the file has no name: name.en = \"...\" (and name.fr = \"...\")");
    drill.name = texts(*name, "", kMaxNameLength);
    if (const TextEntry* group = entry(root, "group"))
        drill.group = texts(*group, "", kMaxNameLength);

    // Kept for the end of the function, where a fault about the roots points to the line in this
    // section.
    const TextEntry* play = entry(root, "play");
    if (play)
        readPlay(*play, drill);
    // The sections are read in this order wherever they stand in the file. This one must come
    // before the items, since keyMinor decides which mode their numerals are checked against.
    if (const TextEntry* key = entry(root, "key"))
        readKey(*key, drill);
    if (const TextEntry* options = entry(root, "options"))
        readOptions(*options, drill);
    if (const TextEntry* read = entry(root, "read"))
        readRead(*read, drill);

    const TextEntry* items = entry(root, "item");
    // This engine draws its own notes, so an "item" key of any form is refused and the checks on
    // items and roots below do not apply.
    if (drill.engine == Engine::Melody) {
        if (items)
            fail(items->line, "the melody engine has no items: remove the [[item]] sections");
        return drill;
    }
    if (items)
        readItems(*items, drill);
    const std::size_t fewestItems = drill.engine == Engine::Read ? 1 : 2;
    if (drill.items.size() < fewestItems)
        fail(items ? items->line : 0,
             std::string(drill.engine == Engine::Key    ? "the key engine"
                         : drill.engine == Engine::Read ? "the read engine"
                                                        : "the name engine") +
                 (fewestItems == 1 ? " needs an [[item]] section; the file has "
                                   : " needs at least two [[item]] sections; the file has ") +
                 std::to_string(drill.items.size()));

    // The key engine's notes are placed by its key, on the piano whatever the key; the read
    // engine places each item within its range, or leaves it out when it does not fit.
    if (drill.engine == Engine::Key || drill.engine == Engine::Read)
        return drill;
    // The highest root leaves room above it for the widest item, so that every note is on the
    // piano.
    const int widest = widestSpan(drill);
    // A root set too high is lowered without a fault. With the default highest root 65, a span of
    // 12 reaches 77 and nothing changes; a span of 14 would reach 79, so the highest root becomes
    // 77 - 14 = 63.
    if (drill.highestRoot + widest > kHighestKey) {
        drill.highestRoot = kHighestKey - widest;
        // Lowering can leave no root at all: a span of 24 brings the highest root down to 53, so a
        // lowest root of 55 fails. The fault points to "roots" if the file gives it, and otherwise
        // to the file as a whole.
        if (drill.highestRoot < drill.lowestRoot) {
            const TextEntry* roots = play ? entry(play->value, "roots") : nullptr;
            fail(roots ? roots->line : 0,
                 "the widest item spans " + std::to_string(widest) +
                     " semitones, so no root may be above " + nameOfMidiNote(drill.highestRoot) +
                     " and the lowest root " + nameOfMidiNote(drill.lowestRoot) + " is too high");
        }
    }
    return drill;
}

}  // namespace

// Turns both sources of faults, the TOML parser and the Fault thrown by the checks, into one
// DrillFault, so a faulty file comes back as a result and not as an exception.
DrillReadResult readDrillText(const std::string& id, const std::string& text) {
    DrillReadResult result;
    const platform::StructuredTextResult parsed = platform::parseStructuredText(text);
    if (!parsed.ok) {
        result.fault = DrillFault{parsed.faultLine, parsed.fault};
        return result;
    }
    try {
        // If readDrill throws, neither this assignment nor the next line takes effect: `ok` stays
        // false and `drill` keeps its defaults, so a half-read drill is not handed out.
        result.drill = readDrill(id, parsed.root);
        result.ok = true;
    } catch (const Fault& fault) {
        result.fault = DrillFault{fault.line, fault.reason};
    }
    return result;
}

}  // namespace drills
