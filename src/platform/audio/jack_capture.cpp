// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/jack_capture.h"

#include <algorithm>
#include <string>

namespace platform::audio {

// Lists the JACK clients that offer audio and captures from one of them through an input port of
// its own. openClient comes first, since it makes the client and port and learns the rate; start
// then stores the receiver, activates the client and connects the source. From there JACK's
// callbacks drive the work: process hands each period to the receiver, while registration and
// shutdown report a vanished source port or server through the gone callback. close drops the
// client and is harmless when none is open.
JackCapture::~JackCapture() {
    close();
}

std::vector<JackCapture::Source> JackCapture::sources() {
    std::vector<Source> found;
    jack_status_t status{};
    // JackNoStartServer keeps a mere listing from launching a server; without a running one the
    // list is empty.
    jack_client_t* client = jack_client_open("zultra-list", JackNoStartServer, &status);
    if (!client)
        return found;
    const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    for (const char** port = ports; port && *port; ++port) {
        const std::string full = *port;
        const std::string owner = full.substr(0, full.find(':'));
        jack_port_t* handle = jack_port_by_name(client, *port);
        const bool physical = handle && (jack_port_flags(handle) & JackPortIsPhysical) != 0;
        // Ports are merged by the name before the colon: system:capture_1 and system:capture_2
        // give one entry, "system", physical as soon as one of its ports is.
        auto known = std::find_if(found.begin(), found.end(),
                                  [&owner](const Source& s) { return s.client == owner; });
        if (known == found.end())
            found.push_back(Source{owner, physical});
        else
            known->physical = known->physical || physical;
    }
    if (ports)
        jack_free(static_cast<void*>(ports));
    jack_client_close(client);
    // Physical sources move to the front; the partition is stable, so each group keeps the
    // server's order.
    std::stable_partition(found.begin(), found.end(), [](const Source& s) { return s.physical; });
    return found;
}

bool JackCapture::openClient(const std::string& clientName, std::string& reason) {
    close();
    serverGone_ = false;
    samples_ = nullptr;
    peer_ = nullptr;
    jack_status_t status{};
    client_ = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
    if (!client_) {
        reason = "The JACK server does not answer.";
        return false;
    }
    rate_ = jack_get_sample_rate(client_);
    port_ = jack_port_register(client_, "input", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    if (!port_ || jack_set_process_callback(client_, process, this) != 0) {
        reason = "The JACK input port cannot be made.";
        close();
        return false;
    }
    jack_on_shutdown(client_, shutdown, this);
    jack_set_port_registration_callback(client_, registration, this);
    return true;
}

bool JackCapture::start(const std::string& source, Samples samples, Gone gone, void* data,
                        std::string& reason) {
    if (!client_)
        return false;
    // samples_ is set last because process delivers nothing while it is null, so data_ is in place
    // before the first delivery.
    gone_ = gone;
    data_ = data;
    samples_ = samples;
    // JACK connects ports of active clients only, so this precedes jack_connect.
    if (jack_activate(client_) != 0) {
        reason = "The JACK client cannot start.";
        return false;
    }
    // The first of its ports, as the server lists them (capture_1 before capture_2).
    const char** ports =
        jack_get_ports(client_, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    bool connected = false;
    // The colon keeps source "system" from matching a port such as "system2:out".
    const std::string prefix = source + ":";
    for (const char** port = ports; port && *port && !connected; ++port) {
        if (std::string(*port).compare(0, prefix.size(), prefix) != 0)
            continue;
        peer_ = jack_port_by_name(client_, *port);
        connected = jack_connect(client_, *port, jack_port_name(port_)) == 0;
    }
    if (ports)
        jack_free(static_cast<void*>(ports));
    if (!connected)
        reason = "The JACK client \"" + source + "\" offers no audio output.";
    return connected;
}

void JackCapture::close() {
    if (!client_)
        return;
    // After a shutdown the client is not closed through JACK, only forgotten.
    if (!serverGone_.load())
        jack_client_close(client_);
    client_ = nullptr;
    port_ = nullptr;
}

int JackCapture::process(jack_nframes_t frames, void* self) {
    auto* capture = static_cast<JackCapture*>(self);
    const auto* in = static_cast<const float*>(jack_port_get_buffer(capture->port_, frames));
    const Samples samples = capture->samples_.load();
    if (in && samples)
        samples(in, frames, capture->data_);
    return 0;
}

void JackCapture::registration(jack_port_id_t port, int registered, void* self) {
    auto* capture = static_cast<JackCapture*>(self);
    if (registered || !capture->client_ || !capture->peer_.load())
        return;
    // The port's pointer is what jack_port_by_name gave for the same port at the connection.
    if (jack_port_by_id(capture->client_, port) != capture->peer_.load())
        return;
    // Cleared before telling, so a later unregistration no longer matches and this loss is told
    // once.
    capture->peer_ = nullptr;
    if (capture->gone_)
        capture->gone_(capture->data_);
}

void JackCapture::shutdown(void* self) {
    auto* capture = static_cast<JackCapture*>(self);
    // Set before the callback, so that whoever reacts to it already finds the server marked as
    // gone.
    capture->serverGone_ = true;
    if (capture->gone_)
        capture->gone_(capture->data_);
}

}  // namespace platform::audio
