// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/freedesktop/freedesktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/freedesktop/system_file_types.h"
#include "platform/profile.h"
#include "platform/program_files.h"
#include "platform/system.h"

// Writes the program's file types and menu folders as XML and desktop-entry files below the user's
// data and configuration directories, and starts the desktop's tools directly, without a shell.
// Most text passes through an escaping function for the format it lands in; command lines get two
// layers, quoting first and string escaping after. Files are replaced whole through writeFile,
// except the list of default applications, which the profile writer edits in place. folderEntries_
// remembers the entries of each folder, so createFolder must come before addItem, and each change
// writes that folder's menu file anew from the list.
extern char** environ;

namespace platform::freedesktop {
namespace {

namespace fs = std::filesystem;

const char* const kVendor = "zultra";  // the prefix of every file this backend writes

fs::path dataHome() {
    return xdgBaseDir("XDG_DATA_HOME", ".local/share");
}

fs::path configHome() {
    return xdgBaseDir("XDG_CONFIG_HOME", ".config");
}

// The whole file or nothing: a half-written entry must not replace a good one.
bool writeFile(const fs::path& path, const std::string& text) {
    // The error code only keeps create_directories from throwing; the result comes from
    // replaceFile alone.
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return replaceFile(path.string(), text) == ReplaceResult::Ok;
}

// Runs a tool of the desktop with these arguments (no shell) and waits for it. A tool that is not
// installed is left out: the desktop then reads the files on its own, only later.
void runTool(std::vector<std::string> arguments) {
    // The pointers lead into the strings of `arguments`, which is taken by value so that they are
    // writable and outlive the call; the null pointer added last ends the list.
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp looks the tool up in PATH and returns an error number, so nonzero means there
    // is no child to wait for.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return;
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again; any other error ends it. The
    // tool's exit status is not looked at.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// Lower-cases ASCII letters, keeps digits and turns each run of other bytes into one hyphen, with
// none at the start: "Live  Scores!" becomes "live-scores-" and loses the last hyphen below. A
// name without ASCII letters or digits gives an empty string.
std::string slug(const std::string& name) {
    std::string s;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            s += c;
        else if (u >= 'A' && u <= 'Z')
            s += static_cast<char>(u - 'A' + 'a');
        else if (!s.empty() && s.back() != '-')
            s += '-';
    }
    while (!s.empty() && s.back() == '-')
        s.pop_back();
    return s;
}

// The common stem of a folder's .directory file, its .menu file and its entries: "Zultra Tools"
// gives "zultra-zultra-tools".
std::string folderId(const std::string& folder) {
    return std::string(kVendor) + "-" + slug(folder);
}

// The magic value of a shared-mime-info string match: bytes other than printable ASCII as octal.
std::string magicValue(const std::string& bytes) {
    std::string s;
    for (char c : bytes) {
        // Unsigned, so that a byte such as 0xFF is 255 and prints as \377 rather than as a
        // negative number widened to int.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u == '\\') {
            s += "\\\\";
        } else if (u >= 0x20 && u < 0x7f) {
            s += c;
        } else {
            char octal[8];
            // Always three digits, so that a digit following in the text is not taken into the
            // escape; with the backslash and the end mark that fills five of the eight bytes.
            std::snprintf(octal, sizeof octal, "\\%03o", u);
            s += octal;
        }
    }
    // Printable characters such as < are still bare here, so the XML escaping follows: the bytes
    // A, zero, < come out as A\000&lt;.
    return escapeXml(s);
}

// Gives a whole line with its newline, or nothing when the icon file is missing, so callers can
// splice it in between other keys.
std::string iconLine(const std::string& program) {
    const std::string icon = shippedFileFor(ShippedFile::Icon, program);
    std::error_code ec;
    return fs::is_regular_file(icon, ec) ? "Icon=" + escapeStringValue(icon) + "\n" : "";
}

// One of these is enough to put an argument in quotes. The percent sign is not among them because
// execValue doubles it before asking.
bool isReserved(char c) {
    return std::string(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string::npos;
}

}  // namespace

std::string runningProgramPath() {
    std::error_code ec;
    fs::path path = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

std::string shippedFileFor(ShippedFile file, const std::string& program) {
    const char* installed = "";
    const char* source = "";
    switch (file) {
        case ShippedFile::HelpIndex:
            installed = "share/zultra/help/index.html";
            source = "docs/help/index.html";
            break;
        case ShippedFile::Spreadsheet:
            installed = "share/zultra/zultra-scores.fods";
            source = "data/zultra-scores.fods";
            break;
        case ShippedFile::Readme:
            installed = "share/doc/zultra/README.md";
            source = "README.md";
            break;
        case ShippedFile::Icon:
            installed = "share/icons/hicolor/scalable/apps/io.github.zultra.zultra.svg";
            source = "data/zultra.svg";
            break;
        case ShippedFile::DrillFolder:
            installed = "share/zultra/drills";
            source = "data/drills";
            break;
    }
    std::error_code ec;
    if (!program.empty()) {
        // Two levels up from the program file is the installation prefix: /usr/bin/zultra gives
        // /usr, and the drills are then looked for in /usr/share/zultra/drills.
        const fs::path prefix = fs::path(program).parent_path().parent_path();
        const bool folder = file == ShippedFile::DrillFolder;
        if (folder ? fs::is_directory(prefix / installed, ec)
                   : fs::is_regular_file(prefix / installed, ec))
            return (prefix / installed).string();
    }
    // Without an installed copy the path leads into the source tree; whether the file exists there
    // is not checked.
    return (fs::path(ZULTRA_SOURCE_DIR) / source).string();
}

// A raw newline would end the key's line in a desktop entry, and a lone backslash would be read as
// the start of an escape.
std::string escapeStringValue(const std::string& text) {
    std::string s;
    for (char c : text) {
        switch (c) {
            case '\\':
                s += "\\\\";
                break;
            case '\n':
                s += "\\n";
                break;
            case '\t':
                s += "\\t";
                break;
            case '\r':
                s += "\\r";
                break;
            default:
                s += c;
        }
    }
    return s;
}

// Each character is replaced once in a single pass, so the & of an entity just written is not
// escaped again. Both kinds of quote are covered, which lets the result stand in an attribute
// value.
std::string escapeXml(const std::string& text) {
    std::string s;
    for (char c : text) {
        switch (c) {
            case '&':
                s += "&amp;";
                break;
            case '<':
                s += "&lt;";
                break;
            case '>':
                s += "&gt;";
                break;
            case '"':
                s += "&quot;";
                break;
            case '\'':
                s += "&apos;";
                break;
            default:
                s += c;
        }
    }
    return s;
}

std::string execValue(const std::vector<std::string>& arguments) {
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (!line.empty())
            line += ' ';
        // Only an argument that is exactly %f stays a placeholder; within a longer one the percent
        // sign is doubled, so --file=%f becomes --file=%%f.
        if (a == "%f") {
            line += a;
            continue;
        }
        // GLib takes the program word literally when it checks that the program exists, so a
        // doubled % there makes it drop the entry; env, which does exist, starts it instead.
        if (i == 0 && a.find('%') != std::string::npos)
            line += "env ";
        std::string word;
        // An empty argument has to be written as a pair of quotes, or it would vanish from the
        // line.
        bool quote = a.empty();
        for (char c : a) {
            if (c == '%') {
                word += "%%";
                continue;
            }
            if (isReserved(c))
                quote = true;
            // These four need a backslash even within quotes. All of them are reserved too, so
            // such a backslash never stands in an unquoted word.
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                word += '\\';
            word += c;
        }
        line += quote ? "\"" + word + "\"" : word;
    }
    // The second layer, undone first by a reader of the entry. The argument a$b is quoted as
    // "a\$b" and stored as "a\\$b"; a single backslash ends up as four.
    return escapeStringValue(line);
}

// An empty path means the running program; the stored path is what shipped files and the icon are
// found from.
FreedesktopBackend::FreedesktopBackend(std::string program)
    : program_(program.empty() ? runningProgramPath() : std::move(program)) {}

std::string FreedesktopBackend::moduleFileName() {
    return program_;
}

std::string FreedesktopBackend::shippedFile(ShippedFile file) {
    return shippedFileFor(file, program_);
}

// Works in the order package, entries with their defaults, caches, and returns at the first write
// that fails, leaving what was written before it and not running the tools.
bool FreedesktopBackend::registerTypes(const std::vector<FileType>& types) {
    std::string package =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const FileType& t : types) {
        package += "  <mime-type type=\"application/x-" + escapeXml(t.name) + "\">\n";
        package += "    <comment>" + escapeXml(t.comment) + "</comment>\n";
        // A type without first bytes is declared by its name patterns alone.
        if (!t.magic.empty())
            package +=
                "    <magic priority=\"50\">\n      <match type=\"string\" offset=\"0\" "
                "value=\"" +
                magicValue(t.magic) + "\"/>\n    </magic>\n";
        for (const std::string& glob : t.globs)
            package += "    <glob pattern=\"" + escapeXml(glob) + "\"/>\n";
        package += "  </mime-type>\n";
    }
    package += "</mime-info>\n";
    const fs::path mime = dataHome() / "mime";
    if (!writeFile(mime / "packages" / (std::string(kVendor) + ".xml"), package))
        return false;

    const fs::path applications = dataHome() / "applications";
    const fs::path mimeapps = configHome() / "mimeapps.list";
    std::error_code ec;
    // mimeapps.list does not go through writeFile, which makes the parent directory for other
    // files, so it is made here.
    fs::create_directories(configHome(), ec);
    for (const FileType& t : types) {
        // NoDisplay keeps the entry out of the menus while the desktop can still open files with
        // it.
        const std::string entry =
            "[Desktop Entry]\nType=Application\nName=" + escapeStringValue(t.application) +
            "\nComment=" + escapeStringValue(t.comment) + "\nExec=" + execValue(t.command) + "\n" +
            iconLine(program_) + "MimeType=application/x-" + t.name +
            ";\nNoDisplay=true\nTerminal=false\n";
        // The entry is written before it is named as the default, so the default does not point at
        // an entry that failed.
        if (!writeFile(applications / (t.name + ".desktop"), entry))
            return false;
        // The profile writer keeps every other line of the file, the user's own defaults too.
        if (!writePrivateProfileString("Default Applications", "application/x-" + t.name,
                                       t.name + ".desktop", mimeapps.string()))
            return false;
    }
    // Both tools build their caches from the files they find, so they run last. The first takes
    // the mime directory itself, not the packages folder in it.
    runTool({"update-mime-database", mime.string()});
    runTool({"update-desktop-database", applications.string()});
    return true;
}

// The desktop's own opener, without a shell; a browser may outlive the program, so the opener is
// waited for off the program's thread and leaves no zombie behind.
bool FreedesktopBackend::openUrl(const std::string& url) {
    // rfind from position 0 matches only at the start, so other schemes, and text that the opener
    // would take for an option, are refused.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        return false;
    std::string tool = "xdg-open";
    std::string target = url;
    char* argv[] = {tool.data(), target.data(), nullptr};
    pid_t pid = 0;
    // Success means that the opener was started, not that a page was shown.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0)
        return false;
    // The process number is captured by value because this function returns while the thread still
    // waits.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool FreedesktopBackend::programEntryInstalled() {
    for (const std::string& dir : systemDataDirs()) {
        // With an error code, a directory that cannot be looked into counts as not holding the
        // entry and the search goes on.
        std::error_code ec;
        if (fs::is_regular_file(fs::path(dir) / "applications" / "io.github.zultra.zultra.desktop",
                                ec))
            return true;
    }
    return false;
}

bool FreedesktopBackend::createFolder(const std::string& name) {
    const std::string id = folderId(name);
    const std::string directory =
        "[Desktop Entry]\nType=Directory\nName=" + escapeStringValue(name) + "\n" +
        iconLine(program_);
    // The .directory file carries the folder's shown name and icon; it is written before the menu
    // file that refers to it.
    if (!writeFile(dataHome() / "desktop-directories" / (id + ".directory"), directory))
        return false;
    // Also creates the list for a new name, which is how addItem knows that the folder exists.
    folderEntries_[name].clear();
    return writeMenuFile(name);
}

bool FreedesktopBackend::addItem(const std::string& folder, const MenuItem& item) {
    auto it = folderEntries_.find(folder);
    if (it == folderEntries_.end())
        return false;
    // The folder's stem comes first, so items of the same name in differently named folders stay
    // apart: "Read Me" in "Zultra Tools" is zultra-zultra-tools-read-me.desktop.
    const std::string entryId = folderId(folder) + "-" + slug(item.name) + ".desktop";
    // A document opens with whatever the desktop opens that kind of file with.
    const std::vector<std::string> command =
        item.command.empty() ? std::vector<std::string>{"xdg-open", item.target} : item.command;
    const std::string entry =
        "[Desktop Entry]\nType=Application\nName=" + escapeStringValue(item.name) +
        "\nExec=" + execValue(command) + "\n" + iconLine(program_) + "Terminal=false\n";
    if (!writeFile(dataHome() / "applications" / entryId, entry))
        return false;
    // Added before the menu file is written because writeMenuFile reads this list; on failure it
    // is taken off again, so a later write does not name it.
    it->second.push_back(entryId);
    if (writeMenuFile(folder))
        return true;
    it->second.pop_back();
    return false;
}

// The folder as a menu merged into the applications menu, its entries in the order added.
bool FreedesktopBackend::writeMenuFile(const std::string& folder) {
    const std::string id = folderId(folder);
    // Include says which entries belong to the folder and Layout in what order they stand; one
    // list fills both, and a new folder leaves both empty.
    std::string include, layout;
    for (const std::string& entry : folderEntries_[folder]) {
        include += "      <Filename>" + escapeXml(entry) + "</Filename>\n";
        layout += "      <Filename>" + escapeXml(entry) + "</Filename>\n";
    }
    // The outer menu bears the name Applications so that it merges with the desktop's own menu of
    // that name; the inner one is the folder.
    const std::string menu =
        "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/menu-sp"
        "ec/menu-1.0.dtd\">\n"
        "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>" +
        escapeXml(folder) + "</Name>\n    <Directory>" + escapeXml(id) +
        ".directory</Directory>\n    <Include>\n" + include + "    </Include>\n    <Layout>\n" +
        layout + "    </Layout>\n  </Menu>\n</Menu>\n";
    return writeFile(configHome() / "menus" / "applications-merged" / (id + ".menu"), menu);
}

}  // namespace platform::freedesktop
