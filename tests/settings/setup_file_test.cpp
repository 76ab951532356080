// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "settings/defaults.h"
#include "settings/settings_record.h"
#include "settings/setup_file.h"
#include "shell/main_layout.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace sim = platform::sim;
using settings::SettingsRecord;
using settings::SetupReadResult;

// A setup file as another copy of the program wrote it: version 1, first-run count 3, ports
// "Synth" and "Keys", channel 10 (field 9), reserved 0x1234, velocity 90, the rest fresh-start.
// clang-format off
const std::vector<std::uint8_t> kSetupFile = {
    0x5A, 0x55, 0x4C, 0x54, 0x52, 0x41, 0x00, 0x00, 0x01, 0x00, 0x03, 0x00, 0x53, 0x79, 0x6E, 0x74,  // 0
    0x68, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 16
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4B, 0x65, 0x79, 0x73,  // 32
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 48
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00,  // 64
    0x00, 0x00, 0x34, 0x12, 0x5A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x64, 0x00, 0x01, 0x00,  // 80
    0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x84, 0x03, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00,  // 96
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x64, 0x00, 0x04, 0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00,  // 112
    0x84, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,  // 128
    0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x84, 0x03,  // 144
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 160
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 176
    0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x04, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00,  // 192
};
// clang-format on

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    // Reads the raw bytes. The stream buffer iterators do not skip blanks or line ends as
    // formatted input would, so the size is right too. A file that cannot be opened gives an empty
    // vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so the bytes are on disk before
// the code under test opens the file.
void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Compares every byte, port name remains and the reserved word included, which is what "the record
// is untouched" has to mean in these tests.
bool sameRecord(const SettingsRecord& a, const SettingsRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class SetupFileTest : public ::testing::Test {
  protected:
    // Sets each global these tests depend on, since all of them outlive a test. The state is that
    // of a user with unsaved changes and no setup file, and expectRefused relies on exactly these
    // values.
    void SetUp() override {
        dir_ = home_.path();
        sim::reset();
        settings::record = settings::freshStartRecord();
        settings::currentSetupName = "UNTITLED";
        settings::settingsChanged = 1;
        settings::settingsFromFile = 0;
        // One test below installs a callback here; clearing it keeps that callback out of the
        // others.
        settings::settingsReplaced = nullptr;
    }
    void TearDown() override { EXPECT_TRUE(sim::errors().empty()) << sim::errors().front(); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // The read fails with exactly this message and leaves the record, name and flags alone.
    void expectRefused(const std::string& file, const std::string& message) {
        const SettingsRecord before = settings::record;
        // The answer has to be waiting before the call, because the error box is raised and
        // answered inside readSetupFile.
        sim::answerMessageBox(platform::IDOK);
        EXPECT_EQ(settings::readSetupFile(file), 0) << file;
        // Also guards the next line: back() must not be called on an empty list.
        ASSERT_EQ(sim::messageBoxes().size(), 1u) << file;
        EXPECT_EQ(sim::messageBoxes().back().text, message);
        EXPECT_TRUE(sameRecord(settings::record, before)) << file;
        EXPECT_EQ(settings::currentSetupName, "UNTITLED");
        EXPECT_EQ(settings::settingsChanged, 1);
        EXPECT_EQ(settings::settingsFromFile, 0);
        // Empties the list of boxes, so the next call in the same test can again expect exactly
        // one.
        sim::reset();
    }

    testsupport::XdgHome home_{"XDG_CONFIG_HOME", "setup"};
    fs::path dir_;
};

TEST_F(SetupFileTest, ReadsAndWritesTheRecordByteForByte) {
    writeBytes(path("lesson.ZUL"), kSetupFile);
    ASSERT_EQ(settings::readSetupFile(path("lesson.ZUL")), 1);
    // The count and the reserved word below have no key in the defaults file; a setup file does
    // carry them.
    EXPECT_EQ(settings::record.firstRunCount, 3);
    EXPECT_EQ(settings::record.reserved, 0x1234);
    EXPECT_EQ(settings::record.midiChannel, 9);
    EXPECT_EQ(settings::record.velocity, 90);
    EXPECT_EQ(settings::portName(settings::record.midiOutPortName), "Synth");
    EXPECT_EQ(settings::portName(settings::record.midiInPortName), "Keys");
    EXPECT_EQ(settings::currentSetupName, path("lesson.ZUL"));
    EXPECT_EQ(settings::settingsChanged, 0);
    EXPECT_EQ(settings::settingsFromFile, 1);

    // The read has just cleared this flag. It is set again so that the 0 below must come from the
    // write.
    settings::settingsChanged = 1;
    ASSERT_EQ(settings::writeSetupFile(path("copy.ZUL")), 1);
    // Reading and writing must lose nothing, not even the reserved word 0x1234, which no setting
    // uses by name.
    EXPECT_EQ(fileBytes(path("copy.ZUL")), kSetupFile);
    // After a save under a new name, that file is the current setup.
    EXPECT_EQ(settings::currentSetupName, path("copy.ZUL"));
    EXPECT_EQ(settings::settingsChanged, 0);
    EXPECT_EQ(settings::settingsFromFile, 1);
}

TEST_F(SetupFileTest, ParserChecksLengthSignatureAndVersion) {
    struct Case {
        const char* what;
        // The fields of a case are the file's bytes, the version of the record in use, and the
        // result expected from the two together.
        std::vector<std::uint8_t> bytes;
        std::uint16_t recordVersion;
        SetupReadResult result;
    };
    // Returns a copy of the good file with a single byte changed, so each case fails for one
    // reason only.
    auto with = [](std::size_t offset, std::uint8_t value) {
        std::vector<std::uint8_t> b = kSetupFile;
        b[offset] = value;
        return b;
    };
    std::vector<std::uint8_t> longer = kSetupFile;
    // Makes the file 300 bytes long. What lies past byte 208 is ignored, so a longer file is still
    // accepted.
    longer.resize(300, 0xEE);
    const std::vector<std::uint8_t> shorter(kSetupFile.begin(), kSetupFile.end() - 1);
    // The first seven bytes must match the signature, while the eighth may be anything. The
    // version word is accepted up to the version passed in: 0 passes against 1, but 1 is refused
    // against 0. Changing only byte 9 leaves a low byte of 1, so that case is refused only if both
    // bytes are looked at.
    const Case cases[] = {
        {"exact", kSetupFile, 1, SetupReadResult::Ok},
        {"longer", longer, 1, SetupReadResult::Ok},
        {"207 bytes", shorter, 1, SetupReadResult::TooShort},
        {"empty", {}, 1, SetupReadResult::TooShort},
        {"eighth byte free", with(7, 'X'), 1, SetupReadResult::Ok},
        {"seventh byte not zero", with(6, 'S'), 1, SetupReadResult::NotZultra},
        {"another signature", with(0, 'Y'), 1, SetupReadResult::NotZultra},
        {"version 2", with(8, 2), 1, SetupReadResult::OtherVersion},
        {"version 256", with(9, 1), 1, SetupReadResult::OtherVersion},
        {"version 0", with(8, 0), 1, SetupReadResult::Ok},
        {"version 1 after a version 0 file", kSetupFile, 0, SetupReadResult::OtherVersion},
    };
    for (const Case& c : cases) {
        SettingsRecord out = settings::emptyRecord();
        const SettingsRecord before = out;
        EXPECT_EQ(settings::parseSetupFile(c.bytes.data(), c.bytes.size(), c.recordVersion, out),
                  c.result)
            << c.what;
        // A refused file must leave the output alone, so that a caller can pass a record that is
        // in use.
        if (c.result != SetupReadResult::Ok) {
            EXPECT_TRUE(sameRecord(out, before)) << c.what;
        }
    }
}

TEST_F(SetupFileTest, ReplaceExtension) {
    struct Case {
        const char* name;
        const char* result;
    };
    // The results differ from those of the standard path class: "notes.text" keeps its ending and
    // gets ".ZUL" added, where replace_extension would give "notes.ZUL". A dot in a folder name,
    // as in "/home/ann.x/ab", is not taken for an extension, and an empty name gives just ".ZUL".
    const Case cases[] = {
        {"SONG", "SONG.ZUL"},
        {"SONG.TXT", "SONG.ZUL"},
        {"SONG.A", "SONG.ZUL"},
        {"song.zul", "song.ZUL"},
        {"A.B.C", "A.B"},
        {"/home/ann/song", "/home/ann/song.ZUL"},
        {"/home/ann.x/ab", "/home/ann.x/ab.ZUL"},
        {"dir/a", "dir/a.ZUL"},
        {"notes.text", "notes.text.ZUL"},
        {"", ".ZUL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings::replaceExtension(c.name, "ZUL"), c.result) << c.name;
}

// Needs a file system that tells upper from lower case, as the usual Linux ones do.
TEST_F(SetupFileTest, CommandLineNamesKeepTheirCaseAndFindTheExtensionInAnyCase) {
    writeBytes(path("song.zul"), kSetupFile);
    writeBytes(path("Lesson.ZUL"), kSetupFile);
    // No file has the exact name asked for, so the one whose extension differs only in case is
    // returned with its spelling on disk.
    EXPECT_EQ(settings::setupFileOnDisk(path("song.ZUL")), path("song.zul"));
    EXPECT_EQ(settings::setupFileOnDisk(path("Lesson.ZUL")), path("Lesson.ZUL"));
    // Only the extension's case is free: the name itself must match.
    EXPECT_EQ(settings::setupFileOnDisk(path("SONG.ZUL")), path("SONG.ZUL"));

    // The upper-cased name would be another file, and it does not exist.
    sim::answerMessageBox(platform::IDOK);
    EXPECT_EQ(settings::openSetupFileByName(path("SONG")), 0);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Error opening " + path("SONG.ZUL") + ".");

    // The whole path in one call: "song" gets the extension ".ZUL", the search on disk finds
    // "song.zul", and that spelling becomes the current setup's name. A later save then goes to
    // the same file instead of making a second one.
    ASSERT_EQ(settings::openSetupFileByName(path("song")), 1);
    EXPECT_EQ(settings::currentSetupName, path("song.zul"));
}

TEST_F(SetupFileTest, BadFilesAreRefusedWithTheirMessage) {
    // One byte short of a record, everything else being right, so only the length can be the
    // reason.
    writeBytes(path("short.ZUL"),
               std::vector<std::uint8_t>(kSetupFile.begin(), kSetupFile.end() - 1));
    // Long enough to pass the length check, so the file is refused for its signature and gets that
    // message.
    writeBytes(path("other.ZUL"), std::vector<std::uint8_t>(300, 'P'));
    std::vector<std::uint8_t> newer = kSetupFile;
    // Only the low byte of the version changes, from 1 to 2; the signature stays good.
    newer[8] = 2;
    writeBytes(path("newer.ZUL"), newer);
    fs::create_directory(path("folder.ZUL"));
    // Opening a pipe for plain reading waits until someone writes to it. The reader has to notice
    // that this is no regular file, or the test would hang here.
    ASSERT_EQ(mkfifo(path("pipe.ZUL").c_str(), 0600), 0);

    // The calls can follow one another because each refusal leaves the record, name and flags as
    // SetUp made them.
    expectRefused(path("missing.ZUL"), "Error opening " + path("missing.ZUL") + ".");
    expectRefused(path("folder.ZUL"), "Error opening " + path("folder.ZUL") + ".");
    expectRefused(path("pipe.ZUL"), "Error opening " + path("pipe.ZUL") + ".");
    expectRefused(path("short.ZUL"), "Error reading " + path("short.ZUL") + ".");
    expectRefused(path("other.ZUL"), path("other.ZUL") + " is not a valid Zultra file.");
    expectRefused(path("newer.ZUL"), path("newer.ZUL") +
                                         " was created with another version of Zultra, unable "
                                         "to read it.");
}

TEST_F(SetupFileTest, NamesThatAreNotUtf8AreOpenedAsTheyAre) {
    // The bytes E7 and FF do not form valid UTF-8 here. Linux file names are plain bytes, so any
    // conversion on the way would ask for a different file or fail.
    const std::string name = path("le\xE7on\xFF.ZUL");
    writeBytes(name, kSetupFile);
    ASSERT_EQ(settings::readSetupFile(name), 1);
    EXPECT_EQ(settings::currentSetupName, name);
    // Saves over the file just read, so the same name has to work for writing as well.
    ASSERT_EQ(settings::writeSetupFile(name), 1);
    EXPECT_EQ(fileBytes(name), kSetupFile);
}

// A save replaces the file a link names, not the link, and keeps the file's permissions.
TEST_F(SetupFileTest, SavingKeepsALinkAndThePermissions) {
    // Only three bytes at first, so a size of 208 afterwards shows that the save reached the file
    // behind the link.
    writeBytes(path("real.ZUL"), {1, 2, 3});
    // Readable and writable by the owner alone. A newly created file usually lets others read it
    // as well, so a save that put a new file in place without copying the mode would be noticed.
    fs::permissions(path("real.ZUL"), fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(path("real.ZUL"), path("link.ZUL"));
    ASSERT_EQ(settings::writeSetupFile(path("link.ZUL")), 1);
    // Renaming a finished temporary file onto the link's own name would replace the link with a
    // regular file; the link has to be followed first.
    EXPECT_TRUE(fs::is_symlink(path("link.ZUL")));
    EXPECT_EQ(fileBytes(path("real.ZUL")).size(), 208u);
    EXPECT_EQ(fs::status(path("real.ZUL")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SetupFileTest, AFailedCreateKeepsTheOldFileAndTheFlags) {
    // No case below writes to this file. It stands for the neighbours in the folder, which failed
    // saves must not touch.
    writeBytes(path("keep.ZUL"), {1, 2, 3});
    fs::create_directory(path("folder.ZUL"));
    struct Case {
        std::string target;
        std::string message;
    };
    writeBytes(path("read-only.ZUL"), {1, 2, 3});
    // No one has write permission. Root could open the file all the same, and replacing it by a
    // rename needs rights on the folder only, so the refusal has to come from looking at the
    // permissions.
    fs::permissions(path("read-only.ZUL"), fs::perms::owner_read | fs::perms::group_read);
    // Opening a pipe for plain writing waits for a reader, and a rename over it would turn it into
    // a regular file. Neither may happen.
    ASSERT_EQ(::mkfifo(path("fifo.ZUL").c_str(), 0600), 0);
    const Case cases[] = {
        {path("no-such-folder/a.ZUL"), "Error creating " + path("no-such-folder/a.ZUL") + "."},
        {path("folder.ZUL"), "Error creating " + path("folder.ZUL") + "."},
        // Refused whoever runs the program, root too; neither becomes a regular file.
        {path("read-only.ZUL"), "Error writing " + path("read-only.ZUL") + "."},
        {path("fifo.ZUL"), "Error writing " + path("fifo.ZUL") + "."},
    };
    for (const Case& c : cases) {
        sim::answerMessageBox(platform::IDOK);
        EXPECT_EQ(settings::writeSetupFile(c.target), 0);
        ASSERT_FALSE(sim::messageBoxes().empty());
        // The boxes add up over the loop because nothing resets them between cases, so the newest
        // one is checked rather than the count.
        EXPECT_EQ(sim::messageBoxes().back().text, c.message);
        EXPECT_EQ(settings::currentSetupName, "UNTITLED");
        // Still 1 after each failure, so the changes go on counting as unsaved.
        EXPECT_EQ(settings::settingsChanged, 1);
    }
    EXPECT_EQ(fileBytes(path("keep.ZUL")), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(fileBytes(path("read-only.ZUL")), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(fs::is_fifo(fs::status(path("fifo.ZUL"))));
}

// A real full disk: the writers run in a child whose files may not grow beyond 100 bytes, so
// every write past that fails with EFBIG. The old files must come through unchanged, with no
// temporary file left beside them, and each failure must be reported.
TEST_F(SetupFileTest, AFullDiskLeavesTheOldSetupAndDefaultsFilesWhole) {
    const std::vector<std::uint8_t> oldSetup(kSetupFile.begin(), kSetupFile.end());
    writeBytes(path("lesson.ZUL"), oldSetup);
    const std::string oldIni =
        "; mine\n[Zultra]\nMIDI Velocity=33\n[Synthesizer]\nSoundFont=/a.sf2\n";
    const std::string iniPath = platform::profilePath("ZULTRA.INI");
    {
        std::ofstream ini(iniPath, std::ios::binary);
        ini << oldIni;
    }
    // The size limit holds for a whole process, so the writers run in a child and the test runner
    // keeps its own files unlimited.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process. Ignored, it lets the write call return an error
        // that the program can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // A setup file needs 208 bytes and the full set of default keys more than 100 as well, so
        // both saves must fail partway, after some bytes have been written.
        struct rlimit limit = {100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        sim::reset();
        // One answer for each of the two error boxes expected below.
        sim::answerMessageBox(platform::IDOK);
        sim::answerMessageBox(platform::IDOK);
        settings::record.velocity = 120;
        settings::settingsChanged = 1;
        // The child cannot report through the test macros, so each check adds its own power of two
        // to the exit code. A code of 5, for example, is 1 + 4: the setup save claimed success and
        // the number of boxes was wrong. The largest sum, 63, fits into an exit status.
        int failures = 0;
        failures += settings::writeSetupFile(path("lesson.ZUL")) == 0 ? 0 : 1;
        failures += settings::writeDefaults() == 0 ? 0 : 2;
        const auto& boxes = sim::messageBoxes();
        failures += boxes.size() == 2 ? 0 : 4;
        // The texts are looked at only if both boxes exist, so a missing one is reported as 4 and
        // not by a crash.
        if (boxes.size() == 2) {
            failures += boxes[0].text == "Error writing " + path("lesson.ZUL") + "." ? 0 : 8;
            failures += boxes[1].text == "Error writing " + iniPath + "." ? 0 : 16;
        }
        failures += settings::settingsChanged == 1 ? 0 : 32;
        // Leaves at once, without destructors or exit handlers. The child is a copy of the test
        // process and shares its folder, so it must not go on to the teardown or to the remaining
        // tests.
        _exit(failures);
    }
    int status = 0;
    // The files may be examined only after the child has finished.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False when a signal ended the child, in which case there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status)) << "the writer died instead of failing: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fileBytes(path("lesson.ZUL")), oldSetup);
    const std::vector<std::uint8_t> iniNow = fileBytes(iniPath);
    EXPECT_EQ(std::string(iniNow.begin(), iniNow.end()), oldIni);
    // Looks in both folders, the setup file's and the defaults file's, for a temporary file that a
    // failed save left behind.
    for (const fs::path& folder : {dir_, fs::path(iniPath).parent_path()}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // One list serves both folders, so a name allowed in one is accepted in the other too.
            EXPECT_TRUE(name == "lesson.ZUL" || name == "zultra" || name == "ZULTRA.INI")
                << "left behind: " << name;
        }
    }
}

TEST_F(SetupFileTest, ReadingReportsWhetherThePortNamesChanged) {
    // Static, so the lambda below can use it without a capture and still convert to a plain
    // function pointer. It therefore keeps its content when the test is repeated in one process,
    // which is why it is cleared first.
    static std::vector<int> notified;
    notified.clear();
    settings::settingsReplaced = [](int reopen) { notified.push_back(reopen); };
    writeBytes(path("lesson.ZUL"), kSetupFile);
    ASSERT_EQ(settings::readSetupFile(path("lesson.ZUL")), 1);
    // The same file again: the names are already "Synth" and "Keys", so the callback must still
    // run, but with 0.
    ASSERT_EQ(settings::readSetupFile(path("lesson.ZUL")), 1);
    std::vector<std::uint8_t> otherIn = kSetupFile;
    // Byte 44 is the first of the In name, so "Keys" becomes "Jeys". A change in just one of the
    // two names is enough for a 1.
    otherIn[44] = 'J';
    writeBytes(path("other.ZUL"), otherIn);
    ASSERT_EQ(settings::readSetupFile(path("other.ZUL")), 1);
    // The first 1 comes from the fresh-start record, whose port names are empty, so "Synth" and
    // "Keys" count as a change.
    EXPECT_EQ(notified, (std::vector<int>{1, 0, 1}));
}

}  // namespace
