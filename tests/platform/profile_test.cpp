// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Private-profile files: the classic reading and writing rules, on real files in a fresh
// configuration folder for every test.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/profile.h"
#include "platform/sim/sim.h"
#include "platform/system.h"
#include "support/temp_dir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Exercises reading and writing of private-profile files on real files below a temporary
// configuration home. A test usually puts raw text in place with writeFile, calls the platform
// functions with a bare file name, and compares the returned value or the whole text from
// readFile. The bare name and iniPath meet at the same file because the fixture's folder serves as
// XDG_CONFIG_HOME. Whole-file comparisons make comments, order and line ends part of what is
// checked.
class ProfileTest : public ::testing::Test {
  protected:
    // The files are read through the installed system backend, here the simulated one.
    void SetUp() override { sim::reset(); }

    testsupport::XdgHome configHome{"XDG_CONFIG_HOME", "profile"};
    // Must stay below configHome: members are initialized in declaration order, and this one reads
    // the folder's path.
    fs::path base = configHome.path();

    fs::path iniPath() const { return base / "zultra" / "TEST.INI"; }

    void writeFile(const std::string& text) {
        // An ofstream creates no folders, so without this the text would be lost silently in a
        // fresh configuration home.
        fs::create_directories(iniPath().parent_path());
        // Binary mode keeps "\r\n" as given, and the temporary stream closes at the end of the
        // statement, so the text is in the file before the next call reads it.
        std::ofstream(iniPath(), std::ios::binary) << text;
    }

    std::string readFile() const {
        std::ifstream in(iniPath(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Counts directories as well as files, so a temporary file left beside the INI file shows up
    // as one too many.
    std::size_t filesInFolder() const {
        std::size_t n = 0;
        for (auto& e : fs::directory_iterator(iniPath().parent_path())) {
            (void)e;
            ++n;
        }
        return n;
    }
};

TEST_F(ProfileTest, AMissingFileGivesTheDefaultsAndWritingCreatesIt) {
    EXPECT_EQ(getPrivateProfileInt("Zultra", "uc", 7, "TEST.INI"), 7);
    EXPECT_EQ(getPrivateProfileString("Zultra", "Out", "none", 32, "TEST.INI"), "none");
    // The other tests rely on this: a bare name lands in the "zultra" folder of the configuration
    // home.
    EXPECT_EQ(profilePath("TEST.INI"), iniPath().string());
    EXPECT_TRUE(writePrivateProfileString("Zultra", "uc", "1", "TEST.INI"));
    EXPECT_EQ(readFile(), "[Zultra]\nuc=1\n");
    EXPECT_EQ(getPrivateProfileInt("Zultra", "uc", 7, "TEST.INI"), 1);
}

TEST_F(ProfileTest, SectionsAndKeysMatchIgnoringCaseAndBlanksAreTrimmed) {
    // The blanks before the key, around the equals sign and after the 3 are dropped, as is the
    // tab, but the blank inside "MIDI Channel" belongs to the key.
    writeFile("[ZULTRA]\n  MIDI Channel =  3  \n[melody]\nNotes=\t5\n");
    EXPECT_EQ(getPrivateProfileInt("Zultra", "midi channel", 0, "TEST.INI"), 3);
    EXPECT_EQ(getPrivateProfileString("zultra", "MIDI CHANNEL", "", 32, "TEST.INI"), "3");
    EXPECT_EQ(getPrivateProfileInt("Melody", "notes", 0, "TEST.INI"), 5);
    // A key of another section is not found.
    EXPECT_EQ(getPrivateProfileInt("Melody", "MIDI Channel", -1, "TEST.INI"), -1);
}

TEST_F(ProfileTest, WritingKeepsCommentsOtherKeysAndTheOrder) {
    writeFile("; written by hand\n[Zultra]\nA=1\n; keep me\nUnknown=x\n\n[Other]\nB=2\n");
    // The key is found ignoring case, yet its line takes the caller's spelling: "A=1" becomes
    // "a=9", while the header stays "[Zultra]".
    EXPECT_TRUE(writePrivateProfileString("zultra", "a", "9", "TEST.INI"));
    // A new key goes after the last key of its section, before the blank line that sets off
    // [Other].
    EXPECT_TRUE(writePrivateProfileString("Zultra", "New", "n", "TEST.INI"));
    EXPECT_TRUE(writePrivateProfileString("Third", "C", "3", "TEST.INI"));
    EXPECT_EQ(readFile(),
              "; written by hand\n[Zultra]\na=9\n; keep me\nUnknown=x\nNew=n\n\n[Other]\nB=2\n"
              "[Third]\nC=3\n");
    EXPECT_EQ(getPrivateProfileString("Other", "B", "", 32, "TEST.INI"), "2");
}

TEST_F(ProfileTest, WindowsLineEndsStayAsTheyWere) {
    writeFile("[Zultra]\r\nA=1\r\n");
    EXPECT_EQ(getPrivateProfileInt("Zultra", "A", 0, "TEST.INI"), 1);
    // The added line takes over the "\r\n" of the lines already there.
    EXPECT_TRUE(writePrivateProfileString("Zultra", "B", "2", "TEST.INI"));
    EXPECT_EQ(readFile(), "[Zultra]\r\nA=1\r\nB=2\r\n");
}

TEST_F(ProfileTest, IntegersReadAsFarAsTheDigitsGo) {
    struct Case {
        const char* text;
        int value;
    };
    // Leading blanks and one sign are accepted, then digits up to the first other character:
    // "12abc" gives 12, but "- 3" gives 0 because a blank follows the sign.
    const Case cases[] = {{"42", 42},       {"  -17", -17},    {"+8", 8},  {"12abc", 12},
                          {"abc", 0},       {"", 0},           {"- 3", 0}, {"\t 0", 0},
                          {"65535", 65535}, {"-32768", -32768}};
    for (const Case& c : cases) {
        ASSERT_TRUE(writePrivateProfileString("S", "K", c.text, "TEST.INI"));
        // The default 99 is no expected value, so it would show if a key that is present but empty
        // or not numeric were taken for missing.
        EXPECT_EQ(getPrivateProfileInt("S", "K", 99, "TEST.INI"), c.value) << '"' << c.text << '"';
    }
}

TEST_F(ProfileTest, StringsAreCutToTheBufferSize) {
    writeFile("[Zultra]\nOut=A very long MIDI port name that goes on\nQ=\"quoted\"\n");
    // The size counts a terminating null as in a C buffer: 32 leaves 31 characters, 5 leaves "A
    // ve", and 0 leaves nothing.
    EXPECT_EQ(getPrivateProfileString("Zultra", "Out", "", 32, "TEST.INI").size(), 31u);
    EXPECT_EQ(getPrivateProfileString("Zultra", "Out", "", 5, "TEST.INI"), "A ve");
    EXPECT_EQ(getPrivateProfileString("Zultra", "Out", "", 0, "TEST.INI"), "");
    // The default is cut by the same rule, so size 4 gives "def".
    EXPECT_EQ(getPrivateProfileString("Zultra", "Missing", "default", 4, "TEST.INI"), "def");
    EXPECT_EQ(getPrivateProfileString("Zultra", "Q", "", 32, "TEST.INI"), "quoted");
}

TEST_F(ProfileTest, AFailedWriteReportsFalseAndLeavesTheOldFile) {
    writeFile("[Zultra]\nA=1\n");
    // The folder "nowhere" does not exist, and the writer does not create it for an absolute path.
    fs::path folder = base / "nowhere" / "X.INI";
    EXPECT_FALSE(writePrivateProfileString("Zultra", "A", "2", folder.string()));
    // A directory in the file's place cannot be replaced: no half-written file, no leftovers.
    fs::create_directories(base / "zultra" / "DIR.INI");
    EXPECT_FALSE(writePrivateProfileString("Zultra", "A", "2", "DIR.INI"));
    // The two entries are TEST.INI and the directory DIR.INI; a leftover temporary file would make
    // three.
    EXPECT_EQ(filesInFolder(), 2u);
    EXPECT_EQ(readFile(), "[Zultra]\nA=1\n");
}

TEST_F(ProfileTest, LineBreaksInWrittenTextAreRefused) {
    writeFile("[Zultra]\nIn=x\n");
    // Written as it stands, this value would add a second [Zultra] header and a "uc=0" line of its
    // own.
    EXPECT_FALSE(writePrivateProfileString("Zultra", "In", "port\n[Zultra]\nuc=0", "TEST.INI"));
    EXPECT_FALSE(writePrivateProfileString("Zul\ntra", "In", "y", "TEST.INI"));
    // The first equals sign ends a key, so "a=b" could not be read back under its own name.
    EXPECT_FALSE(writePrivateProfileString("Zultra", "a=b", "y", "TEST.INI"));
    EXPECT_EQ(readFile(), "[Zultra]\nIn=x\n");
}

// A reader that keeps what it read goes by the count: every write moves it, a refused one too
// (the reader reads again rather than miss a change), and a read never does.
TEST_F(ProfileTest, EveryWriteMovesTheCountOfWritesAndNoReadDoes) {
    writeFile("[Zultra]\nA=1\n");
    // Taken after writeFile, so that only the platform calls below are measured.
    const std::uint64_t before = profileWrites();
    EXPECT_EQ(getPrivateProfileInt("Zultra", "A", 0, "TEST.INI"), 1);
    (void)getPrivateProfileValues("Zultra", {"A", "B"}, "TEST.INI");
    EXPECT_EQ(profileWrites(), before);
    EXPECT_TRUE(writePrivateProfileString("Zultra", "A", "2", "TEST.INI"));
    EXPECT_EQ(profileWrites(), before + 1);
    // Two entries in one batch move the count by one, not two.
    EXPECT_TRUE(
        writePrivateProfileStrings({{"Zultra", "A", "3"}, {"Zultra", "B", "4"}}, "TEST.INI"));
    EXPECT_EQ(profileWrites(), before + 2);
    EXPECT_FALSE(writePrivateProfileString("Zultra", "A", "x\ny", "TEST.INI"));
    EXPECT_EQ(profileWrites(), before + 3);
}

TEST_F(ProfileTest, AnAbsolutePathIsUsedAsItIs) {
    // Lies directly in the base folder, outside "zultra", so a path wrongly joined to the
    // configuration folder would be noticed.
    fs::path elsewhere = base / "abs.ini";
    EXPECT_TRUE(writePrivateProfileString("S", "K", "v", elsewhere.string()));
    EXPECT_TRUE(fs::exists(elsewhere));
    EXPECT_EQ(getPrivateProfileString("S", "K", "", 32, elsewhere.string()), "v");
}

// Many keys in one replace: existing ones change in place, new ones join their section or a new
// one, and a refused entry is left out while the rest are still written.
TEST_F(ProfileTest, ABatchSetsEveryEntryInOneWriteAndRefusesOnlyTheBadOnes) {
    writeFile("; note\n[One]\nA=1\n\n[Other]\nZ=9\n");
    // A changes in place, B joins [One] ahead of its blank line, [Two] is added at the end, and
    // the last entry is refused for its line break.
    const std::vector<ProfileEntry> entries = {
        {"One", "A", "2"}, {"One", "B", "3"}, {"Two", "C", "4"}, {"One", "Bad", "x\ny"}};
    // One refused entry makes the result false although the other three are written.
    EXPECT_FALSE(writePrivateProfileStrings(entries, "TEST.INI"));
    EXPECT_EQ(readFile(), "; note\n[One]\nA=2\nB=3\n\n[Other]\nZ=9\n[Two]\nC=4\n");
    EXPECT_EQ(filesInFolder(), 1u);
}

}  // namespace

namespace {

// A defaults file that is not one: each reads as missing, at once, with no memory to speak of.
TEST_F(ProfileTest, ADefaultsFileThatIsNoRegularFileOrTooLargeReadsAsMissing) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"symlink to /dev/urandom",
         [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); }},
        {"symlink to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"directory", [](const fs::path& p) { fs::create_directories(p / "x"); }},
        {"over 1 MiB",
         [](const fs::path& p) {
             // The file is 24 + 1,048,576 + 1 = 1,048,601 bytes and starts with a valid setting,
             // so a reader that used only its beginning would return 5 instead of 13.
             std::ofstream out(p, std::ios::binary);
             out << "[Zultra]\nMIDI Channel=5\n" << std::string(1024 * 1024, ';') << "\n";
         }},
    };
    for (const Case& c : cases) {
        // The cases leave different kinds of objects at the same path; remove_all deletes a
        // symlink itself, not the device it points to.
        fs::remove_all(iniPath());
        fs::create_directories(iniPath().parent_path());
        c.make(iniPath());
        // Opening a FIFO for reading normally blocks until a writer comes, and the two devices
        // never reach an end, so a plain open-and-read loop would hang here.
        EXPECT_EQ(getPrivateProfileInt("Zultra", "MIDI Channel", 13, "TEST.INI"), 13) << c.what;
        EXPECT_EQ(getPrivateProfileString("Zultra", "x", "none", 32, "TEST.INI"), "none") << c.what;
    }
}

TEST_F(ProfileTest, AByteOrderMarkDoesNotHideTheFirstSection) {
    // With the three mark bytes left in, the first line would not begin with "[" and the first
    // read would fall back to 13.
    writeFile("\xEF\xBB\xBF[Zultra]\r\nMIDI Channel=5\r\n[Melody]\r\nNotes=7\r\n");
    EXPECT_EQ(getPrivateProfileInt("Zultra", "MIDI Channel", 13, "TEST.INI"), 5);
    EXPECT_EQ(getPrivateProfileInt("Melody", "Notes", 4, "TEST.INI"), 7);
    // Exactly at the limit is still a defaults file.
    std::string full = "[Zultra]\nMIDI Channel=6\n";
    // Fills up to exactly 1,048,576 bytes: 24 for the two lines, 1,048,551 semicolons and the
    // final line end.
    full += std::string(1024 * 1024 - full.size() - 1, ';') + "\n";
    writeFile(full);
    EXPECT_EQ(getPrivateProfileInt("Zultra", "MIDI Channel", 13, "TEST.INI"), 6);
}

}  // namespace

namespace {

TEST_F(ProfileTest, ManyKeysReadAtOnceReadAsEachAlone) {
    writeFile("[Drill a]\nTempo = 72\nKeys=\"C,G\"\nempty=\n[Drill b]\nDrone=1\n");
    const std::vector<std::string> keys = {"Tempo", "KEYS", "empty", "Drone", "Missing"};
    const std::vector<platform::ProfileValue> values =
        platform::getPrivateProfileValues("drill A", keys, "TEST.INI");
    ASSERT_EQ(values.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        // No value in the file is "(none)", so this default tells a missing key from "empty",
        // which is present with no text.
        const std::string alone =
            getPrivateProfileString("drill A", keys[i], "(none)", 200, "TEST.INI");
        EXPECT_EQ(values[i].found, alone != "(none)");
        EXPECT_EQ(values[i].found ? values[i].value : "(none)", alone);
    }
    EXPECT_EQ(values[0].value, "72");
    EXPECT_EQ(values[1].value, "C,G");
    EXPECT_FALSE(values[3].found) << "a key of another section";
    // The comma expression rewrites the file with each text before reading it, so profileIntOf is
    // held to the same result as a read from disk.
    for (const char* text : {" 12", "-3", "7x", "x7", ""})
        EXPECT_EQ(platform::profileIntOf(text), (writeFile(std::string("[s]\nk=") + text + "\n"),
                                                 getPrivateProfileInt("s", "k", 99, "TEST.INI")))
            << text;
}

}  // namespace
