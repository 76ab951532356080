// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The part of a start that the program's own JACK client costs, as start_bench.sh adds it to
// widgets_window's start: a fresh process opens a client on the running server ($JACK_DEFAULT_
// SERVER), activates it with one output port as the synthesiser's driver does, and prints the
// time from the call to the activated client.
//   jack_open  ->  jack_open_ms=28.7
#include <jack/jack.h>

#include <chrono>
#include <cstdio>

namespace {
void quiet(const char*) {}
int silence(jack_nframes_t, void*) {
    return 0;
}
}  // namespace

int main() {
    jack_set_error_function(quiet);
    jack_set_info_function(quiet);
    const auto start = std::chrono::steady_clock::now();
    jack_status_t status{};
    jack_client_t* client = jack_client_open("jack_open_bench", JackNoStartServer, &status);
    if (!client) {
        std::fprintf(stderr, "jack_open: no JACK server answers\n");
        return 2;
    }
    jack_set_process_callback(client, silence, nullptr);
    jack_port_register(client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    if (jack_activate(client) != 0) {
        std::fprintf(stderr, "jack_open: the client did not activate\n");
        return 2;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("jack_open_ms=%.1f\n", ms);
    jack_client_close(client);
    return 0;
}
