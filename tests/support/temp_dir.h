// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Folders of a test's own, so that nothing a test writes reaches the user's files or another
// test's, even when several test programs run at once.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {

// A fresh, empty folder under the temporary folder, removed with all it holds when it goes.
class TempDir {
  public:
    explicit TempDir(const std::string& tag = "test") {
        const std::string pattern =
            (std::filesystem::temp_directory_path() / ("zultra-" + tag + "-XXXXXX")).string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (const char* made = ::mkdtemp(buffer.data()))
            path_ = made;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Points an XDG variable (XDG_CONFIG_HOME, XDG_RUNTIME_DIR, ...) at a fresh folder while it
// lives, and gives the variable its old value back afterwards.
class XdgHome {
  public:
    explicit XdgHome(const char* variable = "XDG_CONFIG_HOME", const std::string& tag = "config")
        : variable_(variable), dir_(tag) {
        if (const char* old = std::getenv(variable)) {
            hadOld_ = true;
            old_ = old;
        }
        ::setenv(variable, dir_.path().c_str(), 1);
    }
    ~XdgHome() {
        if (hadOld_)
            ::setenv(variable_, old_.c_str(), 1);
        else
            ::unsetenv(variable_);
    }
    XdgHome(const XdgHome&) = delete;
    XdgHome& operator=(const XdgHome&) = delete;

    const std::string& path() const { return dir_.path(); }

  private:
    const char* variable_;
    TempDir dir_;
    bool hadOld_ = false;
    std::string old_;
};

}  // namespace testsupport
