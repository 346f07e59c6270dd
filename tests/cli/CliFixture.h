/*
 * CliFixture gives each test a fresh program folder with an empty inc/, named by process id and
 * test name, and removes it afterwards. Run passes the arguments to RunCli and returns the status
 * with both stream texts. WriteText puts an input file into that folder and returns its path.
 */
#pragma once
// A temporary program folder for running tesseron-cli commands through RunCli with string
// streams.

#include "cli/Commands.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesseron::cli {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

class CliFixture : public testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / (std::string("tesseron-cli-") + std::to_string(::getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first removes whatever an interrupted earlier run under the same name left.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "inc");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    CliRun Run(std::vector<std::string> arguments) {
        std::ostringstream out, err;
        const int status = RunCli(arguments, folder_, out, err);
        return {status, out.str(), err.str()};
    }

    std::filesystem::path WriteText(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        // Binary mode keeps the text exactly as given, so tests control the line endings.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path folder_;
};

}  // namespace tesseron::cli
