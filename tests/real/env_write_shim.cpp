// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the real program by environment_test: every write to the environment (setenv,
// putenv, unsetenv, clearenv; GLib's g_setenv and g_unsetenv end in the first and third) and
// every thread started is appended to the file that ZULTRA_ENV_LOG names, one line each:
//   <call> <name> thread=<main|other> threads=<threads started so far> <frames of the caller>
// with "thread" as the call for a thread's start. A write while another thread may be reading
// the environment can make getenv() read freed memory. Threads are counted through
// pthread_create, which every thread of the program and its libraries comes from.
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<int> g_threads{0};
int g_log = -1;

bool onMainThread() {
    return ::syscall(SYS_gettid) == ::getpid();
}

void note(const char* call, const char* name) {
    if (g_log < 0)
        return;
    char line[512];
    const char* end = name ? std::strchr(name, '=') : nullptr;
    const int length =
        name ? (end ? static_cast<int>(end - name) : static_cast<int>(std::strlen(name))) : 0;
    int n = std::snprintf(line, sizeof line, "%s %.*s thread=%s threads=%d", call,
                          length > 200 ? 200 : length, name ? name : "",
                          onMainThread() ? "main" : "other", g_threads.load());
    if (n < 0)
        return;
    // The callers, by symbol where the library exports one: they name the library that wrote.
    void* frames[8];
    const int count = ::backtrace(frames, 8);
    char** symbols = ::backtrace_symbols(frames, count);
    for (int i = 2; symbols && i < count && n < static_cast<int>(sizeof line) - 2; ++i) {
        const char* s = std::strrchr(symbols[i], '/');
        n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), " %s",
                           s ? s + 1 : symbols[i]);
    }
    std::free(symbols);
    if (n > static_cast<int>(sizeof line) - 2)
        n = static_cast<int>(sizeof line) - 2;
    line[n++] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(g_log, line, static_cast<std::size_t>(n));
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void openLog() {
    // Read before main(), while this is the only thread.
    const char* path = std::getenv("ZULTRA_ENV_LOG");
    if (path && *path)
        g_log = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

}  // namespace

extern "C" {

int setenv(const char* name, const char* value, int overwrite) {
    note("setenv", name);
    static auto real = next<int (*)(const char*, const char*, int)>("setenv");
    return real(name, value, overwrite);
}

int putenv(char* string) {
    note("putenv", string);
    static auto real = next<int (*)(char*)>("putenv");
    return real(string);
}

int unsetenv(const char* name) {
    note("unsetenv", name);
    static auto real = next<int (*)(const char*)>("unsetenv");
    return real(name);
}

int clearenv() {
    note("clearenv", nullptr);
    static auto real = next<int (*)()>("clearenv");
    return real();
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                   void* arg) {
    static auto real =
        next<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
    note("thread", nullptr);
    g_threads.fetch_add(1);
    return real(thread, attr, start, arg);
}

}  // extern "C"
