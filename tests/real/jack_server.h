// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Real peers for the sound and MIDI tests: a JACK server of their own on the dummy driver, the
// JACK example clients as senders and receivers, temporary folders and captured output.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace realtest {

// A child process; it is killed when the object goes, and also when the test process dies.
class Process {
  public:
    Process() = default;
    ~Process() { stop(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Output and errors go to `outputPath` ("" for /dev/null).
    bool start(const std::vector<std::string>& argv, const std::string& outputPath = {});
    void stop();  // SIGTERM, then SIGKILL when it does not go in time
    bool running();
    pid_t pid() const { return pid_; }
    bool signal(int signalNumber);
    // The exit status once the process has ended by itself within `timeout`; -1 when it has not
    // ended (it runs on), -2 when a signal ended it.
    int waitExit(std::chrono::milliseconds timeout);

  private:
    pid_t pid_ = -1;
};

// jackd -n <unique name> -d dummy -r 48000 -p 256. While it runs, JACK_DEFAULT_SERVER names it
// for this process and every peer it starts.
class JackServer {
  public:
    ~JackServer() { stop(); }
    bool start();
    void stop();
    // Starts the server again under the name it had, as a user restarting JACK does.
    bool restart();
    const std::string& name() const { return name_; }

    // Polls the server for a port of that full name ("client:port").
    bool waitForPort(const std::string& port, std::chrono::milliseconds timeout) const;
    bool waitForPortGone(const std::string& port, std::chrono::milliseconds timeout) const;
    std::vector<std::string> ports(const std::string& pattern) const;
    bool connected(const std::string& a, const std::string& b) const;

  private:
    bool answers() const;
    std::string name_;
    Process jackd_;
};

// A JACK client of the test's own with one MIDI output port, "<name>:out", that sends the short
// messages it is given at the next period: a MIDI keyboard the test plays.
class MidiSender {
  public:
    MidiSender() = default;
    ~MidiSender() { close(); }
    MidiSender(const MidiSender&) = delete;
    MidiSender& operator=(const MidiSender&) = delete;

    bool open(const std::string& name);
    void close();
    // Status and data bytes, as the message's three bytes (status first).
    void send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);

  private:
    struct Impl;
    Impl* impl_ = nullptr;
};

// Everything written to file descriptors 1 and 2 while it lives.
class CapturedOutput {
  public:
    CapturedOutput();
    ~CapturedOutput();
    std::string finish();  // restores the descriptors; what was written

  private:
    int savedOut_ = -1;
    int savedErr_ = -1;
    std::string path_;
};

// Starts an X server of the caller's own (Xvfb picks a free display number); its display name
// (":N"), or "" when none came up. Output goes to `outputPath`.
std::string startXvfb(Process& xvfb, const std::string& outputPath);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

// The messages in jack_midi_dump's output as "9c 3c 64", in arrival order.
std::vector<std::string> dumpedMessages(const std::string& output);
// The same with the frame each arrived at.
struct DumpedEvent {
    long long frame = 0;
    std::string bytes;
};
std::vector<DumpedEvent> dumpedEvents(const std::string& output);
// Every Note-On on channel 13 among them has its Note-Off.
bool notesBalanced(const std::vector<std::string>& messages);

}  // namespace realtest
