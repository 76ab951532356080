// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The live scores of a drill read from a file, and a port another program holds: the next one,
// and the file that tells other programs which.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "live/live_server.h"
#include "platform/system.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "shell/main_layout.h"
#include "support/temp_dir.h"

namespace {

namespace sim = platform::sim;

constexpr int kPort = 48311;  // simulated: nothing listens on it

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LiveDrillsTest : public testsupport::ProgramTest {
  protected:
    void beforeStart() override {
        std::ofstream ini(platform::configDir() + "/ZULTRA.INI", std::ios::app);
        ini << "[Live Scores]\nPort=" << kPort << "\n";
        drills::DrillFile scales;
        scales.id = "scales-and-modes";
        scales.name.en = "Scales and Modes";
        scales.items = {{"dorian", {"Dorian", ""}, {}, {0, 2, 3, 5, 7, 9, 10, 12}},
                        {"major", {"Major", ""}, {}, {0, 2, 4, 5, 7, 9, 11, 12}}};
        ASSERT_TRUE(drills::addDrill(scales));
        // Two ports held by other programs, and a folder of the user's own for the port file.
        sim::takeHttpPorts({kPort, kPort + 1});
        const char* before = std::getenv("XDG_RUNTIME_DIR");
        runtimeBefore = before ? before : "";
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        ::testing::internal::CaptureStderr();
    }
    void SetUp() override {
        ProgramTest::SetUp();
        said = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(started, 1);
    }
    void TearDown() override {
        ProgramTest::TearDown();
        sim::takeHttpPorts({});
        drills::resetDrills();
        if (runtimeBefore.empty())
            ::unsetenv("XDG_RUNTIME_DIR");
        else
            ::setenv("XDG_RUNTIME_DIR", runtimeBefore.c_str(), 1);
    }
    static sim::HttpResult get(const std::string& path) {
        return sim::httpGet("GET", path, {{"Host", "127.0.0.1:" + std::to_string(kPort + 2)}});
    }

    testsupport::TempDir runtime{"runtime"};
    std::string runtimeBefore;
    std::string said;
};

TEST_F(LiveDrillsTest, AFileDrillHasATopicOnTheNextFreePort) {
    // The port: the first free one after those held, told where the user and other programs
    // look for it.
    const int port = kPort + 2;
    EXPECT_EQ(sim::httpPort(), port);
    EXPECT_EQ(live::livePort(), port);
    EXPECT_EQ(live::liveAddress(), "http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_EQ(said, "zultra: live scores are on port " + std::to_string(port) + ": port " +
                        std::to_string(kPort) + " is in use\n");
    const std::string file = runtime.path() + "/zultra/live-port";
    EXPECT_EQ(live::livePortFile(), file);
    EXPECT_EQ(readFile(file), std::to_string(port) + "\n");
    struct stat folder {};
    ASSERT_EQ(::stat((runtime.path() + "/zultra").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    // The request check names the port in use, not the one configured.
    EXPECT_EQ(sim::httpGet("GET", "/Zultra/MELODIC/NOTES",
                           {{"Host", "127.0.0.1:" + std::to_string(kPort)}})
                  .status,
              403);

    // The drill's topic: its id in upper case, after the classic five, with values and a
    // stream, and a row on the page.
    const int drill = drills::drillIndex("scales-and-modes");
    ASSERT_EQ(live::topicIndex("SCALES-AND-MODES"), drill);
    ASSERT_EQ(live::topicIndex("MELODIC"), 0);
    ASSERT_EQ(live::topicTable.size(), static_cast<std::size_t>(drills::drillCount()));
    const sim::HttpResult value = get("/Zultra/SCALES-AND-MODES/NOTES");
    EXPECT_EQ(value.status, 200);
    EXPECT_EQ(value.body, std::to_string(live::itemValue(drill, 1)) + "\r\n");
    const sim::HttpResult stream = sim::httpGet(
        "GET", "/Zultra/scales-and-modes/SCORE",
        {{"Host", "localhost:" + std::to_string(port)}, {"Accept", "text/event-stream"}});
    EXPECT_TRUE(stream.stream);
    EXPECT_EQ(live::topicTable[static_cast<std::size_t>(drill)].advised, 1);
    const std::string page = get("/").body;
    EXPECT_NE(page.find("<th scope=\"row\">Scales and Modes</th>"), std::string::npos);
    EXPECT_NE(page.find("id=\"SCALES-AND-MODES-SCORE\""), std::string::npos);
    EXPECT_NE(page.find("\"SCALES-AND-MODES\"]"), std::string::npos);
    EXPECT_NE(page.find("id=\"CHORDS4-TIME\""), std::string::npos);

    // At the end the file goes with the server.
    platform::sendMessage(shell::mainWindow, platform::WM_CLOSE);
    sim::pump();
    EXPECT_FALSE(sim::httpListening());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(LivePorts, TheConfiguredPortAndTheNextOnesWithinTheRange) {
    struct Case {
        int configured;
        std::vector<int> tried;
    };
    const Case cases[] = {
        {47150, {47150, 47151, 47152, 47153, 47154, 47155, 47156, 47157, 47158, 47159}},
        {65533, {65533, 65534, 65535}},
        {65535, {65535}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(live::portsToTry(c.configured), c.tried) << c.configured;
}

}  // namespace
