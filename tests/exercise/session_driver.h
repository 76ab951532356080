// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for driving exercise sessions on the simulated backend: where to click a key, the
// MIDI bytes a note sends, and a snapshot of the controls a session changes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "exercise/piano.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace sessiondriver {

// A point well inside a key: the lower band for white keys, the black-key band otherwise.
inline platform::Point keyPoint(int key) {
    for (int i = 0; i < exercise::kWhiteKeyCount; ++i) {
        const exercise::WhiteKeyGeometry& g = exercise::keyGeometry[i];
        if (exercise::whiteKeyNumbers[i] == key)
            return {(g.lowerLeft + g.lowerRight) / 2, shell::mainLayout.whiteKeyBottom - 4};
        if (exercise::whiteKeyNumbers[i] == key + 1)
            return {(exercise::keyGeometry[i - 1].upperRight + g.upperLeft) / 2,
                    shell::mainLayout.blackKeyBottom / 2};
    }
    return {0, 0};
}

inline void clickKey(int key) {
    const platform::Point p = keyPoint(key);
    platform::sim::leftDown(shell::pianoWindow, p.x, p.y);
    platform::sim::leftUp(shell::pianoWindow, p.x, p.y);
}

inline std::uint32_t shortMessage(std::uint32_t status, int note) {
    return status | (static_cast<std::uint32_t>(settings::record.midiChannel) & 0x0Fu) |
           (static_cast<std::uint32_t>(note) << 8) |
           ((static_cast<std::uint32_t>(settings::record.velocity) & 0x7Fu) << 16);
}
inline std::uint32_t noteOn(int key) {
    return shortMessage(0x90, key + exercise::kMidiNoteOffset);
}
inline std::uint32_t noteOff(int key) {
    return shortMessage(0x80, key + exercise::kMidiNoteOffset);
}

struct Sent {
    std::uint32_t message;
    std::uint32_t time;
    bool operator==(const Sent& o) const { return message == o.message && time == o.time; }
};
inline std::ostream& operator<<(std::ostream& os, const Sent& s) {
    return os << std::hex << s.message << std::dec << " at " << s.time;
}
inline std::vector<Sent> sentSince(std::size_t first) {
    std::vector<Sent> out;
    const auto& all = platform::sim::sentMidi();
    for (std::size_t i = first; i < all.size(); ++i)
        out.push_back({all[i].message, all[i].time});
    return out;
}

// The question timer's settings (id 1 of the piano window), as (time, milliseconds).
inline std::vector<std::pair<std::uint32_t, unsigned>> questionTimersSince(std::uint32_t time) {
    std::vector<std::pair<std::uint32_t, unsigned>> out;
    for (const auto& e : platform::sim::timerEvents())
        if (e.hwnd == shell::pianoWindow && e.id == 1 && !e.kill && !e.refused && e.time >= time)
            out.emplace_back(e.time, e.milliseconds);
    return out;
}

// Everything a session changes and must give back: menus, buttons, panes, timers.
inline std::vector<std::string> controlsSnapshot() {
    std::vector<std::string> out;
    const platform::Hmenu bar = platform::getMenu(shell::mainWindow);
    for (int p = 0; p < platform::getMenuItemCount(bar); ++p) {
        const auto pos = static_cast<unsigned>(p);
        out.push_back("menu " + platform::getMenuString(bar, pos, platform::MF_BYPOSITION) + " " +
                      std::to_string(platform::getMenuState(bar, pos, platform::MF_BYPOSITION)));
    }
    for (platform::Hwnd button : shell::exerciseButtons)
        out.push_back("button " + platform::getWindowText(button) + " " +
                      std::to_string(platform::getDlgCtrlId(button)) + " " +
                      std::to_string(platform::isWindowEnabled(button)));
    for (platform::Hwnd pane :
         {shell::outPortPane, shell::channelPane, shell::patchPane, shell::thruPane})
        out.push_back("pane " + std::to_string(platform::getDlgCtrlId(pane)) + " " +
                      std::to_string(platform::isWindowEnabled(pane)));
    for (unsigned id : {1u, 2u})
        out.push_back("timer " + std::to_string(id) + " " +
                      std::to_string(platform::sim::timerActive(shell::pianoWindow, id)));
    return out;
}

// Both interval drills over one octave, one second a note, untimed; the melodic one with its
// reference note. `quick` opens their quick answer boxes.
inline void useIntervalSettings(bool quick) {
    settings::SettingsRecord& s = settings::record;
    s.melodicRange = 1;
    s.melodicReference = 1;
    s.melodicDuration = 100;
    s.melodicTimedTest = 0;
    s.melodicQuick = quick ? 1 : 0;
    s.harmonicRange = 1;
    s.harmonicReference = 0;
    s.harmonicDuration = 100;
    s.harmonicTimedTest = 0;
    s.harmonicQuick = quick ? 1 : 0;
}

}  // namespace sessiondriver
