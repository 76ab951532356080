// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/jack_midi.h"

#include <jack/midiport.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace platform::sound {

namespace {

constexpr std::size_t kQueueBytes = 4096;
constexpr std::size_t kMaxShortMessage = 3;

}  // namespace

JackMidiClient::JackMidiClient(std::string clientName, GoneHandler gone, void* goneData,
                               PeerGoneHandler peerGone)
    : clientName_(std::move(clientName)), gone_(gone), goneData_(goneData), peerGone_(peerGone) {}

JackMidiClient::~JackMidiClient() {
    for (std::size_t i = 0; i < kSlots; ++i)
        close(static_cast<int>(slots_[i].generation * kSlots + i));
    disconnect();
}

void JackMidiClient::shutdown(void* data) {
    auto* self = static_cast<JackMidiClient*>(data);
    self->alive_ = false;
    if (self->gone_)
        self->gone_(self->goneData_);
}

// A port of another client went: the slots connected to it have lost their peer for good (the
// same name coming back is another port), and each is told once.
void JackMidiClient::registration(jack_port_id_t id, int registered, void* data) {
    auto* self = static_cast<JackMidiClient*>(data);
    if (registered || !self->client_)
        return;
    // The port's pointer is what jack_port_by_name gave for the same port when the slot opened.
    jack_port_t* gone = jack_port_by_id(self->client_, id);
    if (!gone)
        return;
    std::vector<int> told;
    {
        const std::lock_guard<std::mutex> lock(self->peerLock_);
        for (std::size_t i = 0; i < kSlots; ++i) {
            Slot& slot = self->slots_[i];
            if (slot.peer == gone && slot.state.load() == Open) {
                slot.peer = nullptr;
                told.push_back(static_cast<int>(slot.generation * kSlots + i));
            }
        }
    }
    if (self->peerGone_)
        for (const int slot : told)
            self->peerGone_(slot, self->goneData_);
}

void JackMidiClient::disconnect() {
    // libjack crashes closing a client whose server went away: such a client is let go unclosed
    // (a few kilobytes, once per lost server).
    if (client_ && alive_)
        jack_client_close(client_);
    client_ = nullptr;
    alive_ = false;
}

bool JackMidiClient::connect() {
    if (client_ && alive_)
        return true;
    // Ports of a client whose server went away are gone with it.
    for (Slot& slot : slots_) {
        if (slot.state.load() != Free) {
            const std::lock_guard<std::mutex> lock(peerLock_);
            slot.peer = nullptr;
            slot.state = Free;
            slot.port = nullptr;
            if (slot.queue)
                jack_ringbuffer_free(slot.queue);
            slot.queue = nullptr;
        }
    }
    disconnect();
    jack_status_t status{};
    jack_client_t* client = jack_client_open(clientName_.c_str(), JackNoStartServer, &status);
    if (!client)
        return false;
    ++opens_;
    jack_set_process_callback(client, process, this);
    jack_on_shutdown(client, shutdown, this);
    jack_set_port_registration_callback(client, registration, this);
    // Set before the client's threads start, which read it.
    client_ = client;
    if (jack_activate(client) != 0) {
        jack_client_close(client);
        client_ = nullptr;
        return false;
    }
    alive_ = true;
    return true;
}

std::vector<std::string> JackMidiClient::ports(bool takingInput) {
    std::vector<std::string> names;
    if (!connect())
        return names;
    const char** found = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE,
                                        takingInput ? JackPortIsInput : JackPortIsOutput);
    if (!found)
        return names;
    for (const char** name = found; *name; ++name) {
        // Our own ports are no device to choose.
        jack_port_t* port = jack_port_by_name(client_, *name);
        if (port && !jack_port_is_mine(client_, port))
            names.emplace_back(*name);
    }
    jack_free(static_cast<void*>(found));
    return names;
}

int JackMidiClient::openOut(const std::string& target) {
    return openPort(true, target, nullptr, nullptr);
}

int JackMidiClient::openIn(const std::string& source, InputHandler handler, void* data) {
    return openPort(false, source, handler, data);
}

int JackMidiClient::openPort(bool output, const std::string& peer, InputHandler handler,
                             void* data) {
    if (!connect())
        return -1;
    jack_port_t* other = jack_port_by_name(client_, peer.c_str());
    if (!other || jack_port_is_mine(client_, other) ||
        !(jack_port_flags(other) & (output ? JackPortIsInput : JackPortIsOutput)))
        return -1;
    std::size_t index = 0;
    while (index < kSlots && slots_[index].state.load() != Free)
        ++index;
    if (index == kSlots)
        return -1;
    Slot& slot = slots_[index];

    // Port names are unique within the client: "Out", then "Out 2" while the first is open.
    const std::string stem = output ? "Out" : "In";
    jack_port_t* port = nullptr;
    for (std::size_t n = 1; !port && n <= kSlots; ++n) {
        const std::string name = n == 1 ? stem : stem + " " + std::to_string(n);
        port = jack_port_register(client_, name.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                  output ? JackPortIsOutput : JackPortIsInput, 0);
    }
    if (!port)
        return -1;
    const int linked = output ? jack_connect(client_, jack_port_name(port), peer.c_str())
                              : jack_connect(client_, peer.c_str(), jack_port_name(port));
    jack_ringbuffer_t* queue = output ? jack_ringbuffer_create(kQueueBytes) : nullptr;
    if ((linked != 0 && linked != EEXIST) || (output && !queue)) {
        if (queue)
            jack_ringbuffer_free(queue);
        jack_port_unregister(client_, port);
        return -1;
    }
    slot.output = output;
    slot.port = port;
    slot.queue = queue;
    slot.handler = handler;
    slot.data = data;
    // The notification thread reads the generation and the peer under the lock.
    const std::lock_guard<std::mutex> lock(peerLock_);
    slot.generation = (slot.generation + 1) % kGenerations;
    slot.peer = other;
    slot.state.store(Open, std::memory_order_release);  // the process thread may look from now
    return static_cast<int>(slot.generation * kSlots + index);
}

JackMidiClient::Slot* JackMidiClient::openSlot(int id) {
    if (id < 0)
        return nullptr;
    Slot& s = slots_[static_cast<std::size_t>(id) % kSlots];
    // A slot that was closed, or lost with its server, may carry another port by now.
    if (s.state.load() != Open || s.generation != static_cast<std::size_t>(id) / kSlots)
        return nullptr;
    return &s;
}

bool JackMidiClient::send(int slot, const unsigned char* bytes, std::size_t length) {
    Slot* open = openSlot(slot);
    if (!open || !open->output || length == 0 || length > kMaxShortMessage || !alive_)
        return false;
    Slot& s = *open;
    // One length byte, then the message: the process thread takes only whole messages.
    if (jack_ringbuffer_write_space(s.queue) < length + 1)
        return false;
    const char size = static_cast<char>(length);
    jack_ringbuffer_write(s.queue, &size, 1);
    jack_ringbuffer_write(s.queue, reinterpret_cast<const char*>(bytes), length);
    return true;
}

void JackMidiClient::close(int slot) {
    Slot* open = openSlot(slot);
    if (!open)
        return;
    Slot& s = *open;
    // What was sent last still goes out (the close sequence's Note-Offs come just before the
    // port closes); then a period in which an output port only clears its buffer, so that nothing
    // sent earlier is played again; then the thread lets go of the slot before the port goes.
    if (s.output && s.queue)
        waitUntilSent(s);
    {
        const std::lock_guard<std::mutex> lock(peerLock_);
        s.peer = nullptr;
        s.state = Closing;
    }
    waitForCycles(2);
    s.state = Free;
    waitForCycles(2);
    if (client_ && alive_)
        jack_port_unregister(client_, s.port);
    if (s.queue)
        jack_ringbuffer_free(s.queue);
    s.port = nullptr;
    s.queue = nullptr;
    s.handler = nullptr;
    s.data = nullptr;
}

void JackMidiClient::waitUntilSent(const Slot& slot) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (alive_ && jack_ringbuffer_read_space(slot.queue) > 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The cycle that took the last message hands it to the server when it ends.
    waitForCycles(1);
}

void JackMidiClient::waitForCycles(unsigned cycles) {
    const unsigned start = cycles_.load();
    // A stopped or stalled server runs no cycles: the wait ends anyway.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (alive_ && cycles_.load() - start < cycles + 1 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int JackMidiClient::process(std::uint32_t frames, void* data) {
    auto* self = static_cast<JackMidiClient*>(data);
    for (Slot& slot : self->slots_) {
        const int state = slot.state.load(std::memory_order_acquire);
        if (state == Free)
            continue;
        void* buffer = jack_port_get_buffer(slot.port, frames);
        if (slot.output) {
            jack_midi_clear_buffer(buffer);
            if (state != Open)
                continue;
            char size = 0;
            unsigned char bytes[kMaxShortMessage];
            while (jack_ringbuffer_peek(slot.queue, &size, 1) == 1) {
                const auto length = static_cast<std::size_t>(size);
                if (jack_ringbuffer_read_space(slot.queue) < length + 1)
                    break;
                jack_ringbuffer_read_advance(slot.queue, 1);
                jack_ringbuffer_read(slot.queue, reinterpret_cast<char*>(bytes), length);
                jack_midi_event_write(buffer, 0, bytes, length);
            }
        } else if (state == Open && slot.handler) {
            const std::uint32_t count = jack_midi_get_event_count(buffer);
            for (std::uint32_t i = 0; i < count; ++i) {
                jack_midi_event_t event;
                if (jack_midi_event_get(&event, buffer, i) == 0 && event.size >= 1 &&
                    event.size <= kMaxShortMessage)
                    slot.handler(event.buffer, event.size, slot.data);
            }
        }
    }
    self->cycles_.fetch_add(1, std::memory_order_release);
    return 0;
}

}  // namespace platform::sound
