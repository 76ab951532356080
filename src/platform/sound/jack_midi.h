// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one JACK client for MIDI. Every client open costs the server tens of milliseconds
// (and maps its shared segment), so the same client answers whether a server runs, lists the
// ports of the others and carries the ports the program opens, for as long as the server lives.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <jack/jack.h>
#include <jack/ringbuffer.h>

namespace platform::sound {

class JackMidiClient {
  public:
    // Called on JACK's process thread with each short message (1 to 3 bytes) that arrives.
    using InputHandler = void (*)(const unsigned char* bytes, std::size_t length, void* data);
    // Called on one of JACK's threads when the server went away, with every port of ours.
    using GoneHandler = void (*)(void* data);

    // Called on one of JACK's threads when the other client's port that an open slot is connected
    // to goes (that client ended, or its device went) while the server runs: once per slot.
    using PeerGoneHandler = void (*)(int slot, void* data);

    // `gone` (may be null) is told when a server this client was open with goes away, and
    // `peerGone` (may be null) when a peer of an open slot goes; both get `goneData`.
    explicit JackMidiClient(std::string clientName, GoneHandler gone = nullptr,
                            void* goneData = nullptr, PeerGoneHandler peerGone = nullptr);
    ~JackMidiClient();
    JackMidiClient(const JackMidiClient&) = delete;
    JackMidiClient& operator=(const JackMidiClient&) = delete;

    // Opens the client when it is not open, or again after its server went away; never starts a
    // server. false when no server answers.
    bool connect();

    // The full names ("client:port") of the other clients' MIDI ports that take input
    // (`takingInput`) or give output. Empty without a server.
    std::vector<std::string> ports(bool takingInput);

    // A port of ours connected to `target` (a port that takes input) or from `source`; the slot
    // that names it, or -1 when the peer is gone or the port cannot be made.
    int openOut(const std::string& target);
    int openIn(const std::string& source, InputHandler handler, void* data);
    // Queues the bytes for the next period; false when the slot is no open output.
    bool send(int slot, const unsigned char* bytes, std::size_t length);
    // Once this returns, the process thread no longer touches the slot or calls its handler.
    void close(int slot);

    // How many times this object opened a client with the server (benchmarks and tests).
    int opens() const { return opens_; }

  private:
    static constexpr std::size_t kSlots = 8;
    static constexpr std::size_t kGenerations = 1 << 20;
    enum State : int { Free = 0, Open = 1, Closing = 2 };
    struct Slot {
        std::atomic<int> state{Free};
        std::size_t generation = 0;  // part of the id, so that an old id cannot name a new port
        bool output = false;
        jack_port_t* port = nullptr;
        jack_ringbuffer_t* queue = nullptr;
        InputHandler handler = nullptr;
        void* data = nullptr;
        jack_port_t* peer = nullptr;  // the other client's port, under peerLock_
    };

    static int process(std::uint32_t frames, void* self);
    static void shutdown(void* self);
    static void registration(jack_port_id_t port, int registered, void* self);
    Slot* openSlot(int id);
    int openPort(bool output, const std::string& peer, InputHandler handler, void* data);
    void disconnect();
    // Returns once the process thread has begun and ended `cycles` periods, or the server is gone.
    void waitForCycles(unsigned cycles);
    // Returns once the process thread has sent what the slot's queue held (or the server is gone).
    void waitUntilSent(const Slot& slot);

    std::string clientName_;
    GoneHandler gone_;
    void* goneData_;
    PeerGoneHandler peerGone_;
    std::mutex peerLock_;  // the slots' peers: set here, looked at on JACK's notification thread
    std::atomic<jack_client_t*> client_{nullptr};  // read on JACK's notification thread too
    std::atomic<bool> alive_{false};
    std::atomic<unsigned> cycles_{0};
    std::array<Slot, kSlots> slots_;
    int opens_ = 0;
};

}  // namespace platform::sound
