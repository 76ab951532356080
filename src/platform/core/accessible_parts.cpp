#include "platform/accessible_parts.h"

#include <map>

namespace platform {

namespace {

std::map<Hwnd, std::vector<AccessiblePart>>& partsByWindow() {
    static std::map<Hwnd, std::vector<AccessiblePart>> parts;
    return parts;
}

}  // namespace

void setAccessibleParts(Hwnd hwnd, std::vector<AccessiblePart> parts) {
    if (parts.empty())
        partsByWindow().erase(hwnd);
    else
        partsByWindow()[hwnd] = std::move(parts);
}

void markAccessiblePart(Hwnd hwnd, std::size_t index, bool marked) {
    auto it = partsByWindow().find(hwnd);
    if (it != partsByWindow().end() && index < it->second.size())
        it->second[index].marked = marked;
}

const std::vector<AccessiblePart>& accessibleParts(Hwnd hwnd) {
    static const std::vector<AccessiblePart> none;
    auto it = partsByWindow().find(hwnd);
    return it == partsByWindow().end() ? none : it->second;
}

}  // namespace platform
