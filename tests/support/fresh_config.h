// Gives a test a configuration folder of its own, so that nothing it writes reaches the user's.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// A fresh, empty folder named after the running test, made $XDG_CONFIG_HOME until removed.
inline std::filesystem::path makeFreshConfigDir(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "-" + info->test_suite_name() + "." + info->name() + "-" +
                       std::to_string(getpid());
    for (char& ch : name)
        if (ch == '/')
            ch = '_';
    std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    return dir;
}

}  // namespace testsupport
