// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// History rows of any stored value, as a damaged history or another learner's file in Compare
// gives them, through every statistic: the day chart from the rows and from the store's sums,
// the items table from both, Compare's summary, the names shown and the CSV. Both ways of
// summing must agree.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "history/export.h"
#include "history/items.h"
#include "history/stats.h"
#include "platform/practice_history.h"

namespace {

// A cursor over the fuzzer's bytes: each read moves data forward and shrinks size by the same
// amount, so the two must change together.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    template <typename T>
    T take() {
        // Zeroed first, because a short input fills only the front bytes: with 3 bytes left, an
        // 8-byte value gets those 3 and five zeros. Once the input is used up, every read gives
        // zero.
        T value{};
        const std::size_t n = size < sizeof value ? size : sizeof value;
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
    std::string text() {
        // The length byte gives 0 to 11. std::min takes size by reference, so it sees the value
        // left after that byte is read: with one byte left, the text is empty.
        const std::size_t n =
            size == 0 ? 0 : std::min<std::size_t>(take<std::uint8_t>() % 12, size);
        std::string t(reinterpret_cast<const char*>(data), n);
        data += n;
        size -= n;
        return t;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    std::vector<platform::AnswerRow> rows;
    static const char* const ids[] = {"", "melodic-intervals", "three-note-chords", "gone"};
    // Each row uses at least one byte, so the loop ends; the cap bounds the work per input.
    while (in.size > 0 && rows.size() < 64) {
        platform::AnswerRow r;
        // The order and widths of these reads are the input format: changing them gives saved
        // inputs another meaning.
        r.time = in.take<std::int64_t>();
        r.drill = in.take<std::int8_t>();
        // Picked apart from r.drill, so the number and the id may disagree.
        r.drillId = ids[in.take<std::uint8_t>() % 4];
        r.asked = in.text();
        r.answered = in.text();
        r.firstTryRight = (in.take<std::uint8_t>() & 1) != 0;
        r.retries = in.take<std::int32_t>();
        r.repeats = in.take<std::int32_t>();
        r.reactionMs = in.take<std::int32_t>();
        r.keys = in.take<std::int32_t>();
        r.hits = in.take<std::int32_t>();
        r.session = in.take<std::int64_t>();
        rows.push_back(r);
    }
    const std::int64_t now = rows.empty() ? 0 : rows.front().session;
    history::LocalOffsets offsets;
    for (int drill = -1; drill < 5; ++drill) {
        const std::vector<history::DayPoint> points =
            history::dayPoints(rows, drill, INT64_MIN, offsets);
        const platform::DrillRows which = history::drillRows(drill);
        // Same rows, bound and offsets as above, so only the way of summing differs.
        const std::vector<history::DayPoint> summed = history::dayPointsOf(
            platform::periodFiguresOf(rows, which, history::kPeriodSeconds), INT64_MIN, offsets);
        const std::vector<history::ItemStat> items = history::itemStats(rows, drill, INT64_MIN);
        const std::vector<history::ItemStat> grouped =
            history::itemStatsOf(platform::itemFiguresOf(rows, which, INT64_MIN));
        // Compares the number of entries, not their contents, and leaves out drill -1.
        if (drill >= 0 && (points.size() != summed.size() || items.size() != grouped.size()))
            __builtin_trap();
        for (const history::ItemStat& s : items) {
            (void)history::itemName(drill, s.item);
            (void)history::itemName(drill, s.heardAs);
        }
        (void)history::rangeFirstDay(points, history::dayOf(now, 0), 0);
    }
    (void)history::summarise(rows, now);
    (void)history::csvText(rows, offsets);
    // Covers the whole 32-bit range, including INT32_MIN, whose negation does not fit.
    for (const platform::AnswerRow& r : rows)
        (void)history::signedNumber(r.keys);
    return 0;
}
