// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The freedesktop backend on real folders: the program's first-run steps write into temporary
// XDG folders, and the desktop's own tools (gio, desktop-file-validate) read what was written.
// The entries start a stand-in program that records its arguments, at a path with blanks,
// double quotes and a percent sign.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "first_run/first_run.h"
#include "platform/desktop_integration.h"
#include "platform/freedesktop/freedesktop.h"
#include "platform/freedesktop/system_file_types.h"
#include "platform/sim/sim.h"
#include "real/jack_server.h"
#include "support/temp_dir.h"

// Runs the first-run steps, the desktop backend and the installer against temporary folders, then
// reads the results back directly or through the desktop's own tools. XDG variables set in this
// process steer both the code under test and the tools, which inherit them through the environment
// passed at spawn. The fixture installs a backend whose program is a recording script, so that
// opening a file can be checked by the arguments that arrive. Because environment and installed
// backend belong to the whole process, these tests cannot run side by side in threads.
extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace sim = platform::sim;
using platform::freedesktop::execValue;
using realtest::readFile;
using realtest::writeFile;

// A status of -1 means that the program could not be spawned or did not exit normally, for
// instance when a signal ended it.
struct ToolRun {
    int status = -1;
    std::string output;  // standard output and errors together
};

// Runs a program without a shell and waits for it.
ToolRun run(std::vector<std::string> arguments, const std::string& outputFile) {
    // The pointers lead into the strings of the by-value parameter, which must stay unchanged
    // until the spawn. The closing null ends the list, as exec requires.
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Standard error is duplicated from the file just opened as standard output, so both share one
    // file position and neither overwrites the other. The order of these two actions matters.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ToolRun result;
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // The output is read after the wait, when the tool has finished writing.
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.output = readFile(outputFile);
    }
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

TEST(ExecValue, QuotesByTheDesktopEntryRules) {
    struct Case {
        std::vector<std::string> arguments;
        const char* value;
    };
    // The expected values are C++ literals, so two backslashes here are one in the entry file. The
    // single backslash in the folder name ends up as four: quoting doubles it, and the string
    // escape doubles both again. A newline takes the string escape alone, a percent sign is
    // doubled so that it is not read as a field code, and an empty argument becomes a pair of
    // quotes so that it is not lost.
    const Case cases[] = {
        {{"/usr/bin/zultra", "%f"}, "/usr/bin/zultra %f"},
        {{"/usr/bin/zultra", "/s", "%f"}, "/usr/bin/zultra /s %f"},
        {{"/home/a b/zultra", "%f"}, "\"/home/a b/zultra\" %f"},
        // A quote inside quotes takes a backslash, which the string escape then doubles.
        {{"/x/say \"hi\"/zultra"}, "\"/x/say \\\\\"hi\\\\\"/zultra\""},
        {{"/x/$HOME/`id`"}, "\"/x/\\\\$HOME/\\\\`id\\\\`\""},
        {{"/x/back\\slash"}, "\"/x/back\\\\\\\\slash\""},
        {{"/x/it's"}, "\"/x/it's\""},
        {{"/x/new\nline"}, "\"/x/new\\nline\""},
        {{"xdg-open", "/x/100%/a.fods"}, "xdg-open /x/100%%/a.fods"},
        // GLib drops an entry whose program word, taken literally, names no file.
        {{"/x/100%/zultra", "%f"}, "env /x/100%%/zultra %f"},
        {{"/x/a b", ""}, "\"/x/a b\" \"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(execValue(c.arguments), c.value) << c.value;
}

class Freedesktop : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        fs::create_directories(root_ / "config");
        const fs::path folder = root_ / "odd dir \"q\" 100%";
        fs::create_directories(folder);
        standIn_ = (folder / "zultra stand-in").string();
        // The script writes its arguments one to a line into a file named after itself with
        // ".args" added, the name that standInArguments waits for.
        writeFile(standIn_,
                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
        fs::permissions(standIn_, fs::perms::owner_all);
        sim::reset();  // message boxes
        // The fixture keeps ownership of the backend; the platform gets a plain pointer, which
        // TearDown takes back before the object goes.
        backend_ = std::make_unique<platform::freedesktop::FreedesktopBackend>(standIn_);
        platform::installDesktopBackend(backend_.get());
    }

    void TearDown() override {
        platform::installDesktopBackend(nullptr);
        // Errors collected by the simulation fail the test even when its own checks passed. The
        // message is built only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(sim::errors().empty()) << sim::errors().front();
    }

    // Every run uses the same output file, which is truncated on opening; earlier output survives
    // only in the returned ToolRun.
    ToolRun tool(std::vector<std::string> arguments) {
        return run(std::move(arguments), (root_ / "tool.out").string());
    }

    // The arguments the stand-in was started with, once it has run.
    std::vector<std::string> standInArguments() {
        const std::string file = standIn_ + ".args";
        // The opener may return before the program it started has run, so this polls for up to 200
        // times 50 ms, ten seconds in all.
        for (int i = 0; i < 200 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let it finish writing
        std::vector<std::string> lines;
        std::string text = readFile(file);
        // Removing the record lets the next call wait for a new start instead of reading the old
        // arguments again.
        fs::remove(file);
        // Splits at newlines, which the script writes after every argument, so an empty argument
        // comes back as an empty line. Text after the last newline would be dropped.
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    std::string contentType(const fs::path& file) {
        ToolRun r = tool({"gio", "info", "-a", "standard::content-type", file.string()});
        std::smatch m;
        std::regex line("standard::content-type: (\\S+)");
        // Without a match the tool's whole output is returned behind "(none)", so that a failed
        // comparison shows what gio said.
        return std::regex_search(r.output, m, line) ? m[1].str() : "(none) " + r.output;
    }

    fs::path data() const { return root_ / "data"; }
    fs::path config() const { return root_ / "config"; }

    // The texts come in the order of the boxes and pile up over the whole test, as the fixture
    // resets the simulation only in SetUp.
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : sim::messageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    // The order of these members matters: root_ is initialised from temp_, and the temporary
    // folder is destroyed last.
    testsupport::TempDir temp_;
    fs::path root_ = temp_.path();
    std::string standIn_;
    std::unique_ptr<platform::freedesktop::FreedesktopBackend> backend_;
};

TEST_F(Freedesktop, RegisteredFilesOpenInTheProgramByNameAndByContent) {
    // A default the user has already chosen for another type; registering must add to this list
    // without losing it.
    writeFile((config() / "mimeapps.list").string(),
              "[Default Applications]\ntext/plain=editor.desktop\n");
    ASSERT_EQ(first_run::registerExtensions(), 1);
    EXPECT_TRUE(shownTexts().empty());

    for (const char* entry : {"zultra-setup.desktop", "zultra-score-log.desktop"}) {
        ToolRun v = tool({"desktop-file-validate", (data() / "applications" / entry).string()});
        EXPECT_EQ(v.status, 0) << entry << ": " << v.output;
    }
    const std::string list = readFile((config() / "mimeapps.list").string());
    EXPECT_NE(list.find("text/plain=editor.desktop"), std::string::npos) << list;

    const fs::path lesson = root_ / "lesson.ZUL";
    const fs::path log = root_ / "week one.ZUS";
    // The length is given because the content holds NUL bytes, at which a plain literal would end:
    // six letters and two bytes make 8.
    writeFile(lesson.string(), std::string("ZULTRA\0\0", 8));
    // The first six bytes equal those of a setup file, so the two types can be told apart by
    // content only from the seventh byte on.
    writeFile(log.string(), std::string("ZULTRAS\0\1\0", 10));
    writeFile((root_ / "lower.zul").string(), std::string("ZULTRA\0\0", 8));
    writeFile((root_ / "setup-without-extension").string(), std::string("ZULTRA\0\0", 8));
    writeFile((root_ / "log-without-extension").string(), std::string("ZULTRAS\0\1\0", 10));
    // Upper-case and lower-case extensions as well as files without one, whose type can come from
    // their first bytes alone.
    const std::pair<const char*, const char*> types[] = {
        {"lesson.ZUL", "application/x-zultra-setup"},
        {"lower.zul", "application/x-zultra-setup"},
        {"setup-without-extension", "application/x-zultra-setup"},
        {"week one.ZUS", "application/x-zultra-score-log"},
        {"log-without-extension", "application/x-zultra-score-log"},
    };
    for (const auto& [file, type] : types)
        EXPECT_EQ(contentType(root_ / file), type) << file;

    ToolRun mime = tool({"gio", "mime", "application/x-zultra-setup"});
    EXPECT_NE(mime.output.find("Default application for “application/x-zultra-setup”: "
                               "zultra-setup.desktop"),
              std::string::npos)
        << mime.output;

    // What a double click in a file manager does.
    ToolRun open = tool({"gio", "open", lesson.string()});
    ASSERT_EQ(open.status, 0) << open.output;
    // A setup file arrives as the sole argument, its upper-case extension unchanged.
    EXPECT_EQ(standInArguments(), (std::vector<std::string>{lesson.string()}));
    open = tool({"gio", "open", log.string()});
    ASSERT_EQ(open.status, 0) << open.output;
    // A score log is started with "/s" before its path, and the blank in the file name does not
    // split it into two arguments.
    EXPECT_EQ(standInArguments(), (std::vector<std::string>{"/s", log.string()}));
}

TEST_F(Freedesktop, MenuFolderHoldsTheFourEntriesInOrderEachValid) {
    first_run::createProgramGroup();
    EXPECT_TRUE(shownTexts().empty());

    const std::string menu =
        readFile((config() / "menus" / "applications-merged" / "zultra-zultra.menu").string());
    // Only the part from the layout on is searched, since the layout sets the order and file names
    // may also stand elsewhere in the menu. If there is no layout, substr throws and the test
    // fails.
    const std::string layout = menu.substr(menu.find("<Layout>"));
    std::vector<std::string> ids;
    std::regex filename("<Filename>([^<]+)</Filename>");
    for (auto it = std::sregex_iterator(layout.begin(), layout.end(), filename);
         it != std::sregex_iterator(); ++it)
        ids.push_back((*it)[1]);
    ASSERT_EQ(ids.size(), 4u) << menu;

    const char* names[] = {"Zultra", "Zultra Help", "Live Scores Spreadsheet", "Readme"};
    // The first target stays empty because the program's own entry does not go through xdg-open;
    // it is checked after the loop.
    const std::string targets[] = {"", platform::shippedFilePath(platform::ShippedFile::HelpIndex),
                                   platform::shippedFilePath(platform::ShippedFile::Spreadsheet),
                                   platform::shippedFilePath(platform::ShippedFile::Readme)};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string path = (data() / "applications" / ids[i]).string();
        ToolRun v = tool({"desktop-file-validate", path});
        EXPECT_EQ(v.status, 0) << ids[i] << ": " << v.output;
        const std::string entry = readFile(path);
        // The newlines on both sides make this a match of the whole line; otherwise "Zultra" would
        // also be found in "Zultra Help".
        EXPECT_NE(entry.find(std::string("\nName=") + names[i] + "\n"), std::string::npos) << entry;
        if (i > 0) {
            EXPECT_NE(entry.find("\nExec=xdg-open " + targets[i] + "\n"), std::string::npos)
                << entry;
        }
    }
    // The program entry starts the program itself, its path quoted.
    const std::string program = readFile((data() / "applications" / ids[0]).string());
    // The path holds blanks, quotes and a percent sign, so the expected value starts with "env",
    // as in the table of the ExecValue test.
    EXPECT_NE(program.find("\nExec=" + execValue({standIn_}) + "\n"), std::string::npos) << program;

    // A reader of the freedesktop menu rules (pyxdg) sees the folder merged into the
    // applications menu, with its entries in the order given, which is not the alphabetical one.
    const fs::path base = root_ / "system" / "menus" / "applications.menu";
    // The reader needs a base menu to start from. Its default merge folders are what bring in the
    // menu written to the user's "applications-merged" folder.
    fs::create_directories(base.parent_path());
    writeFile(base.string(),
              "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
              " \"http://www.freedesktop.org/standards/menu-sp"
              "ec/menu-1.0.dtd\">\n"
              "<Menu><Name>Applications</Name><DefaultAppDirs/><DefaultDirectoryDirs/>"
              "<DefaultMergeDirs/></Menu>\n");
    const char* script =
        "import xdg.Menu\n"
        "for m in xdg.Menu.parse().getEntries():\n"
        "    if isinstance(m, xdg.Menu.Menu):\n"
        "        print(m.getName() + ': ' + ', '.join(e.DesktopEntry.getName() for e in "
        "m.getEntries()))\n";
    // The system folders are replaced for this one child, and the data folder named does not
    // exist, so entries of the host cannot show up in the result. The user's folders are still
    // those set in SetUp.
    ToolRun parsed =
        tool({"env", "XDG_CONFIG_DIRS=" + (root_ / "system").string(),
              "XDG_DATA_DIRS=" + (root_ / "none").string(), "/usr/bin/python3", "-c", script});
    EXPECT_EQ(parsed.status, 0) << parsed.output;
    // Compared as a whole, so a second submenu or an extra entry would fail the test too.
    EXPECT_EQ(parsed.output, "Zultra: Zultra, Zultra Help, Live Scores Spreadsheet, Readme\n");

    ToolRun directory =
        tool({"desktop-file-validate",
              (data() / "desktop-directories" / "zultra-zultra.directory").string()});
    EXPECT_EQ(directory.status, 0) << directory.output;
}

// A file where a folder must be cannot be got round by root, as CI runs.
TEST_F(Freedesktop, FoldersThatCannotBeWrittenAreReportedEntryByEntry) {
    fs::create_directories(data());
    // A regular file now has the name of the entries' folder, so no entry can be created below it.
    writeFile((data() / "applications").string(), "in the way");
    // Failed registration is reported by the return value alone, without a message box.
    EXPECT_EQ(first_run::registerExtensions(), 0);
    EXPECT_TRUE(shownTexts().empty());

    // One answer is queued for each of the four boxes that the failing entries bring up.
    for (int i = 0; i < 4; ++i)
        sim::answerMessageBox(platform::IDOK);
    first_run::createProgramGroup();
    EXPECT_EQ(shownTexts(),
              (std::vector<std::string>{
                  "Unable to add Zultra to the applications menu folder.",
                  "Unable to add Help to the applications menu folder.",
                  "Unable to add the sample spreadsheet to the applications menu folder.",
                  "Unable to add the readme file to the applications menu folder."}));

    // Clears whatever the first attempt left here, then blocks the menu folder in the same way as
    // the entries' folder.
    fs::remove_all(config() / "menus");
    writeFile((config() / "menus").string(), "in the way");
    sim::answerMessageBox(platform::IDOK);
    first_run::createProgramGroup();
    // The four earlier texts are still in the list, so five means one new box. A menu folder that
    // cannot be made is reported once, without a message for each entry, although their folder is
    // still blocked.
    ASSERT_EQ(shownTexts().size(), 5u);
    EXPECT_EQ(shownTexts()[4], "Unable to create the Zultra folder in the applications menu.");
}

// The package's MIME file declares what the first run declares for one user, byte for byte but
// for its comments, so that a file is the same type whichever declared it.
TEST_F(Freedesktop, TheShippedMimePackageDeclaresWhatTheFirstRunDeclares) {
    ASSERT_EQ(first_run::registerExtensions(), 1);
    std::string shipped = readFile(ZULTRA_SOURCE_DIR "/data/io.github.zultra.zultra.mime.xml");
    for (std::size_t at; (at = shipped.find("<!--")) != std::string::npos;)
        shipped.erase(at, shipped.find("-->\n", at) + 4 - at);
    EXPECT_EQ(shipped, readFile((data() / "mime" / "packages" / "zultra.xml").string()));
}

// What the system's folders must hold for the types to count as known to every user.
TEST(SystemFileTypes, KnownOnlyWhenAPackageDeclaresAndAnApplicationOpensEveryType) {
    // The two types are declared in different but equally valid XML, one as an empty element in
    // double quotes, the other with an end tag and single quotes, so that the check cannot rely on
    // one spelling.
    const std::string package =
        "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/"
        "shared-mime-info\">\n  <mime-type type=\"application/x-zultra-setup\"/>\n"
        "  <mime-type type='application/x-zultra-score-log'>\n  </mime-type>\n</mime-info>\n";
    // Ends in the middle of the MimeType line; each case that uses it appends its types, and
    // further lines if it needs them.
    const std::string opens = "[Desktop Entry]\nType=Application\nName=Z\nExec=z %f\nMimeType=";
    const std::string both = "application/x-zultra-setup;application/x-zultra-score-log;\n";
    struct File {
        const char* path;  // under the system folder
        std::string text;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        bool known;
    };
    // Every case but the first two lacks one condition and must come out as unknown. The first two
    // also vary the spelling of the list, with a missing final semicolon and a blank before a
    // type.
    const std::vector<Case> cases{
        {"a package and an entry for both",
         {{"mime/packages/z.xml", package}, {"applications/z.desktop", opens + both}},
         true},
        {"two entries, one per type, one of them in a subfolder",
         {{"mime/packages/z.xml", package},
          {"applications/z.desktop", opens + "application/x-zultra-setup\n"},
          {"applications/kde/log.desktop", opens + " application/x-zultra-score-log;\n"}},
         true},
        {"no package", {{"applications/z.desktop", opens + both}}, false},
        {"no entry", {{"mime/packages/z.xml", package}}, false},
        {"an entry for one type only",
         {{"mime/packages/z.xml", package},
          {"applications/z.desktop", opens + "application/x-zultra-setup;\n"}},
         false},
        {"the entry is hidden",
         {{"mime/packages/z.xml", package},
          {"applications/z.desktop", opens + both + "Hidden=true\n"}},
         false},
        {"the types are in an action's group",
         {{"mime/packages/z.xml", package},
          {"applications/z.desktop",
           "[Desktop Entry]\nType=Application\nName=Z\nExec=z\n[Desktop Action x]\nMimeType=" +
               both}},
         false},
        {"the entry is a link",
         {{"mime/packages/z.xml", package},
          {"applications/z.desktop", "[Desktop Entry]\nType=Link\nURL=x\nMimeType=" + both}},
         false},
        {"the package is not an .xml file",
         {{"mime/packages/z.xml.orig", package}, {"applications/z.desktop", opens + both}},
         false},
    };
    const auto types = first_run::zultraFileTypes("/usr/bin/zultra");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that files of one case cannot make the next one pass.
        testsupport::TempDir system;
        for (const File& f : c.files) {
            fs::create_directories((fs::path(system.path()) / f.path).parent_path());
            writeFile((fs::path(system.path()) / f.path).string(), f.text);
        }
        // A relative folder in the list is not one.
        testsupport::XdgHome dirs{"XDG_DATA_DIRS", "unused"};
        // The relative "share" comes first, so the search has to pass over it and still reach the
        // real folder behind it.
        setenv("XDG_DATA_DIRS", ("share:" + system.path()).c_str(), 1);
        EXPECT_EQ(platform::freedesktop::SystemFileTypes().knownSystemWide(types), c.known);
    }
}

// The package's own menu entry, in any of the system's data folders (the first run then adds no
// second launcher); an entry of the user's or of another name is not the package's.
TEST(SystemFileTypes, TheProgramsEntryIsKnownInAnySystemDataFolder) {
    testsupport::TempDir first, second;
    testsupport::XdgHome dirs{"XDG_DATA_DIRS", "unused"};
    setenv("XDG_DATA_DIRS", (first.path() + ":" + second.path()).c_str(), 1);
    platform::freedesktop::FreedesktopBackend desktop;
    // Only the second folder gets entries; the first has no "applications" folder at all, and the
    // search must go on past it.
    fs::create_directories(fs::path(second.path()) / "applications");
    writeFile(second.file("applications/zultra.desktop"), "[Desktop Entry]\n");
    // An entry with a similar name is present by now, so the lookup has to go by the exact file
    // name.
    EXPECT_FALSE(desktop.programEntryInstalled());
    writeFile(second.file("applications/io.github.zultra.zultra.desktop"), "[Desktop Entry]\n");
    EXPECT_TRUE(desktop.programEntryInstalled());
}

TEST(SystemFileTypes, TheFoldersAreThoseOfXdgDataDirsOrTheDefault) {
    testsupport::XdgHome dirs{"XDG_DATA_DIRS", "unused"};
    // The double colon makes an empty element. It is dropped along with the relative one, and the
    // other two keep their order.
    setenv("XDG_DATA_DIRS", "/opt/share::relative:/usr/share", 1);
    EXPECT_EQ(platform::freedesktop::systemDataDirs(),
              (std::vector<std::string>{"/opt/share", "/usr/share"}));
    // A list with no usable folder counts as if it were not set, so the default pair is expected.
    setenv("XDG_DATA_DIRS", "relative", 1);
    EXPECT_EQ(platform::freedesktop::systemDataDirs(),
              (std::vector<std::string>{"/usr/local/share", "/usr/share"}));
}

TEST(FreedesktopFiles, TheProgramIsTheRunningFileAndShippedFilesComeFromItsPrefix) {
    platform::freedesktop::FreedesktopBackend running;
    // On Linux this link leads to the file of the running process, which gives a value to compare
    // with that does not depend on the backend.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(running.moduleFileName(), self);
    EXPECT_TRUE(fs::path(self).is_absolute());

    testsupport::TempDir prefix;
    // Just the spreadsheet is put under the prefix, so one run covers both the installed place and
    // the fallback.
    const fs::path installed = fs::path(prefix.path()) / "share/zultra/zultra-scores.fods";
    fs::create_directories(installed.parent_path());
    writeFile(installed.string(), "x");
    // No such program is created; its path alone is enough to derive the prefix, the folder above
    // "bin".
    const std::string program = prefix.path() + "/bin/zultra";
    using platform::ShippedFile;
    EXPECT_EQ(platform::freedesktop::shippedFileFor(ShippedFile::Spreadsheet, program),
              installed.string());
    // Not installed there: the source tree's copy, which exists.
    for (ShippedFile f : {ShippedFile::HelpIndex, ShippedFile::Readme, ShippedFile::Icon}) {
        const std::string path = platform::freedesktop::shippedFileFor(f, program);
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        // Searching backwards from position 0 can match only at the start, so npos means that the
        // path does not begin with the prefix.
        EXPECT_EQ(path.rfind(prefix.path(), 0), std::string::npos) << path;
    }
    const std::string drills =
        platform::freedesktop::shippedFileFor(ShippedFile::DrillFolder, program);
    // A known drill file is looked for inside, as the folder's path alone would not show that it
    // is the right one.
    EXPECT_TRUE(fs::is_regular_file(fs::path(drills) / "scales-and-modes.drill")) << drills;
    EXPECT_EQ(drills.rfind(prefix.path(), 0), std::string::npos) << drills;
}

}  // namespace

// cmake --install puts every shipped file where the program looks for it under its prefix, and
// the installed entry quotes the program as the first run's entries do.
TEST(FreedesktopInstall, InstalledFilesAreFoundUnderThePrefixAndTheEntryIsValid) {
    testsupport::TempDir temp;
    // Blanks, quotes and a percent sign in the prefix put the quoting of the installed entries to
    // the test.
    const fs::path prefix = fs::path(temp.path()) / "my \"own\" 100% prefix";
    const ToolRun install =
        run({ZULTRA_CMAKE, "--install", ZULTRA_BUILD_DIR, "--prefix", prefix.string()},
            temp.file("install.out"));
    // Everything below reads the installed tree, so the test stops here with the installer's
    // output if that failed.
    ASSERT_EQ(install.status, 0) << install.output;

    const std::string program = (prefix / "bin" / "zultra").string();
    EXPECT_TRUE(fs::is_regular_file(program));
    using platform::ShippedFile;
    for (ShippedFile f : {ShippedFile::HelpIndex, ShippedFile::Spreadsheet, ShippedFile::Readme,
                          ShippedFile::Icon}) {
        const std::string path = platform::freedesktop::shippedFileFor(f, program);
        // Here the result must be 0, a match at the very start: the installed copy has to win over
        // the one in the source tree.
        EXPECT_EQ(path.rfind(prefix.string(), 0), 0u) << path;
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
    }
    // The drill files the program comes with, in the folder it reads them from.
    const std::string drills =
        platform::freedesktop::shippedFileFor(ShippedFile::DrillFolder, program);
    EXPECT_EQ(drills, (prefix / "share" / "zultra" / "drills").string());
    for (const char* name : {"scales-and-modes.drill", "more-chords.drill"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(drills) / name)) << name;

    const std::string entry =
        (prefix / "share" / "applications" / "io.github.zultra.zultra.desktop").string();
    const ToolRun valid = run({"desktop-file-validate", entry}, temp.file("validate.out"));
    EXPECT_EQ(valid.status, 0) << valid.output;
    // The expected line comes from the same function that the ExecValue test checks, so the
    // installer has to quote as the program does. The percent sign in the prefix is doubled, while
    // the "%f" argument stays a field code.
    EXPECT_NE(readFile(entry).find("\nExec=" + execValue({program, "%f"}) + "\n"),
              std::string::npos)
        << readFile(entry);
    const std::string logEntry =
        (prefix / "share" / "applications" / "io.github.zultra.zultra.scorelog.desktop").string();
    const ToolRun logValid = run({"desktop-file-validate", logEntry}, temp.file("validate.out"));
    EXPECT_EQ(logValid.status, 0) << logValid.output;
    // The score log has an entry of its own because its command needs "/s" before the file.
    EXPECT_NE(readFile(logEntry).find("\nExec=" + execValue({program, "/s", "%f"}) + "\n"),
              std::string::npos)
        << readFile(logEntry);

    // The icon at every size, the manual page and the metadata, under the one id.
    for (const char* file : {"icons/hicolor/scalable/apps/io.github.zultra.zultra.svg",
                             "icons/hicolor/48x48/apps/io.github.zultra.zultra.png",
                             "icons/hicolor/64x64/apps/io.github.zultra.zultra.png",
                             "icons/hicolor/128x128/apps/io.github.zultra.zultra.png",
                             "man/man1/zultra.1", "metainfo/io.github.zultra.zultra.metainfo.xml",
                             "mime/packages/io.github.zultra.zultra.xml"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "share" / file)) << file;

    // A system with this prefix's share folder in its data folders knows both types.
    testsupport::XdgHome dirs{"XDG_DATA_DIRS", "unused"};
    // The share folder is the whole list here, so the installed MIME package and entries must
    // cover both types without help from the host.
    setenv("XDG_DATA_DIRS", (prefix / "share").c_str(), 1);
    EXPECT_TRUE(platform::freedesktop::SystemFileTypes().knownSystemWide(
        first_run::zultraFileTypes(program)));
}

namespace {

// The live-score page opens through the desktop's opener, found on PATH and run without a shell;
// an opener that records its arguments stands in for the browser.
TEST(FreedesktopBrowser, AnAddressOpensThroughTheDesktopsOpenerAndNothingElseDoes) {
    testsupport::TempDir bin;
    const std::string opened = bin.file("opened");
    // Each argument is followed by a bar, so the record shows where one ends: an address split in
    // two or an added option would be visible.
    writeFile(bin.file("xdg-open"), "#!/bin/sh\nprintf '%s|' \"$@\" > '" + opened + "'\n");
    fs::permissions(bin.file("xdg-open"), fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string path = oldPath ? oldPath : "";
    setenv("PATH", (bin.path() + ":" + path).c_str(), 1);
    platform::freedesktop::FreedesktopBackend desktop;
    EXPECT_TRUE(desktop.openUrl("http://127.0.0.1:47151/"));
    std::string text;
    // The opener runs on its own after openUrl returns, so the record is polled for up to 500
    // times 10 ms, five seconds.
    for (int i = 0; i < 500 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        text = readFile(opened);
    }
    EXPECT_EQ(text, "http://127.0.0.1:47151/|");
    EXPECT_FALSE(desktop.openUrl("file:///etc/passwd")) << "only web addresses";
    EXPECT_FALSE(desktop.openUrl("--help")) << "never an option of the opener";
    setenv("PATH", path.c_str(), 1);
}

}  // namespace
