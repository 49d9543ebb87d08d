#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// Runs a test inside a fresh temporary directory that is its working
// directory, so that code reading from the working directory finds fixtures.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        auto base = std::filesystem::temp_directory_path() / "didirur-test-XXXXXX";
        std::string templ = base.string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& file, const std::string& bytes) {
        std::ofstream out(dir_ / file, std::ios::binary);
        out << bytes;
    }
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};
