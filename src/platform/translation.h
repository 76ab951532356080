// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The user's language: the texts the program shows, translated where a catalogue has them.
#pragma once

#include <string>

namespace platform {

// The text in the user's language; `source` itself when no catalogue has it. `context` groups
// the texts as the translators' tools show them.
std::string translate(const char* context, const char* source);
// Changes whenever another catalogue is installed, so that texts made from the catalogue (menus
// and dialog templates) are made again.
unsigned translationGeneration();
// The language of the installed catalogue ("fr"); empty for the texts as written.
std::string translationLanguage();

class TranslationBackend {
  public:
    virtual ~TranslationBackend() = default;
    virtual std::string translate(const char* context, const char* source) = 0;
    virtual std::string language() = 0;
};

// nullptr: the texts as written. The backend must outlive its installation.
void installTranslationBackend(TranslationBackend* backend);

}  // namespace platform
