// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Menu bars and their popups, built from menu templates.
#include "platform/core/state.h"

namespace platform {
namespace core {
namespace {

// The pointer leads into the table and must not be used after that menu is erased.
Menu* menuOf(Hmenu menu) {
    auto& menus = state().menus;
    auto it = menus.find(menu);
    return it == menus.end() ? nullptr : &it->second;
}

// Returns 0 when no handle is free, and then adds nothing to the table.
Hmenu newMenu() {
    State& s = state();
    const Hmenu h = nextFreeHandle(s.lastMenu, s.menus);
    if (h)
        s.menus[h] = Menu{};
    return h;
}

// Builds nested popups first and stores their handles in the items. If a nested popup gets no
// handle, its item stays with popup 0 and from then on behaves as a plain command.
Hmenu buildPopup(const std::vector<MenuItemTemplate>& items) {
    Hmenu h = newMenu();
    if (!h)
        return 0;
    for (const MenuItemTemplate& t : items) {
        MenuItem item{t.id, t.text, t.separator, t.grayed, 0};
        if (!t.items.empty())
            item.popup = buildPopup(t.items);
        // Looked up for each item, after the nested build may have added menus to the table.
        menuOf(h)->items.push_back(item);
    }
    return h;
}

// A null menu means not found. The index holds only until items are inserted into or removed from
// that menu.
struct Found {
    Menu* menu = nullptr;
    std::size_t index = 0;
};

// By command the item is looked for in the menu and in every popup below it.
Found locate(Hmenu menu, unsigned item, unsigned flags) {
    Menu* m = menuOf(menu);
    if (!m)
        return {};
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size())
            return {};
        return Found{m, item};
    }
    // Depth first in item order, and the first match wins. An item with a popup is never matched
    // by its own id, only searched below. If a bar's first item opens a popup with ids 1 and 2,
    // looking for 2 yields that popup and index 1, not the bar.
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& it = m->items[i];
        if (it.popup) {
            Found f = locate(it.popup, item, flags);
            if (f.menu)
                return f;
        } else if (!it.separator && static_cast<unsigned>(it.id) == item) {
            return Found{m, i};
        }
    }
    return {};
}

// The window whose menu bar holds this menu, and whether the menu is the bar itself.
Hwnd ownerOf(Hmenu menu, bool& isBar) {
    for (auto& kv : state().windows) {
        Hmenu bar = kv.second->st.menu;
        if (!bar)
            continue;
        if (bar == menu) {
            isBar = true;
            return kv.first;
        }
        // Popups still to be searched, kept as a stack so that any depth of nesting is covered
        // without recursion.
        std::vector<Hmenu> todo{bar};
        while (!todo.empty()) {
            Menu* m = menuOf(todo.back());
            todo.pop_back();
            if (!m)
                continue;
            for (const MenuItem& it : m->items) {
                if (!it.popup)
                    continue;
                if (it.popup == menu) {
                    isBar = false;
                    return kv.first;
                }
                todo.push_back(it.popup);
            }
        }
    }
    return 0;
}

// Popup items change what the user sees at once; the bar waits for drawMenuBar.
void menuChanged(Menu* changed) {
    // The caller has only the address, so the handle is found by comparing addresses; the menu
    // must therefore still be in the table. A menu that hangs in no window's bar notifies nobody.
    for (auto& kv : state().menus) {
        if (&kv.second != changed)
            continue;
        bool isBar = false;
        Hwnd owner = ownerOf(kv.first, isBar);
        if (owner && !isBar)
            notify(owner, Change::Menu);
        return;
    }
}

}  // namespace

Hmenu buildMenuBar(const MenuTemplate& tmpl) {
    Hmenu bar = newMenu();
    if (!bar)
        return 0;
    for (const MenuItemTemplate& p : tmpl.popups) {
        MenuItem item{p.id, p.text, p.separator, p.grayed, 0};
        // An entry with no items and id 0 gets an empty popup, which can be filled later. One with
        // no items but an id is a command directly on the bar.
        if (!p.items.empty() || (p.id == 0 && !p.separator))
            item.popup = buildPopup(p.items);
        menuOf(bar)->items.push_back(item);
    }
    return bar;
}

// Takes the whole tree below the menu with it. Handles held by a window or a parent item are not
// cleared here.
void destroyMenu(Hmenu menu) {
    Menu* m = menuOf(menu);
    if (!m)
        return;
    // Copied because erasing the menu destroys its items, and their popups are still to be
    // visited.
    std::vector<MenuItem> items = m->items;
    state().menus.erase(menu);
    for (const MenuItem& it : items)
        if (it.popup)
            destroyMenu(it.popup);
}

}  // namespace core

using namespace core;

std::vector<MenuItemState> menuItems(Hmenu menu) {
    std::vector<MenuItemState> out;
    if (Menu* m = menuOf(menu))
        for (const MenuItem& it : m->items)
            out.push_back(
                MenuItemState{it.id, it.text, it.separator, it.grayed, it.popup, it.checked});
    return out;
}

Hmenu getMenu(Hwnd hwnd) {
    Window* w = find(hwnd);
    return w ? w->st.menu : 0;
}

// Gives 0 both for a position out of range and for an item that has no popup.
Hmenu getSubMenu(Hmenu menu, int position) {
    Menu* m = menuOf(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size()))
        return 0;
    return m->items[static_cast<std::size_t>(position)].popup;
}

// Returns the state before the call, or -1 when the item is not found. Graying an enabled item
// returns MF_ENABLED; doing it again returns MF_GRAYED and notifies nobody. Flags without
// MF_GRAYED enable the item.
int enableMenuItem(Hmenu menu, unsigned item, unsigned flags) {
    Found f = locate(menu, item, flags);
    if (!f.menu)
        return -1;
    MenuItem& it = f.menu->items[f.index];
    int previous = it.grayed ? static_cast<int>(MF_GRAYED) : static_cast<int>(MF_ENABLED);
    bool gray = (flags & MF_GRAYED) != 0;
    if (it.grayed != gray) {
        it.grayed = gray;
        menuChanged(f.menu);
    }
    return previous;
}

int getMenuState(Hmenu menu, unsigned item, unsigned flags) {
    Found f = locate(menu, item, flags);
    if (!f.menu)
        return -1;
    const MenuItem& it = f.menu->items[f.index];
    return static_cast<int>((it.grayed ? MF_GRAYED : MF_ENABLED) |
                            (it.checked ? MF_CHECKED : MF_UNCHECKED));
}

// Works like enableMenuItem, on the check mark: flags without MF_CHECKED remove it, and the result
// is the earlier mark or -1.
int checkMenuItem(Hmenu menu, unsigned item, unsigned flags) {
    Found f = locate(menu, item, flags);
    if (!f.menu)
        return -1;
    MenuItem& it = f.menu->items[f.index];
    const int previous = static_cast<int>(it.checked ? MF_CHECKED : MF_UNCHECKED);
    const bool check = (flags & MF_CHECKED) != 0;
    if (it.checked != check) {
        it.checked = check;
        menuChanged(f.menu);
    }
    return previous;
}

// By command, the new item goes in front of the one found, which may sit in a nested popup rather
// than in the menu passed in.
bool insertMenu(Hmenu menu, unsigned position, unsigned flags, int id, const std::string& text) {
    MenuItem item{id, text, false, (flags & MF_GRAYED) != 0, 0};
    if (flags & MF_BYPOSITION) {
        // Does not go through locate, which refuses a position equal to the item count, and that
        // is where an append goes. With three items, position 1 inserts before the second and
        // position 9 becomes 3.
        Menu* m = menuOf(menu);
        if (!m)
            return false;
        // A position past the end appends, as the classic call does for -1.
        std::size_t at = position < m->items.size() ? position : m->items.size();
        m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), item);
        menuChanged(m);
        return true;
    }
    Found f = locate(menu, position, flags);
    if (!f.menu)
        return false;
    f.menu->items.insert(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index), item);
    menuChanged(f.menu);
    return true;
}

bool deleteMenu(Hmenu menu, unsigned position, unsigned flags) {
    Found f = locate(menu, position, flags);
    if (!f.menu)
        return false;
    // Read before the item is erased, as the item holds the only handle used here to destroy the
    // popup below it.
    Hmenu popup = f.menu->items[f.index].popup;
    Menu* m = f.menu;
    m->items.erase(m->items.begin() + static_cast<std::ptrdiff_t>(f.index));
    menuChanged(m);
    if (popup)
        destroyMenu(popup);
    return true;
}

// An unknown menu gives -1, which keeps it apart from an empty one with 0.
int getMenuItemCount(Hmenu menu) {
    Menu* m = menuOf(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

// An item that is not found and an item without text both give an empty string.
std::string getMenuString(Hmenu menu, unsigned item, unsigned flags) {
    Found f = locate(menu, item, flags);
    return f.menu ? f.menu->items[f.index].text : std::string();
}

// Needed after changes to the bar's own items, which menuChanged does not report.
void drawMenuBar(Hwnd hwnd) {
    if (isWindow(hwnd))
        notify(hwnd, Change::Menu);
}

}  // namespace platform
