// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "real/jack_server.h"

#include <fcntl.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

namespace realtest {

namespace {

// Starts helper processes and a private JACK server for tests, and exchanges ports, MIDI and text
// with them. Process forks, polls and reaps one child; JackServer keeps jackd in such a Process
// and questions it through a short-lived Client. Clients find the server by the name restart()
// puts in the environment, so that has to come before a Client opens. MidiSender holds a
// longer-lived client whose process callback drains the queue that send() fills. The remaining
// functions capture output and turn text files and MIDI dumps into values that tests can compare.
void quietJack(const char*) {}

struct Client {
    jack_client_t* client = nullptr;
    Client() {
        // The handlers go in before the open, because a refused open reports errors too, and
        // JackServer::answers() meets refusals while the server is still coming up.
        jack_set_error_function(quietJack);
        jack_set_info_function(quietJack);
        jack_status_t status{};
        client = jack_client_open("zultra-test-probe", JackNoStartServer, &status);
    }
    ~Client() {
        if (client)
            jack_client_close(client);
    }
};

}  // namespace

// Ends a child still held from an earlier start, then forks. The result tells whether the fork
// worked, not whether the program could be executed.
bool Process::start(const std::vector<std::string>& argv, const std::string& outputPath) {
    stop();
    std::vector<char*> args;
    // The pointers refer to the caller's strings, which outlive the fork; execvp needs the closing
    // null.
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const std::string output = outputPath.empty() ? "/dev/null" : outputPath;
    // Taken before the fork, so that the child can tell its real parent from a process that
    // adopted it.
    const pid_t parent = getpid();

    pid_ = fork();
    if (pid_ < 0)
        return false;
    if (pid_ == 0) {
        // A test that crashes must not leave its server or peers behind.
        // SIGTERM, so that a JACK server takes itself out of the machine's server registry; it
        // holds only eight, and a killed server's entry stays until the registry is removed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have died between fork and prctl, and then the death signal would never
        // come.
        if (getppid() != parent)
            _exit(127);
        const int in = open("/dev/null", O_RDONLY);
        // O_TRUNC drops the text of an earlier run that used the same path.
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execvp(args[0], args.data());
        // Reached when execvp fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent; the parent sees status 127 from waitExit().
        _exit(127);
    }
    return true;
}

// Reaps the child if it has ended. Its status is dropped here, so a waitExit() after a false
// answer returns -1.
bool Process::running() {
    if (pid_ <= 0)
        return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

bool Process::signal(int signalNumber) {
    return pid_ > 0 && kill(pid_, signalNumber) == 0;
}

int Process::waitExit(std::chrono::milliseconds timeout) {
    if (pid_ <= 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    // WNOHANG makes this a poll every 10 ms. On timeout pid_ stays set, so the child can still be
    // signalled, waited for or stopped.
    while (waitpid(pid_, &status, WNOHANG) != pid_) {
        if (std::chrono::steady_clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The child is reaped and its number may be reused, so it must not be signalled again.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

void Process::stop() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    int status = 0;
    // 300 polls of 10 ms give the child about 3 seconds to end on SIGTERM.
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    // SIGKILL cannot be caught, so this blocking wait collects the child and leaves no zombie.
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

std::string startXvfb(Process& xvfb, const std::string& outputPath) {
    // Two servers starting at once may reach for the same number; the loser dies and is retried.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // With -displayfd 1 the server writes its display number to standard output, which Process
        // sends to outputPath.
        if (!xvfb.start(
                {"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"},
                outputPath))
            return {};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            std::istringstream lines(readFile(outputPath));
            for (std::string line; std::getline(lines, line);) {
                // Messages share the file with the number, so a line counts only if it is all
                // digits: "99" gives ":99".
                if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                    return ":" + line;
            }
            // A server that has ended will not write a number; go to the next attempt without
            // waiting out the 10 seconds.
            if (!xvfb.running())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        xvfb.stop();
    }
    return {};
}

bool JackServer::start() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once, the counter separates servers within
    // one: process 4242 names its first server "zultra-test-4242-1".
    name_ = "zultra-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    return restart();
}

bool JackServer::restart() {
    jackd_.stop();
    // Both variables are set before jackd starts, and later children inherit them. Client passes
    // no server name, so the JACK library takes it from here.
    setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    if (!jackd_.start({"jackd", "-n", name_, "-d", "dummy", "-r", "48000", "-p", "256"}))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!jackd_.running())
            return false;
        // A live process is not yet a ready server; it counts as started once a client can open.
        if (answers())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void JackServer::stop() {
    jackd_.stop();
}

bool JackServer::answers() const {
    return Client().client != nullptr;
}

std::vector<std::string> JackServer::ports(const std::string& pattern) const {
    Client c;
    std::vector<std::string> names;
    if (!c.client)
        return names;
    // The list is null when no port matches. The names are copied before the list is freed.
    if (const char** found = jack_get_ports(c.client, pattern.c_str(), nullptr, 0)) {
        for (const char** p = found; *p; ++p)
            names.emplace_back(*p);
        jack_free(found);
    }
    return names;
}

// One client serves the whole wait. Without a server the answer is false at once, not after the
// timeout.
bool JackServer::waitForPort(const std::string& port, std::chrono::milliseconds timeout) const {
    Client c;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (c.client && std::chrono::steady_clock::now() < deadline) {
        if (jack_port_by_name(c.client, port.c_str()))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// False also when no client could be opened, so it does not prove that the port still exists.
bool JackServer::waitForPortGone(const std::string& port, std::chrono::milliseconds timeout) const {
    Client c;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (c.client && std::chrono::steady_clock::now() < deadline) {
        if (!jack_port_by_name(c.client, port.c_str()))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool JackServer::connected(const std::string& a, const std::string& b) const {
    Client c;
    if (!c.client)
        return false;
    jack_port_t* port = jack_port_by_name(c.client, a.c_str());
    return port && jack_port_connected_to(port, b.c_str());
}

CapturedOutput::CapturedOutput() {
    // Text buffered so far belongs to the old destination, so it is flushed before the descriptors
    // change.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    char pattern[] = "/tmp/zultra-output-XXXXXX";
    const int fd = mkstemp(pattern);
    path_ = pattern;
    savedOut_ = dup(1);
    savedErr_ = dup(2);
    // Both descriptors share one open file and its offset, so output and errors land in the order
    // written. They keep the file open after fd is closed.
    dup2(fd, 1);
    dup2(fd, 2);
    close(fd);
}

CapturedOutput::~CapturedOutput() {
    finish();
}

std::string CapturedOutput::finish() {
    // A negative savedOut_ marks a finished capture: a second call returns "", and the destructor
    // does nothing after an explicit finish().
    if (savedOut_ < 0)
        return {};
    // Flushed while 1 and 2 still point at the file; otherwise the last text would go to the
    // restored output.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    dup2(savedOut_, 1);
    dup2(savedErr_, 2);
    close(savedOut_);
    close(savedErr_);
    savedOut_ = savedErr_ = -1;
    std::string text = readFile(path_);
    unlink(path_.c_str());
    return text;
}

// A file that cannot be opened reads as "", which lets startXvfb() poll before its server has
// written anything.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<DumpedEvent> dumpedEvents(const std::string& output) {
    // Lines read "  96: 9c 3c 64 note on  (channel 12): pitch  60, velocity 100"; the number is
    // the frame (counted from the dump's start with -a).
    std::vector<DumpedEvent> events;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::istringstream tokens(line.substr(colon + 1));
        std::string token, bytes;
        // Takes two-digit hex tokens until the first other one: in "9c 3c 64 note on" it stops at
        // "note", leaving "9c 3c 64".
        while (tokens >> token && token.size() == 2 &&
               std::isxdigit(static_cast<unsigned char>(token[0])) &&
               std::isxdigit(static_cast<unsigned char>(token[1])))
            bytes += (bytes.empty() ? "" : " ") + token;
        if (bytes.empty())
            continue;
        // atoll skips the padding before the number, so "  96" becomes frame 96.
        events.push_back({std::atoll(line.substr(0, colon).c_str()), bytes});
    }
    return events;
}

std::vector<std::string> dumpedMessages(const std::string& output) {
    std::vector<std::string> messages;
    for (const DumpedEvent& e : dumpedEvents(output))
        messages.push_back(e.bytes);
    return messages;
}

struct MidiSender::Impl {
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    jack_ringbuffer_t* queue = nullptr;

    // The process thread takes what the test queued; three bytes a message.
    static int process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<Impl*>(arg);
        void* buffer = jack_port_get_buffer(self->port, frames);
        jack_midi_clear_buffer(buffer);
        unsigned char message[3];
        // Runs on JACK's thread while send() fills the other end. Waiting for three bytes keeps a
        // partly written message from being taken.
        while (jack_ringbuffer_read_space(self->queue) >= sizeof message) {
            jack_ringbuffer_read(self->queue, reinterpret_cast<char*>(message), sizeof message);
            // Offset 0 puts the queued messages at the start of this period, in the order they
            // were sent.
            jack_midi_event_write(buffer, 0, message, sizeof message);
        }
        return 0;
    }
};

bool MidiSender::open(const std::string& name) {
    close();
    impl_ = new Impl;
    jack_status_t status{};
    impl_->client = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (!impl_->client) {
        close();
        return false;
    }
    // A JACK ring buffer keeps one byte free, so 4096 bytes hold 4095, or 1365 messages of three
    // bytes.
    impl_->queue = jack_ringbuffer_create(4096);
    impl_->port =
        jack_port_register(impl_->client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    // Activation comes last because process() uses the port and the queue as soon as it is called.
    if (!impl_->port || jack_set_process_callback(impl_->client, Impl::process, impl_) != 0 ||
        jack_activate(impl_->client) != 0) {
        close();
        return false;
    }
    return true;
}

void MidiSender::close() {
    if (!impl_)
        return;
    // Closing the client ends the callbacks, so it must come before the queue and impl_ they use
    // are freed. The null checks let open() call this after a partial setup.
    if (impl_->client)
        jack_client_close(impl_->client);
    if (impl_->queue)
        jack_ringbuffer_free(impl_->queue);
    delete impl_;
    impl_ = nullptr;
}

void MidiSender::send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    if (!impl_ || !impl_->queue)
        return;
    const char message[3] = {static_cast<char>(status), static_cast<char>(data1),
                             static_cast<char>(data2)};
    jack_ringbuffer_write(impl_->queue, message, sizeof message);
}

// Keeps a count for each note number: "9c 3c 64" adds one to "3c", and a message with another
// status takes one away. An empty list is balanced; a message that is not three bytes long makes
// the result false.
bool notesBalanced(const std::vector<std::string>& messages) {
    std::map<std::string, int> open;
    for (const std::string& m : messages) {
        if (m.size() != 8)
            return false;
        open[m.substr(3, 2)] += m.compare(0, 2, "9c") == 0 ? 1 : -1;
    }
    for (const auto& [note, count] : open)
        if (count != 0)
            return false;
    return true;
}

}  // namespace realtest
