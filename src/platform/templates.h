// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Data that the resources folder provides and the platform turns into windows: dialog
// templates, menus and small images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace platform {

enum class ControlKind {
    PushButton,
    DefPushButton,
    StaticText,  // align with SS_LEFT / SS_CENTER / SS_RIGHT in `style`
    GroupBox,
    CheckBox,     // automatic: toggles itself on a click, then notifies
    RadioButton,  // automatic: checks itself and unchecks the others of its group
    Edit,
    DropDownList,  // a drop-down list box; `sorted` keeps its items in order
    Icon,          // `text` holds the icon resource id in decimal
    GrayRect,
};

struct ImageTemplate;

struct ControlTemplate {
    ControlKind kind = ControlKind::StaticText;
    int id = -1;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::uint32_t style = 0;
    bool sorted = false;
    bool groupStart = false;  // the first radio button of a group
    bool disabled = false;
    const ImageTemplate* image = nullptr;  // Icon controls: what they show
    // Edit controls: what the user may type, so that the field holds no more than its value
    // can; 0: no limit. Text the program sets is shown as it is.
    std::size_t maxChars = 0;
    bool digitsOnly = false;
};

// What an edit control made from `control` keeps of the text a user typed into it.
inline std::string keptEditText(const ControlTemplate& control, const std::string& typed) {
    std::string kept;
    for (char c : typed) {
        if (control.digitsOnly && (c < '0' || c > '9'))
            continue;
        if (control.maxChars != 0 && kept.size() >= control.maxChars)
            break;
        kept += c;
    }
    return kept;
}

struct DialogTemplate {
    int id = 0;
    std::string caption;  // empty: no caption bar
    bool hasCaption = true;
    bool hasSystemMenu = false;
    bool border = true;
    // Position in dialog units relative to the owner's client area; `centered` centres it over
    // the screen instead (the dialog procedure may still move it).
    int x = 0, y = 0, cx = 0, cy = 0;
    bool centered = false;
    int fontPoints = 0;  // 0: the system font
    std::string fontName;
    std::vector<ControlTemplate> controls;
    // The command that Escape and the close box give: the dialog's Cancel (or No) button.
    int cancelId = IDCANCEL;
    // What a screen reader calls the controls (by id) that show a value without a text of their
    // own (the score fields); the others go by their own text, or a field by the label before it.
    std::vector<std::pair<int, std::string>> accessibleNames;
};

struct MenuItemTemplate {
    int id = 0;  // command id; 0 with `separator` for a separator
    std::string text;
    bool separator = false;
    bool grayed = false;
    std::vector<MenuItemTemplate> items;  // non-empty for a popup
};

struct MenuTemplate {
    int id = 0;
    std::vector<MenuItemTemplate> popups;  // the menu bar, left to right
};

// A small image as rows of characters, one per pixel, looked up in a palette
// ("." is transparent). Icons and cursors are drawn this way so that both backends can use them.
struct ImageTemplate {
    int id = 0;
    int width = 0;
    int height = 0;
    int hotX = 0, hotY = 0;                               // cursors only
    std::vector<std::pair<char, std::uint32_t>> palette;  // character -> 0xRRGGBB
    std::vector<std::string> rows;
};

}  // namespace platform
