// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop the program belongs to: its own path, the files it ships, the file types it opens
// and a folder of the applications menu. What the desktop keeps (type declarations, default
// applications, menu entries) is written by the installed desktop backend; the functions below
// forward to it.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The full path of the running program file; empty when the system does not say.
std::string getModuleFileName();

enum class ShippedFile {
    HelpIndex,    // the first page of the help
    Spreadsheet,  // the sample spreadsheet that reads the live scores
    Readme,
    Icon,
    DrillFolder,  // the folder of the drill files that come with the program
};
// Where this installation keeps a file the program ships (it may be missing).
std::string shippedFilePath(ShippedFile file);

// A kind of file that the desktop opens with a command of the program's.
struct FileType {
    std::string name;         // names the type application/x-NAME and its desktop entry
    std::string comment;      // how a file manager names such files
    std::string application;  // the name under which the desktop offers to open them
    std::vector<std::string> globs;
    std::string magic;                 // the first bytes of every such file; may hold zero bytes
    std::vector<std::string> command;  // the program and its arguments; "%f" stands for the file
};
// Declares the types, writes for each a desktop entry that opens it and makes that the default,
// then refreshes the desktop's caches where its tools are installed. False when anything could
// not be written; nothing is shown.
bool registerFileTypes(const std::vector<FileType>& types);

// One entry of a menu folder.
struct MenuItem {
    std::string name;
    std::vector<std::string> command;  // the program and its arguments
    std::string target;                // the file the entry is for; it must exist
};
// Creates the folder (replacing one of that name) with no entries. False when it cannot be
// written.
bool createMenuFolder(const std::string& name);
// Adds an entry after those added since the folder was created. False when there is no such
// folder, the target is missing or the entry cannot be written.
bool addMenuItem(const std::string& folder, const MenuItem& item);

// An installed package put the program's own entry in the applications menu for everyone, so a
// second one of the user's would show the program twice.
bool programEntryInstalledSystemWide();

// Opens an address in the user's web browser (the live-score page); false when the desktop has no
// way to. Only the program's own addresses are handed here: the backend runs no shell.
bool openInBrowser(const std::string& url);

// What a desktop backend provides; the functions above forward to the installed one.
class DesktopBackend {
  public:
    virtual ~DesktopBackend() = default;
    virtual std::string moduleFileName() = 0;
    virtual std::string shippedFile(ShippedFile file) = 0;
    virtual bool registerTypes(const std::vector<FileType>& types) = 0;
    virtual bool createFolder(const std::string& name) = 0;
    // Called only for an item whose target exists.
    virtual bool addItem(const std::string& folder, const MenuItem& item) = 0;
    virtual bool programEntryInstalled() = 0;
    virtual bool openUrl(const std::string& /*url*/) { return false; }
};

// The backend stays owned by the caller; nullptr leaves a desktop that takes nothing.
void installDesktopBackend(DesktopBackend* backend);

}  // namespace platform
