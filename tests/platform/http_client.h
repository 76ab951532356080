// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The client side of http_test.cpp, one for each server backend: the simulated one answers
// through the simulated client, the real one through a socket to the loopback interface.
#pragma once

#include <string>
#include <vector>

#include "platform/http.h"

namespace httptest {

// Installs a fresh platform (the simulated windows) with the server backend under test.
void installServerBackend();
void removeServerBackend();
// A port for the server: any for the simulated one, a free one for the real one.
int serverPort();

struct Reply {
    int status = 0;  // 0: no answer
    std::string contentType;
    std::string body;
};
// Runs the program's messages until the answer is in.
Reply request(int port, const std::string& method, const std::string& path,
              const std::vector<platform::HttpHeader>& headers);

// An event-stream client on one path.
class Stream {
  public:
    Stream(int port, const std::string& path);
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    // The body received so far (after the headers), handling the program's messages until it
    // holds `text` or the stream ended.
    std::string waitFor(const std::string& text);
    bool ended();  // handling messages until the end is seen, or a while passed

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace httptest
