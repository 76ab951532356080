// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Texts the user reads are marked for the translators' tools: lupdate reads ZULTRA_TR as its own
// QT_TRANSLATE_NOOP (the build passes -tr-function-alias), and the text is translated where it is
// shown. Names that programs read (profile sections and keys, window classes, file signatures)
// are never marked.
#pragma once

#include <string>

namespace resources {

struct MarkedText {
    const char* context;
    const char* text;
};

// The marked text in the user's language.
std::string translated(const MarkedText& marked);

}  // namespace resources

#define ZULTRA_TR(context, text) (::resources::MarkedText{context, text})
