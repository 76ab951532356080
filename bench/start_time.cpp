// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-process start-up time, seen from outside: starts a program on the X display it is given
// ($DISPLAY), watches the display for the program's first top-level window to be mapped and then
// drawn into (DAMAGE extension), prints the times from the fork and ends the program.
//
//   start_time [--hold MS] PROGRAM [ARG]...
//   -> first_paint_ms=112.3 map_ms=104.9 window=612x326
//
// With --hold, the program runs on for MS milliseconds after its first paint, is then asked to
// end (SIGTERM) and how it ended is printed on a second line: "end=exit:0", "end=signal:11", or
// "end=killed" when it had to be killed (start_loop.sh counts the crashes).
//
// The first paint is the first damage to a mapped top-level window: what the user first sees of
// the program, whichever window that is (the size tells which).
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// How the program ended: its wait status, or -1 when it had to be killed.
int endChild(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

void printEnd(int status) {
    if (status == -1)
        std::printf("end=killed\n");
    else if (WIFSIGNALED(status))
        std::printf("end=signal:%d\n", WTERMSIG(status));
    else
        std::printf("end=exit:%d\n", WEXITSTATUS(status));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    int holdMs = -1;
    if (argc > 3 && std::strcmp(argv[1], "--hold") == 0) {
        holdMs = std::atoi(argv[2]);
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: start_time [--hold MS] PROGRAM [ARG]...\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "start_time: cannot open the display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "start_time: the display has no DAMAGE extension\n");
        return 2;
    }
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Top-level windows are children of the root: their creation and mapping come to us.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the mask is in force before the program starts.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }

    struct Watched {
        xcb_damage_damage_t damage = 0;
        bool mapped = false;
    };
    std::map<xcb_window_t, Watched> windows;
    double mapMs = -1;
    int status = 1;
    int childStatus = 0;
    bool childEnded = false;
    const int fd = xcb_get_file_descriptor(c);
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    while (status == 1 && Clock::now() < deadline) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(c),
                                                                         &std::free);
        if (!event) {
            if (waitpid(pid, &childStatus, WNOHANG) == pid) {
                childEnded = true;
                break;
            }
            if (xcb_connection_has_error(c))
                break;
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 100);
            continue;
        }
        const int type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            if (e->parent == root && !e->override_redirect) {
                // Watched from its creation, so that no drawing can come before we look.
                Watched& w = windows[e->window];
                w.damage = xcb_generate_id(c);
                xcb_damage_create(c, w.damage, e->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(c);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
            auto it = windows.find(e->window);
            if (it != windows.end() && !it->second.mapped) {
                it->second.mapped = true;
                if (mapMs < 0)
                    mapMs = msSince(start);
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const double paintMs = msSince(start);
            const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
            auto it = windows.find(e->drawable);
            if (it == windows.end())
                continue;
            // Reported once until subtracted: drawing before the map must not hide the first
            // drawing after it.
            xcb_damage_subtract(c, it->second.damage, XCB_NONE, XCB_NONE);
            xcb_flush(c);
            if (!it->second.mapped)
                continue;
            std::printf("first_paint_ms=%.1f map_ms=%.1f window=%dx%d\n", paintMs, mapMs,
                        e->geometry.width, e->geometry.height);
            std::fflush(stdout);
            status = 0;
        }
    }
    if (status != 0 && childEnded) {
        std::fprintf(stderr, "start_time: the program ended (%s %d) before a window was drawn\n",
                     WIFSIGNALED(childStatus) ? "signal" : "exit status",
                     WIFSIGNALED(childStatus) ? WTERMSIG(childStatus) : WEXITSTATUS(childStatus));
    } else if (status != 0) {
        std::fprintf(stderr, "start_time: no window was drawn\n");
    }
    if (childEnded) {
        if (holdMs >= 0)
            printEnd(childStatus);
    } else if (holdMs >= 0) {
        if (status == 0)
            usleep(static_cast<useconds_t>(holdMs) * 1000);
        printEnd(waitpid(pid, &childStatus, WNOHANG) == pid ? childStatus : endChild(pid));
    } else {
        endChild(pid);
    }
    xcb_disconnect(c);
    return status;
}
