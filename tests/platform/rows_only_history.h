// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The second store of the history's contract tests: rows in memory, every figure from the
// backend's defaults.
#pragma once

#include <string>
#include <vector>

#include "platform/practice_history.h"

namespace {

using platform::AnswerRow;
using platform::HistoryOpenResult;

// A store that only reads what it keeps: the figures come from the backend's defaults over its
// rows, the reference the SQLite queries must agree with.
class RowsOnlyHistory : public platform::PracticeHistoryBackend {
  public:
    HistoryOpenResult open(const std::string&) override {
        open_ = true;
        return HistoryOpenResult::Opened;
    }
    bool isOpen() override { return open_; }
    void append(const AnswerRow& r) override { queued_.push_back(r); }
    void commit() override {
        rows_.insert(rows_.end(), queued_.begin(), queued_.end());
        queued_.clear();
    }
    bool writeFailed() override { return false; }
    bool read(std::vector<AnswerRow>& rows, std::int64_t since) override {
        for (const AnswerRow& r : rows_)
            if (r.time >= since)
                rows.push_back(r);
        return open_;
    }
    bool deleteAll() override {
        rows_.clear();
        return open_;
    }
    void close() override { open_ = false; }
    HistoryOpenResult readFile(const std::string&, std::vector<AnswerRow>&) override {
        return HistoryOpenResult::Failed;
    }

  private:
    bool open_ = false;
    std::vector<AnswerRow> queued_, rows_;
};

}  // namespace
