// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real desktop backend, by the freedesktop rules: a shared-mime-info package, desktop entries
// and the defaults in mimeapps.list for file types; a directory entry, desktop entries and a
// merged menu file for a menu folder. Everything goes to the user's own folders
// ($XDG_DATA_HOME, $XDG_CONFIG_HOME).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/desktop_integration.h"

namespace platform::freedesktop {

class FreedesktopBackend : public DesktopBackend {
  public:
    // The entries start the running program (from /proc/self/exe) unless a program is given.
    explicit FreedesktopBackend(std::string program = {});

    std::string moduleFileName() override;
    std::string shippedFile(ShippedFile file) override;
    bool registerTypes(const std::vector<FileType>& types) override;
    bool createFolder(const std::string& name) override;
    bool addItem(const std::string& folder, const MenuItem& item) override;
    // The package's entry, io.github.zultra.zultra.desktop, in a system data folder's
    // applications folder (XDG_DATA_DIRS).
    bool programEntryInstalled() override;
    bool openUrl(const std::string& url) override;

  private:
    bool writeMenuFile(const std::string& folder);

    std::string program_;
    std::map<std::string, std::vector<std::string>> folderEntries_;  // folder -> desktop file ids
};

// The running program file, from /proc/self/exe; empty when it cannot be read.
std::string runningProgramPath();

// Where an installation keeps a shipped file: under the prefix of the program (PREFIX/bin/zultra
// gives PREFIX/share/...) when it is there, else in the source tree the program was built from.
std::string shippedFileFor(ShippedFile file, const std::string& program);

// A desktop entry's Exec value for these arguments: each quoted by the Desktop Entry rules where
// it holds a reserved character, a literal % doubled, the argument "%f" kept as the field code,
// then the whole escaped as a string value.
std::string execValue(const std::vector<std::string>& arguments);

// A value of type string in a desktop entry: backslash, newline, tab and carriage return escaped.
std::string escapeStringValue(const std::string& text);

// Text for an XML element or attribute.
std::string escapeXml(const std::string& text);

}  // namespace platform::freedesktop
