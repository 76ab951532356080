// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV a spreadsheet opens: ISO 8601 local times, seconds, quoting where the text needs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "history/export.h"
#include "history/stats.h"

namespace {

TEST(Csv, OneRowPerAnswerUnderItsHeading) {
    platform::AnswerRow interval;
    interval.time = 20614 * 86400 + 9 * 3600 + 30 * 60 + 5;  // 2026-06-10 09:30:05 UTC
    interval.session = interval.time - 65;
    interval.drill = 0;
    interval.asked = "-3";
    interval.answered = "-4";
    interval.retries = 1;
    interval.reactionMs = 1250;
    interval.notes = "20 17";
    platform::AnswerRow chord;
    chord.time = interval.time + 3600;
    chord.session = chord.time;
    chord.drill = 3;
    chord.asked = "major/1";
    chord.answered = "major/1";
    chord.firstTryRight = true;
    chord.reactionMs = 75;
    chord.notes = "5 8 13";

    history::LocalOffsets offsets;  // TZ=UTC for this test program
    const std::string csv = history::csvText({interval, chord}, offsets);
    const std::vector<std::string> expected = {
        "time,session,drill,asked,asked_code,first_answer,first_answer_code,right_first_try,"
        "retries,repeats,reaction_seconds,notes,drill_id",
        "2026-06-10T09:30:05,2026-06-10T09:29:00,Melodic Intervals,minor third down,-3,"
        "major third down,-4,0,1,0,1.250,20 17,melodic-intervals",
        "2026-06-10T10:30:05,2026-06-10T10:30:05,Three-Note Chords,\"major, first inversion\","
        "major/1,\"major, first inversion\",major/1,1,0,0,0.075,5 8 13,three-note-chords",
    };
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(csv.substr(start, end - start));
    EXPECT_EQ(start, csv.size());  // every line ends in CRLF
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(history::isoLocalTime(-1, offsets), "1969-12-31T23:59:59");
}

}  // namespace

namespace {

// Each row to its drill in this run's table: by id when it has one, else by its classic number;
// a drill this run does not have is -1 and keeps its id. Its rows in the CSV: named by the
// drill's name and the items' labels, or by the id and the items as stored.
TEST(DrillRows, EachRowToItsDrillAndTheCsvNamesThem) {
    drills::DrillFile scales;
    scales.id = "scales-and-modes";
    scales.name.en = "Scales and Modes";
    scales.items = {{"dorian", {"Dorian", "dorien"}, {}, {0, 2, 3, 5, 7, 9, 10, 12}},
                    {"major", {"Major", "majeur"}, {}, {0, 2, 4, 5, 7, 9, 11, 12}}};
    ASSERT_TRUE(drills::addDrill(scales));
    const int index = drills::drillIndex("scales-and-modes");
    struct Case {
        int drill;
        const char* id;
        int mapped;
    };
    const Case cases[] = {
        {0, "", 0},
        {4, "", 4},
        {5, "", -1},
        {-1, "", -1},
        {0, "melodic-intervals", 0},
        {3, "melody", 2},
        {-1, "scales-and-modes", index},
        {0, "gone-drill", -1},
    };
    std::vector<platform::AnswerRow> rows;
    for (const Case& c : cases) {
        platform::AnswerRow r;
        r.drill = c.drill;
        r.drillId = c.id;
        EXPECT_EQ(history::drillOfRow(r), c.mapped) << c.drill << " " << c.id;
        rows.push_back(r);
    }
    history::mapDrills(rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].drill, cases[i].mapped);
        EXPECT_EQ(rows[i].drillId, cases[i].id);  // kept: a gone drill is still named by it
    }

    platform::AnswerRow file;
    file.drill = -1;
    file.drillId = "scales-and-modes";
    file.asked = "dorian";
    file.answered = "major";
    platform::AnswerRow gone = file;
    gone.drillId = "gone-drill";
    history::LocalOffsets offsets;
    const std::string csv = history::csvText({file, gone}, offsets);
    EXPECT_NE(
        csv.find(",Scales and Modes,Dorian,dorian,Major,major,0,0,0,0.000,,scales-and-modes\r\n"),
        std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",gone-drill,dorian,dorian,major,major,0,0,0,0.000,,gone-drill\r\n"),
              std::string::npos)
        << csv;
    drills::resetDrills();
}

}  // namespace
