// The live-score server's routing and checks on any request: the library parses the request
// line and headers, and this is what the program decides from them. The input's first line is
// the method, the second the path, and every further line a "Name: value" header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "live/live_server.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t begin = 0;
    while (begin <= text.size() && out.size() < 40) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts =
        lines(std::string(reinterpret_cast<const char*>(data), size));
    const std::string method = parts.empty() ? "" : parts[0];
    const std::string path = parts.size() < 2 ? "" : parts[1];
    std::vector<platform::HttpHeader> headers;
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const std::size_t colon = parts[i].find(':');
        if (colon == std::string::npos)
            continue;
        std::size_t value = colon + 1;
        while (value < parts[i].size() && parts[i][value] == ' ')
            ++value;
        headers.push_back({parts[i].substr(0, colon), parts[i].substr(value)});
    }
    const live::Route route = live::routeRequest(method, path, headers, 47150);
    // A value or a stream is only ever of a topic and an item that exist, and only a request
    // that was let through gets one.
    const bool answered = route.kind == live::Route::Value || route.kind == live::Route::Stream;
    if (answered && (route.status != 200 || route.topic < 0 || route.topic > 4 || route.item < 0 ||
                     route.item > 5))
        std::abort();
    if (route.kind == live::Route::Refused && route.status == 200)
        std::abort();
    return 0;
}
