// Files read and written in place, with the backend's advisory lock while a file is appended to.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/core/state.h"
#include "platform/file_access.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using core::be;

struct OpenFile {
    std::FILE* stream = nullptr;
    std::string path;
    bool locked = false;
    bool failed = false;  // a write or flush went wrong
};

std::map<Hfile, OpenFile>& files() {
    static std::map<Hfile, OpenFile> table;
    return table;
}

OpenFile* find(Hfile file) {
    auto it = files().find(file);
    return it == files().end() ? nullptr : &it->second;
}

Hfile add(OpenFile f) {
    static Hfile last = 0;
    const Hfile h = core::nextFreeHandle(last, files());
    if (h == 0) {
        std::fclose(f.stream);
        if (f.locked)
            be().unlockFile(f.path);
        return 0;
    }
    files()[h] = f;
    return h;
}

bool isRegular(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

bool fileExists(const std::string& path) {
    return isRegular(path);
}

Hfile createFile(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    return add(OpenFile{f, path, false, false});
}

Hfile openFileForReading(const std::string& path) {
    // A directory opens for reading on this system and then reads nothing.
    if (!isRegular(path))
        return 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    return add(OpenFile{f, path, false, false});
}

Hfile openFileExclusive(const std::string& path) {
    if (!isRegular(path))
        return 0;
    if (!be().lockFile(path))
        return 0;
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    if (!f) {
        be().unlockFile(path);
        return 0;
    }
    return add(OpenFile{f, path, true, false});
}

std::int64_t seekFile(Hfile file, std::int64_t offset, bool fromEnd) {
    OpenFile* f = find(file);
    if (!f || std::fseek(f->stream, static_cast<long>(offset), fromEnd ? SEEK_END : SEEK_SET) != 0)
        return -1;
    return static_cast<std::int64_t>(std::ftell(f->stream));
}

std::size_t readFile(Hfile file, void* buffer, std::size_t size) {
    OpenFile* f = find(file);
    if (!f || size == 0)
        return 0;
    return std::fread(buffer, 1, size, f->stream);
}

std::size_t writeFile(Hfile file, const void* data, std::size_t size) {
    OpenFile* f = find(file);
    if (!f || size == 0)
        return 0;
    const std::size_t room = std::min(size, be().writableBytes(f->path, size));
    std::size_t written = room == 0 ? 0 : std::fwrite(data, 1, room, f->stream);
    // Flushed at once, so that a full disk shows in this call's count and not at close.
    if (std::fflush(f->stream) != 0) {
        f->failed = true;
        written = 0;
    }
    if (written < size)
        f->failed = true;
    return written;
}

bool truncateFile(Hfile file, std::int64_t size) {
    OpenFile* f = find(file);
    if (!f)
        return false;
    std::fflush(f->stream);
    std::error_code ec;
    fs::resize_file(f->path, static_cast<std::uintmax_t>(size), ec);
    if (ec)
        return false;
    std::fseek(f->stream, static_cast<long>(size), SEEK_SET);
    return true;
}

bool closeFile(Hfile file) {
    auto it = files().find(file);
    if (it == files().end())
        return false;
    OpenFile f = it->second;
    files().erase(it);
    const bool closed = std::fclose(f.stream) == 0;
    if (f.locked)
        be().unlockFile(f.path);
    // A write that failed earlier is a failed file, however the close went.
    return closed && !f.failed;
}

std::string getOpenFileName(const OpenFileOptions& options) {
    for (;;) {
        std::string path = be().openFileDialog(options);
        if (path.empty())
            return path;
        const fs::path name(path);
        if (!options.defaultExtension.empty() && !name.has_extension())
            path += "." + options.defaultExtension;
        if (!options.createPrompt || fileExists(path))
            return path;
        // A name that does not exist yet is the user's to confirm; No goes back to the dialog.
        std::error_code ec;
        if (fs::is_directory(path, ec))
            return path;
        const int answer =
            messageBox(options.owner, path + "\nThis file does not exist.\nCreate the file?",
                       options.title, MB_YESNO | MB_ICONQUESTION);
        if (answer == IDYES)
            return path;
    }
}

}  // namespace platform
