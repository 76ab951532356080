// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A catalogue for tests: the texts it holds, in a language of the test's own; every other text
// as written. `everything` translates every text by a rule instead, so that a test sees which
// texts were never marked.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/translation.h"

namespace platform::sim {

class Catalogue : public TranslationBackend {
  public:
    explicit Catalogue(std::string language) : language_(std::move(language)) {}
    void add(const std::string& context, const std::string& source, const std::string& text) {
        texts_[{context, source}] = text;
    }
    void everything(std::function<std::string(const std::string&)> rule) {
        rule_ = std::move(rule);
    }
    std::string translate(const char* context, const char* source) override;
    std::string language() override { return language_; }

  private:
    std::string language_;
    std::map<std::pair<std::string, std::string>, std::string> texts_;
    std::function<std::string(const std::string&)> rule_;
};

}  // namespace platform::sim
