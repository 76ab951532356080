// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Capture from JACK with libjack itself: one client with one input port, "<client>:input",
// connected to the first audio output port of the chosen client. Used instead of RtAudio's JACK
// stream, which closes its client from a thread of its own while the server shuts down: jackd
// then dies of SIGPIPE now and then, and leaves its entry in the registry of eight servers.
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <string>
#include <vector>

namespace platform::audio {

class JackCapture {
  public:
    // Called on JACK's process thread with each period's samples.
    using Samples = void (*)(const float* samples, std::size_t count, void* data);
    // Called on one of JACK's threads when the server goes away, or the port that the input is
    // connected to (the client that offers it ended, or its device went) while the server runs.
    using Gone = void (*)(void* data);

    JackCapture() = default;
    ~JackCapture();
    JackCapture(const JackCapture&) = delete;
    JackCapture& operator=(const JackCapture&) = delete;

    struct Source {
        std::string client;
        bool physical = false;  // its ports are a sound card's capture ("system" on jackd)
    };
    // The other clients that offer audio output ports, those of sound cards first. Empty without
    // a server; never starts one.
    static std::vector<Source> sources();

    // Opens the client `clientName` with its input port; the reason when it fails.
    bool openClient(const std::string& clientName, std::string& reason);
    unsigned rate() const { return rate_; }
    bool serverGone() const { return serverGone_.load(); }
    // Starts the client and connects its input to `source`: `samples` and `gone` get `data`.
    bool start(const std::string& source, Samples samples, Gone gone, void* data,
               std::string& reason);
    // Once this returns, the process thread no longer calls `samples`. A client whose server went
    // away is let go unclosed: libjack cannot close it.
    void close();

  private:
    static int process(jack_nframes_t frames, void* self);
    static void shutdown(void* self);
    static void registration(jack_port_id_t port, int registered, void* self);

    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    unsigned rate_ = 0;
    Gone gone_ = nullptr;
    void* data_ = nullptr;
    std::atomic<Samples> samples_{nullptr};
    std::atomic<jack_port_t*> peer_{nullptr};  // the source's port the input is connected to
    std::atomic<bool> serverGone_{false};
};

}  // namespace platform::audio
