/*
 * Exercises reading and replacing files on a real temporary directory, with FIFOs and device files
 * as the awkward cases. Both operations refuse anything but a regular file and describe the
 * failure through an optional out parameter: a kind, plus errno when the system call failed. The
 * last test is separate and only classifies path strings.
 */
#include "files/regular_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {
namespace {

class RegularFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A local array rather than a pointer to the literal, because mkdtemp writes the final
        // name into it.
        char name[] = "/tmp/quorvel-regular-file-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    void Write(const std::string& name, const std::string& content) const
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the test reads it.
        std::ofstream(Path(name), std::ios::binary) << content;
    }

    std::string dir;
};

TEST_F(RegularFileTest, ReadsOnlyARegularFileAndNoMoreThanItsLimit)
{
    Write("design.json", "0123456789");
    EXPECT_EQ(ReadRegularFile(Path("design.json")), "0123456789");
    EXPECT_EQ(ReadRegularFile(Path("design.json"), 10), "0123456789");

    FileFailure failure;
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9.
    EXPECT_EQ(ReadRegularFile(Path("design.json"), 9, &failure), std::nullopt);
    EXPECT_EQ(failure.kind, FileFailure::Kind::TooLarge);

    // A FIFO with no writer would block an open for reading: refused at once.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    // /dev/zero never ends and /dev/null is empty at once, so neither could be recognised by size;
    // the kind of file has to decide.
    for (const std::string& path : {Path("fifo"), dir, std::string("/dev/zero"), std::string("/dev/null")}) {
        // Reset each time, so that the kind left by the previous path cannot satisfy the check.
        failure = {};
        EXPECT_EQ(ReadRegularFile(path, 1 << 20, &failure), std::nullopt) << path;
        EXPECT_EQ(failure.kind, FileFailure::Kind::NotRegular) << path;
    }
    failure = {};
    EXPECT_EQ(ReadRegularFile(Path("missing"), 1 << 20, &failure), std::nullopt);
    EXPECT_EQ(failure.kind, FileFailure::Kind::System);
    EXPECT_EQ(failure.error, ENOENT);
}

TEST_F(RegularFileTest, ReplacesAFileKeepingItsModeAndOwner)
{
    Write("design.json", "old");
    // 0640 is unlike the usual 0644 or 0600 of a newly created file, so a replacement that lost
    // the mode would show.
    ASSERT_EQ(::chmod(Path("design.json").c_str(), 0640), 0);
    // Giving a file to arbitrary ids takes root, so ownership is checked only in that case.
    const bool root = ::geteuid() == 0;
    if (root) {  // root may give a file away, and must not take it
        ASSERT_EQ(::chown(Path("design.json").c_str(), 1234, 5678), 0);
    }

    ASSERT_TRUE(ReplaceFile(Path("design.json"), "new"));
    EXPECT_EQ(ReadRegularFile(Path("design.json")), "new");
    struct stat after{};
    ASSERT_EQ(::stat(Path("design.json").c_str(), &after), 0);
    // The mask drops the file type from st_mode and keeps the permission, setuid, setgid and
    // sticky bits.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(after.st_uid, 1234u);
        EXPECT_EQ(after.st_gid, 5678u);
    }
}

TEST_F(RegularFileTest, RefusesWhatIsNoRegularFileAndSaysWhy)
{
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    FileFailure failure;
    EXPECT_FALSE(ReplaceFile(Path("fifo"), "x", &failure));
    EXPECT_EQ(failure.kind, FileFailure::Kind::NotRegular);

    failure = {};
    EXPECT_FALSE(ReplaceFile(Path("no/such/dir/design.json"), "x", &failure));
    EXPECT_EQ(failure.kind, FileFailure::Kind::System);
    EXPECT_EQ(failure.error, ENOENT);
}

// The paths that name a descriptor the shell opened for the program, which
// is read whatever it is open on: standard input by any of its names.
TEST(ShellDescriptorTest, NamesTheShellsDescriptorsAndStandardInput)
{
    // Near misses matter as much as matches: a trailing slash, an extra letter, a relative path
    // and the same name under another directory must all be refused.
    const struct {
        const char* path;
        bool shells;
    } cases[] = {
        {"/dev/fd/63", true},      {"/proc/self/fd/63", true}, {"/dev/fd/0", true},
        {"/proc/self/fd/0", true}, {"/dev/stdin", true},       {"/dev/stdin/", false},
        {"/dev/stdinx", false},    {"/dev/stdout", false},     {"/dev/std", false},
        {"dev/stdin", false},      {"/tmp/dev/stdin", false},  {"/dev/zero", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamesShellDescriptor(c.path), c.shells) << c.path;
}

}  // namespace
}  // namespace quorvel
