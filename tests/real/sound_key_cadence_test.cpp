// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A drill in a key heard through the built-in synthesiser: the MIDI that a session sends for its
// cadence, rendered offline at the times it was sent, ends on a chord whose pitch classes are
// the tonic triad of the key asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "drills/key_question.h"
#include "exercise/exercise_fixture.h"
#include "exercise/item_drill.h"
#include "exercise/session.h"
#include "platform/sound/built_in_synth.h"

namespace {

namespace sim = platform::sim;

constexpr const char* kTestFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr double kRate = 48000.0;
constexpr double kPi = 3.14159265358979323846;

double midiFrequency(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// The energy of each pitch class: every MIDI note's frequency measured (Goertzel under a Hann
// window) and added to its class.
std::array<double, 12> chroma(const std::vector<float>& s) {
    std::array<double, 12> classes{};
    const std::size_t n = s.size();
    for (int note = 28; note <= 100; ++note) {
        const double w = 2 * kPi * midiFrequency(note) / kRate;
        double re = 0, im = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(n - 1));
            re += hann * s[i] * std::cos(w * double(i));
            im -= hann * s[i] * std::sin(w * double(i));
        }
        classes[static_cast<std::size_t>(note % 12)] += re * re + im * im;
    }
    return classes;
}

// The three strongest pitch classes.
std::set<int> strongestThree(const std::array<double, 12>& classes) {
    std::vector<int> order(12);
    for (int i = 0; i < 12; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return classes[static_cast<std::size_t>(a)] > classes[static_cast<std::size_t>(b)];
    });
    return {order[0], order[1], order[2]};
}

drills::DrillFile inKey(int tonic, bool minor) {
    drills::DrillFile f;
    f.id = "key-" + std::to_string(tonic) + (minor ? "-minor" : "-major");
    f.name.en = f.id;
    f.group.en = "In a key";
    f.engine = drills::Engine::Key;
    f.keyMinor = minor;
    f.keyChoice = drills::KeyChoice::AnyPerQuestion;
    f.keyTonics = {tonic};
    f.cadenceTempo = 60;  // a second a chord
    f.cadencePause = 50;
    for (const char* d : {"1", "5"}) {
        drills::DrillItem item;
        item.key = d;
        item.label.en = d;
        item.notes = {drills::semitonesOfDegree(d)};
        f.items.push_back(item);
    }
    return f;
}

class KeyCadenceSound : public exercisetest::ExerciseTest {};

TEST_F(KeyCadenceSound, TheCadenceEndsOnTheTonicTriadOfTheKeyAsked) {
    struct Case {
        int tonic;
        bool minor;
    };
    // Keys across the circle, with six sharps and six flats among them.
    const Case cases[] = {{0, false}, {6, false}, {10, true}, {4, true}, {8, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tonic) + (c.minor ? " minor" : " major"));
        drills::addDrill(inKey(c.tonic, c.minor));
        const int drill = drills::drillIndex(inKey(c.tonic, c.minor).id);
        ASSERT_GE(drill, 0);
        sim::clearSentMidi();
        const std::uint32_t t0 = sim::now();
        exercise::startDrill(drill);
        sim::pump();
        ASSERT_NE(exercise::host.currentModule, nullptr);
        ASSERT_EQ(exercise::itemDrill.tonic, c.tonic);
        sim::advance(4000);  // the four chords of the cadence, a second each
        const std::vector<sim::SentMidi> sent = sim::sentMidi();
        platform::sendMessage(shell::pianoWindow, exercise::EXM_END);
        ASSERT_EQ(exercise::host.currentModule, nullptr);

        platform::sound::BuiltInSynth synth;
        ASSERT_EQ(synth.openOffline(kTestFont), platform::MMSYSERR_NOERROR);
        std::vector<float> out;
        std::size_t rendered = 0;
        for (const sim::SentMidi& m : sent) {
            const auto at = static_cast<std::size_t>(double(m.time - t0) / 1000.0 * kRate);
            if (at > rendered) {
                const std::vector<float> part = synth.render(static_cast<int>(at - rendered));
                out.insert(out.end(), part.begin(), part.end());
                rendered = at;
            }
            ASSERT_EQ(synth.send(m.message), platform::MMSYSERR_NOERROR);
        }
        // The last chord sounds from 3 s to 4 s; its middle half is measured, past the attack.
        const std::vector<float> tail = synth.render(static_cast<int>(kRate));
        out.insert(out.end(), tail.begin(), tail.end());
        ASSERT_GE(out.size(), static_cast<std::size_t>(4 * kRate));
        const std::vector<float> last(out.begin() + static_cast<long>(3.25 * kRate),
                                      out.begin() + static_cast<long>(3.75 * kRate));
        const int third = c.minor ? 3 : 4;
        EXPECT_EQ(strongestThree(chroma(last)),
                  (std::set<int>{c.tonic, (c.tonic + third) % 12, (c.tonic + 7) % 12}));
    }
}

}  // namespace
