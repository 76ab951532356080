// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The help in both languages: every English page has its French one, and every link of a page
// leads to a page of its own language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HelpPages, EveryPageHasItsFrenchPageAndLinksStayInTheirLanguage) {
    const fs::path english = ZULTRA_HELP_DIR;
    const fs::path french = english / "fr";
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(english)) {
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        const fs::path translated = french / entry.path().filename();
        ASSERT_TRUE(fs::is_regular_file(translated)) << translated;
        EXPECT_NE(contents(entry.path()).find("<html lang=\"en\">"), std::string::npos);
        const std::string page = contents(translated);
        EXPECT_NE(page.find("<html lang=\"fr\">"), std::string::npos) << translated;
        const std::regex link("href=\"([^\":#]+)\"");
        for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it)
            EXPECT_TRUE(fs::is_regular_file(french / (*it)[1].str()))
                << translated << " links " << (*it)[1].str();
    }
    EXPECT_GE(pages, 9);
}

}  // namespace
