// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Answers by singing or playing: the audio input's settings in ZULTRA.INI, the input opened for
// the sessions of the drills that take such answers, and each note heard given to the drill as
// a MIDI keyboard's key would be. The program never stores or sends the audio, only the pitches
// the platform tells it.
#pragma once

#include <string>

#include "drills/drill_file.h"
#include "exercise/voice_answer.h"
#include "platform/audio_input.h"
#include "platform/types.h"

namespace exercise {

// [Audio Input] in ZULTRA.INI: Device, Confidence (percent), Gate (dB), Tolerance (cents),
// Stable Frames, Headphones, Fold Octaves; and "Answer By Voice" in each drill's own section.
struct AudioInputSettings {
    std::string device;  // empty: the system's default input
    VoiceRules rules;
};
AudioInputSettings readAudioInputSettings();
[[nodiscard]] bool writeAudioInputSettings(const AudioInputSettings& settings);

// The drills where a sung note can answer: one note at a time on the piano (melodic intervals,
// melody, a melody or a degree of a drill file).
bool answersByVoiceFit(int drill);
// Its choice: off for the classic drills unless chosen, on for the drills of files that fit.
bool answersByVoice(int drill);
[[nodiscard]] bool setAnswersByVoice(int drill, bool on);

// What an opening's result means for the learner, in the program's language; empty for Ok.
std::string audioInputReason(platform::AudioInResult result);
// The session host's two moments (exercise/session.cpp): the input opens for a drill that
// answers by voice, and closes at the end.
void voiceSessionStarted();
void voiceSessionEnded();
// Whether the program listens for an answer now; the main window's title shows a mark then.
bool listening();
// The words of a wrong note heard, while the drill tells it ("You were a semitone sharp."),
// empty otherwise.
const std::string& heardWords();

// The main window's part: the platform's audio notices, the retry timer of an input that went
// away and the poll of the program's own notes; false for every other message.
bool handleAudioNotice(unsigned message, platform::WParam wParam, platform::LParam lParam);
constexpr unsigned kAudioRetryTimerId = 1090;
constexpr unsigned kAudioRetryMilliseconds = 2000;
constexpr unsigned kListenTimerId = 1091;
constexpr unsigned kListenMilliseconds = 50;
// What the speakers still sound after a Note-Off, before the microphone can be trusted again.
constexpr unsigned kDieAwayMilliseconds = 700;

// "Sing the Note": a note sounds, the learner sings it (or plays or clicks it). A melody of one
// note, which no drill file can ask for, without the reference mark that would answer it; it is
// in the table once an input has been set up (the Audio Input dialog's OK), from the next start.
drills::DrillFile singTheNoteDrill();
bool audioInputSetUp();

// Back to what a fresh process starts with (tests start the program many times in one process).
void resetListening();

}  // namespace exercise
