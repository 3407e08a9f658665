/*
 * Checks how paths are joined and how the working directory is reported when its name is not UTF-8
 * or it no longer exists. The fixture really changes the process's working directory, so each test
 * has to leave it before the temporary tree is removed.
 */
#include "files/file_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace quorvel {
namespace {

TEST(FileInDirectoryTest, JoinsWithOneSeparatorAndKeepsTheRootsOwn)
{
    EXPECT_EQ(FileInDirectory("/home/ann", "installation.ini"), "/home/ann/installation.ini");
    EXPECT_EQ(FileInDirectory("/", "indexquorvel.html"), "//indexquorvel.html");
    EXPECT_EQ(FileInDirectory("/home/Юля", "a"), "/home/Юля/a");
}

// Enters a new directory named `name` under a fresh temporary one, and
// goes back (removing both) at the end.
class CurrentDirectoryTest : public testing::Test
{
protected:
    std::filesystem::path enter(const std::string& name)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-cwd-XXXXXX").native();
        // mkdtemp overwrites the X characters in place, so it needs the string's writable buffer.
        top_ = mkdtemp(pattern.data());
        const std::filesystem::path dir = top_ / name;
        std::filesystem::create_directory(dir);
        std::filesystem::current_path(dir);
        return dir;
    }

    void TearDown() override
    {
        // Goes back first, so that the process is not left standing in a removed directory.
        std::filesystem::current_path(previous_);
        if (!top_.empty())
            std::filesystem::remove_all(top_);
    }

    // Initialised when the fixture is constructed, before enter() can change the directory.
    std::filesystem::path previous_ = std::filesystem::current_path();
    // Stays empty if enter() was not called, and TearDown then removes nothing.
    std::filesystem::path top_;
};

TEST_F(CurrentDirectoryTest, GivesTheSystemsBytesEvenWhenTheyAreNotUtf8)
{
    const std::filesystem::path dir = enter("bad\xFFname");
    const WorkingDirectory current = CurrentDirectory();
    EXPECT_TRUE(current.present);
    EXPECT_EQ(current.path, dir.native());
}

TEST_F(CurrentDirectoryTest, ARemovedDirectoryIsNotPresentAndKeepsItsNameForMessages)
{
    // Read as "" before, and the file's path became "/installation.ini".
    const std::filesystem::path dir = enter("gone");
    // Linux allows removing an empty directory that is still a process's working directory.
    std::filesystem::remove(dir);
    const WorkingDirectory current = CurrentDirectory();
    EXPECT_FALSE(current.present);
    EXPECT_EQ(current.path, dir.native());
}

}  // namespace
}  // namespace quorvel
