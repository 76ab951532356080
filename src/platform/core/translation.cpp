// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translation.h"

namespace platform {

namespace {

// Passes text lookups to an installed backend, or returns the source text unchanged without one.
// Every install, even of null, raises the generation, so callers that keep translated text can
// tell it is outdated.
TranslationBackend* installed = nullptr;
unsigned generation = 0;

}  // namespace

std::string translate(const char* context, const char* source) {
    return installed ? installed->translate(context, source) : std::string(source);
}

unsigned translationGeneration() {
    return generation;
}

std::string translationLanguage() {
    return installed ? installed->language() : std::string();
}

void installTranslationBackend(TranslationBackend* backend) {
    installed = backend;
    ++generation;
}

}  // namespace platform
