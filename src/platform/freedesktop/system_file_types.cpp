// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/freedesktop/system_file_types.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

namespace platform::freedesktop {
namespace {

namespace fs = std::filesystem;

// Far above any package or entry; a bigger file is not read.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

// Gives an empty string when the size cannot be read or is over the limit, so the parsers below
// simply find no types in such a file. A file of exactly 1048576 bytes is still read.
std::string readSmallFile(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFileBytes)
        return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The regular files of a folder whose names end so, in no particular order.
std::vector<fs::path> filesIn(const fs::path& dir, const std::string& suffix) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing; the walk then ends
    // with what it has.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The name must be longer than the suffix, so a file called just ".xml" does not count.
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            fs::is_regular_file(it->path(), ec))
            files.push_back(it->path());
    }
    return files;
}

// The types a shared-mime-info package declares (the type attributes of its mime-type elements).
void addDeclaredTypes(const std::string& package, std::set<std::string>& declared) {
    // A plain text search, not an XML parse: every occurrence of this text is taken as an element
    // start.
    const std::string element = "<mime-type";
    for (std::size_t at = package.find(element); at != std::string::npos;
         at = package.find(element, at + element.size())) {
        const std::size_t close = package.find('>', at);
        const std::size_t type = package.find("type=", at + element.size());
        // The attribute must lie before the element's own '>', else a type= found further on, in
        // another element, would be credited to this one.
        if (type == std::string::npos || close == std::string::npos || type > close)
            continue;
        // Steps over the five characters of type=, so open stands on the quote. The same quote
        // character, single or double, must end the value.
        const std::size_t open = type + 5;
        if (open >= package.size() || (package[open] != '"' && package[open] != '\''))
            continue;
        const std::size_t end = package.find(package[open], open + 1);
        if (end != std::string::npos && end < close)
            declared.insert(package.substr(open + 1, end - open - 1));
    }
}

// The types in the MimeType key of a desktop entry's [Desktop Entry] group; none for an entry
// that is hidden (deleted for everyone) or not an application.
void addOpenedTypes(const std::string& entry, std::set<std::string>& opened) {
    // Collected aside first, because Type and Hidden may stand after MimeType; only at the end of
    // the entry is it known whether the types count.
    std::set<std::string> types;
    bool inMainGroup = false, application = false, hidden = false;
    std::size_t pos = 0;
    while (pos < entry.size()) {
        std::size_t end = entry.find('\n', pos);
        if (end == std::string::npos)
            end = entry.size();
        std::string line = entry.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // Any other group header switches this off again, so keys of further groups, such as
            // actions, are skipped.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup)
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        // Spaces around the equals sign are dropped: "Type = Application" reads like
        // "Type=Application".
        std::string key = line.substr(0, equals);
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        std::string value = line.substr(equals + 1);
        while (!value.empty() && value.front() == ' ')
            value.erase(0, 1);
        if (key == "Type")
            application = value == "Application";
        else if (key == "Hidden")
            hidden = value == "true";
        else if (key == "MimeType")
            for (std::size_t from = 0; from < value.size();) {
                // Splits at semicolons and skips empty parts: "a/b;;c/d;" gives a/b and c/d. A
                // last type without a semicolon counts too.
                std::size_t semicolon = value.find(';', from);
                if (semicolon == std::string::npos)
                    semicolon = value.size();
                if (semicolon > from)
                    types.insert(value.substr(from, semicolon - from));
                from = semicolon + 1;
            }
    }
    if (application && !hidden)
        opened.insert(types.begin(), types.end());
}

}  // namespace

std::vector<std::string> systemDataDirs() {
    std::vector<std::string> dirs;
    const char* value = std::getenv("XDG_DATA_DIRS");
    const std::string list = value ? value : "";
    // The <= lets the last part be handled even when it is empty; from then becomes size + 1 and
    // the loop ends. "/a::b:/c" gives /a and /c: the empty part and the relative b are dropped.
    for (std::size_t from = 0; from <= list.size();) {
        std::size_t colon = list.find(':', from);
        if (colon == std::string::npos)
            colon = list.size();
        const std::string dir = list.substr(from, colon - from);
        if (!dir.empty() && fs::path(dir).is_absolute())
            dirs.push_back(dir);
        from = colon + 1;
    }
    if (dirs.empty())
        dirs = {"/usr/local/share", "/usr/share"};
    return dirs;
}

// True only when every type is both declared by a package and listed by an application entry. The
// two may come from different data folders, since the sets are filled from all of them before
// anything is compared. An empty list of types gives true.
bool SystemFileTypes::knownSystemWide(const std::vector<FileType>& types) {
    std::set<std::string> declared, opened;
    for (const std::string& dir : systemDataDirs()) {
        for (const fs::path& package : filesIn(fs::path(dir) / "mime" / "packages", ".xml"))
            addDeclaredTypes(readSmallFile(package), declared);
        // Entries in subfolders are found too; the desktop names them by the folder path.
        std::error_code ec;
        const fs::path applications = fs::path(dir) / "applications";
        // A folder without applications gives an end iterator at once, so it adds nothing and
        // raises no error.
        for (fs::recursive_directory_iterator it(applications, ec), end; !ec && it != end;
             it.increment(ec)) {
            const fs::path& path = it->path();
            if (path.extension() == ".desktop" && fs::is_regular_file(path, ec))
                addOpenedTypes(readSmallFile(path), opened);
        }
    }
    for (const FileType& t : types) {
        // The comparison is by the full type name, exact to the letter: a FileType named foo must
        // appear as application/x-foo in both sets.
        const std::string type = "application/x-" + t.name;
        if (!declared.count(type) || !opened.count(type))
            return false;
    }
    return true;
}

}  // namespace platform::freedesktop
