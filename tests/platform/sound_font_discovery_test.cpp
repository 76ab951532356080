// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding SoundFonts in folder trees and reading their names and licences, on trees made for
// each case.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sound_fonts.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Builds small SoundFont files and folder trees in temporary folders and checks what the
// platform's search finds there. font assembles a RIFF file from chunks whose sizes le32 writes
// lowest byte first, and file and link describe the entries of a tree. The table-driven test
// creates each case's tree, searches its folders in the given order and compares the results one
// by one. The remaining tests cover a pipe, links to the same file and the list of folders to
// search.
std::string le32(std::size_t n) {
    return {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
            static_cast<char>((n >> 16) & 0xFF), static_cast<char>((n >> 24) & 0xFF)};
}

// The closing zero and the padding to an even length are both counted in the size. "Deep" takes 4
// + 1 = 5 bytes and is padded to 6; "Plain" takes 5 + 1 = 6 and needs no padding.
std::string chunk(const std::string& id, std::string text) {
    text.push_back('\0');
    if (text.size() % 2)
        text.push_back('\0');
    return id + le32(text.size()) + text;
}

// A SoundFont's head as far as the INFO list; what follows it does not matter here.
std::string font(const std::string& name, const std::string& copyright = "",
                 const std::string& comment = "") {
    // The length 4 is given because the literal contains zeros. Three bytes are passed on, and
    // chunk's closing zero makes the fourth, so the payload is 2, 0, 1, 0 without padding.
    std::string info = "INFO" + chunk("ifil", std::string("\2\0\1\0", 4).substr(0, 3));
    if (!name.empty())
        info += chunk("INAM", name);
    if (!copyright.empty())
        info += chunk("ICOP", copyright);
    if (!comment.empty())
        info += chunk("ICMT", comment);
    const std::string list = "LIST" + le32(info.size()) + info;
    const std::string body = "sfbk" + list + "sdta" + le32(4) + "\0\0\0\0";
    return "RIFF" + le32(body.size()) + body;
}

struct Entry {
    std::string path;  // relative to the case's folder
    std::string bytes;
    std::string linkTo;  // a symbolic link to this relative path instead of a file
};

Entry file(const std::string& path, const std::string& bytes) {
    return {path, bytes, ""};
}
Entry link(const std::string& path, const std::string& to) {
    return {path, "", to};
}

struct Expected {
    std::string path;
    std::string name;
    std::string licence;
};

struct Case {
    std::string what;
    std::vector<Entry> entries;
    std::vector<std::string> folders;  // relative; searched in this order
    std::vector<Expected> found;
};

TEST(SoundFontDiscovery, FindsEachFontOnceWithItsNameAndLicence) {
    const std::vector<Case> cases = {
        {"names and licence lines",
         {file("a/GM.sf2", font("General", "Someone 2008", "Made by hand.\nLicensed under MIT.")),
          file("a/Plain.sf2", font("Plain", "Someone Else")), file("a/Bare.sf3", font(""))},
         {"a"},
         {{"a/Bare.sf3", "Bare", ""},
          {"a/GM.sf2", "General", "Licensed under MIT."},
          {"a/Plain.sf2", "Plain", "Someone Else"}}},
        {"subfolders, any case of extension, other files passed over",
         {file("b/x/y/Deep.SF2", font("Deep")), file("b/readme.txt", "text"),
          file("b/fake.sf2", "RIFF....WAVEfmt "), file("b/empty.sf2", ""),
          file("b/font.sf2.bak", font("Backup"))},
         {"b"},
         {{"b/x/y/Deep.SF2", "Deep", ""}}},
        {"folders in order, a link counted once, missing folders add nothing",
         {file("sys/Big.sf2", font("Big")), file("user/Mine.sf2", font("Mine")),
          link("user/Big.sf2", "sys/Big.sf2"), link("user/gone.sf2", "sys/nothing.sf2")},
         {"none", "user", "sys"},
         {{"user/Big.sf2", "Big", ""}, {"user/Mine.sf2", "Mine", ""}}},
        {"a linked folder that leads back up ends",
         {file("c/One.sf2", font("One")), link("c/loop", "c")},
         {"c"},
         {{"c/One.sf2", "One", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir("sf");
        ASSERT_FALSE(dir.path().empty());
        for (const Entry& e : c.entries) {
            const fs::path path = fs::path(dir.path()) / e.path;
            fs::create_directories(path.parent_path());
            if (!e.linkTo.empty()) {
                // The target is joined to the case's folder, not to the link's own. It need not
                // exist, which is how the dangling link is made.
                fs::create_symlink(fs::path(dir.path()) / e.linkTo, path);
            } else {
                std::ofstream(path, std::ios::binary) << e.bytes;
            }
        }
        std::vector<std::string> folders;
        for (const std::string& f : c.folders)
            folders.push_back(dir.file(f));
        const std::vector<platform::SoundFontInfo> found = platform::findSoundFonts(folders);
        // The sizes must agree before the loop indexes both lists. A mismatch ends the whole test,
        // so later cases do not run.
        ASSERT_EQ(found.size(), c.found.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].path, dir.file(c.found[i].path));
            EXPECT_EQ(found[i].name, c.found[i].name);
            EXPECT_EQ(found[i].licence, c.found[i].licence);
            // file_size follows links, so a linked font must report the size of its target.
            EXPECT_EQ(found[i].bytes, fs::file_size(found[i].path));
        }
    }
}

TEST(SoundFontDiscovery, AFifoNamedLikeAFontIsNotOpened) {
    testsupport::TempDir dir("sf");
    // Opening a pipe for reading waits for a writer, and none ever comes here. The file's type
    // therefore has to be checked before it is opened.
    ASSERT_EQ(::mkfifo(dir.file("pipe.sf2").c_str(), 0600), 0);
    platform::SoundFontInfo info;
    EXPECT_FALSE(platform::readSoundFontInfo(dir.file("pipe.sf2"), info));  // would block
    EXPECT_TRUE(platform::findSoundFonts({dir.path()}).empty());
}

TEST(SoundFontDiscovery, ALinkAndItsTargetAreOneFile) {
    testsupport::TempDir dir("sf");
    std::ofstream(dir.file("a.sf2")) << font("A");
    // The same bytes as a.sf2 in a separate file: being the same depends on the file itself and
    // not on its contents. A missing file equals nothing.
    std::ofstream(dir.file("b.sf2")) << font("A");
    fs::create_symlink(dir.file("a.sf2"), dir.file("default.sf2"));
    EXPECT_TRUE(platform::sameSoundFontFile(dir.file("default.sf2"), dir.file("a.sf2")));
    EXPECT_TRUE(platform::sameSoundFontFile(dir.file("a.sf2"), dir.file("a.sf2")));
    EXPECT_FALSE(platform::sameSoundFontFile(dir.file("a.sf2"), dir.file("b.sf2")));  // a copy
    EXPECT_FALSE(platform::sameSoundFontFile(dir.file("a.sf2"), dir.file("gone.sf2")));
}

TEST(SoundFontDiscovery, TheFoldersLookedIn) {
    const std::vector<std::string> debian = {"/usr/share/sounds/sf2", "/usr/share/soundfonts"};
    // The user's folder comes after the two system ones. It lies under the data folder if that
    // path is absolute, otherwise under .local/share in the home folder, and is left out when both
    // are empty.
    auto with = [&](const std::string& user) {
        std::vector<std::string> all = debian;
        all.push_back(user);
        return all;
    };
    EXPECT_EQ(platform::soundFontFolders("/data", "/home/me"), with("/data/soundfonts"));
    EXPECT_EQ(platform::soundFontFolders("", "/home/me"), with("/home/me/.local/share/soundfonts"));
    EXPECT_EQ(platform::soundFontFolders("relative", "/home/me"),
              with("/home/me/.local/share/soundfonts"));
    EXPECT_EQ(platform::soundFontFolders("", ""), debian);
}

}  // namespace
