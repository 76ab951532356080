// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table of drills as a table: every row has its id, names in both languages, a live topic
// and a ZULTRA.INI section that no language changes.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "drills/drill_table.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_translation.h"
#include "platform/translation.h"
#include "resources/resources.h"
#include "resources/strings.h"

namespace {

// The French catalogue's texts of the string table, as the translators wrote them.
std::map<std::string, std::string> frenchStrings() {
    std::ifstream in(ZULTRA_SOURCE_DIR "/translations/zultra_fr.ts");
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    // Returns the text between the next open and close tags from at onwards and moves at behind
    // the close tag. For "<source>Hi</source>" at 0, start is 0 and end is 10, so two characters
    // are taken from position 8 and at becomes 19.
    auto between = [&](const std::string& open, const std::string& close, std::size_t& at) {
        const std::size_t start = text.find(open, at);
        // A missing open tag makes end npos too, so the one test below covers both tags. At is
        // then npos as well, which ends the caller's loop.
        const std::size_t end = start == std::string::npos ? start : text.find(close, start);
        if (end == std::string::npos) {
            at = std::string::npos;
            return std::string();
        }
        at = end + close.size();
        return text.substr(start + open.size(), end - start - open.size());
    };
    std::map<std::string, std::string> out;
    // Only the context named Strings is read, as other contexts in the catalogue may have the same
    // source texts with other translations. Without that context both positions are npos and the
    // map stays empty.
    std::size_t at = text.find("<name>Strings</name>");
    const std::size_t end = text.find("</context>", at);
    while (at < end) {
        const std::string source = between("<source>", "</source>", at);
        const std::string translation = between("<translation>", "</translation>", at);
        // After the last message of the context, at still lies before its end, so one more round
        // runs and finds a pair of a later context or none. This test drops that pair.
        if (at <= end)
            out[source] = translation;
    }
    return out;
}

// Builds a drill directly, without the reader. The group is the same for every drill made here, so
// among them only the English name decides the order in the table.
drills::DrillFile fileDrill(const std::string& id, const std::string& en, const std::string& fr) {
    drills::DrillFile file;
    file.id = id;
    file.name = {en, fr};
    file.group = {"Scales", "Gammes"};
    file.items = {{"a", {"A", ""}, {}, {0, 2}}, {"b", {"B", ""}, {}, {0, 3}}};
    return file;
}

class DrillTable : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::sim::reset();
        drills::resetDrills();
    }
    void TearDown() override {
        // The catalogue is a local of the test and is gone by now, so the backend must not keep
        // pointing to it.
        platform::installTranslationBackend(nullptr);
        drills::resetDrills();
    }
};

TEST_F(DrillTable, EveryDrillHasItsIdNamesTopicAndSectionInBothLanguages) {
    // Added in the reverse of their expected order: "More Chords" sorts before "Scales and Modes",
    // so the check after the loop shows that the table sorts and does not just append.
    ASSERT_TRUE(
        drills::addDrill(fileDrill("scales-and-modes", "Scales and Modes", "Gammes et modes")));
    ASSERT_TRUE(drills::addDrill(fileDrill("more-chords", "More Chords", "Autres accords")));
    // An id that is already there is refused even with other names, and the count below shows that
    // the refused drill left no row.
    EXPECT_FALSE(drills::addDrill(fileDrill("more-chords", "Again", "Encore")));
    ASSERT_EQ(drills::drillCount(), drills::kClassicDrillCount + 2);

    // English first, as the table is made.
    std::map<int, std::string> english, sections, topics;
    std::set<std::string> ids;
    for (int i = 0; i < drills::drillCount(); ++i) {
        const drills::Drill& d = drills::drillAt(i);
        SCOPED_TRACE(d.id);
        EXPECT_TRUE(ids.insert(d.id).second) << "id twice";
        // Looking up the id must lead back to the same row, so index and id stand for each other.
        EXPECT_EQ(drills::drillIndex(d.id), i);
        EXPECT_EQ(drills::isClassic(i), i < drills::kClassicDrillCount);
        english[i] = drills::drillName(i);
        EXPECT_FALSE(english[i].empty());
        EXPECT_FALSE(drills::drillShortName(i).empty());
        EXPECT_FALSE(d.liveTopic.empty());
        // The cast is needed because isupper and isdigit are undefined for a negative char, which
        // a byte outside ASCII can be.
        for (char c : d.liveTopic)
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) ||
                        std::isdigit(static_cast<unsigned char>(c)) || c == '-')
                << d.liveTopic;
        EXPECT_FALSE(d.section.empty());
        // Copies of the English state, kept for comparison once the French catalogue is installed.
        sections[i] = d.section;
        topics[i] = d.liveTopic;
        // The classic drills fill the first rows in the order of kClassicRows, so i indexes both
        // tables. They have no group.
        if (i < drills::kClassicDrillCount) {
            const drills::ClassicRow& row = drills::kClassicRows[i];
            EXPECT_EQ(d.id, row.id);
            EXPECT_EQ(d.classic, i);
            EXPECT_EQ(english[i], resources::sourceString(row.nameId));
            EXPECT_EQ(d.section, row.section);
            EXPECT_TRUE(drills::drillGroup(i).empty());
        } else {
            // The section is made from the id and not from a name, as in "Drill more-chords", so
            // it stays the same in every language.
            EXPECT_EQ(d.section, "Drill " + d.id);
            EXPECT_EQ(drills::drillGroup(i), "Scales");
        }
    }
    // The drills of files follow the classic five by group and then by English name.
    EXPECT_EQ(drills::drillAt(drills::kClassicDrillCount).id, "more-chords");

    // In French every name is another text, from the catalogue or the file; the sections and
    // the live topics stay as they are.
    const std::map<std::string, std::string> french = frenchStrings();
    platform::sim::Catalogue catalogue("fr");
    for (const auto& [source, text] : french)
        catalogue.add("Strings", source, text);
    platform::installTranslationBackend(&catalogue);
    // The table is not filled again after the change of language, so the names must follow the
    // backend at the time they are asked for.
    for (int i = 0; i < drills::drillCount(); ++i) {
        const drills::Drill& d = drills::drillAt(i);
        SCOPED_TRACE(d.id);
        if (i < drills::kClassicDrillCount) {
            const drills::ClassicRow& row = drills::kClassicRows[i];
            for (int id : {row.nameId, row.shortNameId}) {
                const auto it = french.find(resources::sourceString(id));
                // This has to be an ASSERT, since the next line dereferences the iterator.
                ASSERT_NE(it, french.end()) << resources::sourceString(id);
                EXPECT_FALSE(it->second.empty()) << resources::sourceString(id);
            }
            EXPECT_FALSE(resources::isUserText(row.liveTopicId)) << "a topic is never translated";
        }
        EXPECT_FALSE(drills::drillName(i).empty());
        EXPECT_NE(drills::drillName(i), english[i]);
        EXPECT_EQ(d.section, sections[i]);
        EXPECT_EQ(d.liveTopic, topics[i]);
        if (!drills::isClassic(i)) {
            EXPECT_EQ(drills::drillGroup(i), "Gammes");
        }
    }
}

}  // namespace
