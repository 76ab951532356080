// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/keyboard_layout.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

#include "platform/types.h"

namespace platform::qt {

namespace {

struct Place {
    unsigned virtualKey;
    std::uint32_t keycode;  // evdev code + 8, as X numbers keys
};

// The digit row, the three letter rows and the comma and full stop, by their place.
constexpr Place kPlaces[] = {
    {'1', 10}, {'2', 11},          {'3', 12},           {'4', 13}, {'5', 14}, {'6', 15}, {'7', 16},
    {'8', 17}, {'9', 18},          {'0', 19},           {'Q', 24}, {'W', 25}, {'E', 26}, {'R', 27},
    {'T', 28}, {'Y', 29},          {'U', 30},           {'I', 31}, {'O', 32}, {'P', 33}, {'A', 38},
    {'S', 39}, {'D', 40},          {'F', 41},           {'G', 42}, {'H', 43}, {'J', 44}, {'K', 45},
    {'L', 46}, {'Z', 52},          {'X', 53},           {'C', 54}, {'V', 55}, {'B', 56}, {'N', 57},
    {'M', 58}, {VK_OEM_COMMA, 59}, {VK_OEM_PERIOD, 60},
};

struct XkbDeleter {
    void operator()(xkb_context* c) const { xkb_context_unref(c); }
    void operator()(xkb_keymap* k) const { xkb_keymap_unref(k); }
    void operator()(xkb_state* s) const { xkb_state_unref(s); }
};

// The layout as the X server has it now: the keymap, and a state in the layout group in use
// with no modifier held.
class Layout {
  public:
    std::string textAt(std::uint32_t keycode) {
        // The user may change the layout while the program runs; asking the server is cheap
        // enough once in a while, and the piano repaints seldom.
        if (!clock_.isValid() || clock_.elapsed() > 1000) {
            clock_.start();
            read();
        }
        if (!state_)
            return {};
        char text[16] = {};
        const int length = xkb_state_key_get_utf8(state_.get(), keycode, text, sizeof text);
        if (length <= 0 || static_cast<unsigned char>(text[0]) < 0x20)
            return {};
        std::string result(text, static_cast<std::size_t>(length));
        // Keycaps print letters in upper case; é, ç and the like stay as the key shows them.
        if (result.size() == 1 && result[0] >= 'a' && result[0] <= 'z')
            result[0] = static_cast<char>(result[0] - 'a' + 'A');
        return result;
    }

  private:
    void read() {
        state_.reset();
        auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return;
        if (!setUp_) {
            setUp_ = xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION,
                                                 XKB_X11_MIN_MINOR_XKB_VERSION,
                                                 XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr,
                                                 nullptr, nullptr, nullptr) == 1;
            context_.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
        }
        if (!setUp_ || !context_)
            return;
        const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
        if (device < 0)
            return;
        keymap_.reset(xkb_x11_keymap_new_from_device(context_.get(), connection, device,
                                                     XKB_KEYMAP_COMPILE_NO_FLAGS));
        if (!keymap_)
            return;
        const std::unique_ptr<xkb_state, XkbDeleter> device_state(
            xkb_x11_state_new_from_device(keymap_.get(), connection, device));
        const xkb_layout_index_t group =
            device_state
                ? xkb_state_serialize_layout(device_state.get(), XKB_STATE_LAYOUT_EFFECTIVE)
                : 0;
        state_.reset(xkb_state_new(keymap_.get()));
        if (state_)
            xkb_state_update_mask(state_.get(), 0, 0, 0, 0, 0, group);
    }

    QElapsedTimer clock_;
    bool setUp_ = false;
    std::unique_ptr<xkb_context, XkbDeleter> context_;
    std::unique_ptr<xkb_keymap, XkbDeleter> keymap_;
    std::unique_ptr<xkb_state, XkbDeleter> state_;
};

}  // namespace

unsigned placeVirtualKey(std::uint32_t keycode) {
    for (const Place& p : kPlaces)
        if (p.keycode == keycode)
            return p.virtualKey;
    return 0;
}

std::uint32_t placeKeycode(unsigned virtualKey) {
    for (const Place& p : kPlaces)
        if (p.virtualKey == virtualKey)
            return p.keycode;
    return 0;
}

std::string layoutKeyText(unsigned virtualKey) {
    const std::uint32_t keycode = placeKeycode(virtualKey);
    if (keycode == 0)
        return {};
    static Layout layout;
    return layout.textAt(keycode);
}

}  // namespace platform::qt
