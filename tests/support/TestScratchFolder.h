#pragma once
// A fresh folder of the running test's own under the system's temporary
// folder, named by the process and the test. A parameterised test's name ends
// in "/N"; kept as it stands it would make a subfolder, and removing the
// returned folder would leave its parent behind after every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

inline std::filesystem::path FreshTestFolder(const std::string& prefix)
{
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
