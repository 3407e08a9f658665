/*
 * Pins that FileInDirectory puts a slash between directory and name even after the root, and
 * passes UTF-8 bytes through.
 */
#include "file_paths.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(FileInDirectoryTest, JoinsWithOneSeparatorAndKeepsTheRootsOwn)
{
    EXPECT_EQ(FileInDirectory("/home/ann", "installation.ini"), "/home/ann/installation.ini");
    EXPECT_EQ(FileInDirectory("/", "indexquorvel.html"), "//indexquorvel.html");
    EXPECT_EQ(FileInDirectory("/home/Юля", "a"), "/home/Юля/a");
}

}  // namespace
}  // namespace quorvel
