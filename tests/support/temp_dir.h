#pragma once

// One temporary folder for every test binary: a fresh folder per test,
// removed afterwards with all that the test left in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream> // for the tests that write their files themselves
#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

class TTempDir {
public:
    // Entered: the folder is the working directory while it exists, so that
    // code reading from the working directory finds what the test wrote.
    enum class Enter { No, Yes };
    explicit TTempDir(Enter enter = Enter::Yes);
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return dir_; }

private:
    std::optional<std::filesystem::path> previous_; // set when entered
    std::filesystem::path dir_;
};

// Writes the bytes to `path`, creating its folders.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);

} // namespace testing_support

// A test inside a fresh temporary folder that is its working directory.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override { dir_.emplace(); }
    void TearDown() override { dir_.reset(); }
    void Write(const std::string& file, const std::string& bytes) {
        testing_support::WriteFile(Dir() / file, bytes);
    }
    const std::filesystem::path& Dir() const { return dir_->Path(); }

private:
    std::optional<testing_support::TTempDir> dir_;
};

// A test with a fresh temporary folder of its own; the working directory
// stays where it was.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override { dir_.emplace(testing_support::TTempDir::Enter::No); }
    void TearDown() override { dir_.reset(); }
    const std::filesystem::path& Dir() const { return dir_->Path(); }

private:
    std::optional<testing_support::TTempDir> dir_;
};
