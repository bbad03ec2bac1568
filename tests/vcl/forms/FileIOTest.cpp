#include "vcl/classes/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "vcl/rtl/Exception.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLimit = 1 << 20;

class FileIO : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "quelt-fileio-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    static void Put(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string MessageOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const vcl::Exception& error) {
            return error.Message();
        }
        ADD_FAILURE() << "no vcl::Exception";
        return {};
    }

    fs::path folder_;
};

std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

TEST_F(FileIO, ReadsEveryByte) {
    const std::string path = PathOf("form.qfm");
    Put(path, AllBytes());
    EXPECT_EQ(vcl::ReadTextFile(path, kLimit), AllBytes());
}

TEST_F(FileIO, ReadRefusesAFileBeyondTheLimit) {
    const std::string path = PathOf("form.qfm");
    Put(path, "0123456789");
    EXPECT_EQ(vcl::ReadTextFile(path, 10), "0123456789");
    const std::string message = MessageOf([&] { vcl::ReadTextFile(path, 9); });
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find("larger than 9 bytes"), std::string::npos) << message;
}

TEST_F(FileIO, ReadRefusesAStreamBeyondTheLimit) {
    // A pipe has no size up front, so the limit applies to what arrives.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "0123456789", 10), 10);
    ::close(fds[1]);
    const std::string path = "/dev/fd/" + std::to_string(fds[0]);
    EXPECT_THROW(vcl::ReadTextFile(path, 9), vcl::Exception);
    ::close(fds[0]);
}

TEST_F(FileIO, ReadNamesAMissingFile) {
    const std::string path = PathOf("missing.qfm");
    const std::string message = MessageOf([&] { vcl::ReadTextFile(path, kLimit); });
    EXPECT_NE(message.find(path), std::string::npos) << message;
}

TEST_F(FileIO, ReadRefusesAFolder) { EXPECT_THROW(vcl::ReadTextFile(folder_.string(), kLimit), vcl::Exception); }

TEST_F(FileIO, WriteCreatesAndReplacesLeavingNoTemporary) {
    const std::string path = PathOf("form.qfm");
    vcl::WriteFileReplacing(path, "first");
    EXPECT_EQ(vcl::ReadTextFile(path, kLimit), "first");
    vcl::WriteFileReplacing(path, AllBytes());
    EXPECT_EQ(vcl::ReadTextFile(path, kLimit), AllBytes());
    vcl::WriteFileReplacing(path, "");
    EXPECT_EQ(vcl::ReadTextFile(path, kLimit), "");
    EXPECT_EQ(Entries(), std::vector<std::string>{"form.qfm"});
}

TEST_F(FileIO, WriteKeepsThePermissionsOfTheOldFile) {
    const std::string path = PathOf("form.qfm");
    Put(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    vcl::WriteFileReplacing(path, "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(FileIO, WriteIntoAMissingFolderFailsNamingThePath) {
    const std::string path = PathOf("no-such-folder/form.qfm");
    const std::string message = MessageOf([&] { vcl::WriteFileReplacing(path, "new"); });
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_TRUE(Entries().empty());
}

TEST_F(FileIO, WriteOverAFolderFailsAndLeavesNoTemporary) {
    const std::string path = PathOf("form.qfm");
    fs::create_directory(path);
    Put(PathOf("form.qfm/inside"), "kept");
    EXPECT_THROW(vcl::WriteFileReplacing(path, "new"), vcl::Exception);
    EXPECT_EQ(Entries(), std::vector<std::string>{"form.qfm"});
    EXPECT_EQ(vcl::ReadTextFile(PathOf("form.qfm/inside"), kLimit), "kept");
}

TEST_F(FileIO, WriteIntoAReadOnlyFolderLeavesTheOldFile) {
    const std::string path = PathOf("form.qfm");
    Put(path, "old");
    ASSERT_EQ(::chmod(folder_.c_str(), 0500), 0);
    if (::access(folder_.c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not bind this user";
    EXPECT_THROW(vcl::WriteFileReplacing(path, "new"), vcl::Exception);
    EXPECT_EQ(vcl::ReadTextFile(path, kLimit), "old");
}

constexpr rlim_t kFileSizeLimit = 4096;

void LimitFileSize() {
    const rlimit limit{kFileSizeLimit, kFileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Runs in a child process: there the file size limit cannot disturb the other
// tests. Exits with 0 when the write was refused with vcl::Exception naming
// the path itself, as a full disk is reported.
[[noreturn]] void WriteBeyondTheFileSizeLimit(const std::string& path) {
    std::signal(SIGXFSZ, SIG_IGN);
    LimitFileSize();
    bool refused = false;
    try {
        vcl::WriteFileReplacing(path, std::string(2 * kFileSizeLimit, 'x'));
    } catch (const vcl::Exception& error) {
        refused = error.Message().starts_with("cannot write '" + path + "': ");
        if (!refused) std::fprintf(stderr, "%s\n", error.Message().c_str());
    }
    std::_Exit(refused ? 0 : 1);
}

// Runs in a child process, which the file size limit's signal kills half-way
// through the write, as a user's kill would.
[[noreturn]] void KilledWhileWriting(const std::string& path) {
    const rlimit noCoreFile{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCoreFile);
    std::signal(SIGXFSZ, SIG_DFL);
    LimitFileSize();
    vcl::WriteFileReplacing(path, std::string(2 * kFileSizeLimit, 'x'));
    std::_Exit(0);
}

// A write that fails half-way must leave the old file as it was and take its
// partial copy away.
TEST_F(FileIO, WriteFailingHalfWayLeavesTheOldFile) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
    const std::string path = PathOf("form.qfm");
    Put(path, "old");
    EXPECT_EXIT(WriteBeyondTheFileSizeLimit(path), testing::ExitedWithCode(0), "");
    EXPECT_EQ(vcl::ReadTextFile(path, kLimit), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"form.qfm"});
}

// Where the file system keeps unnamed files, nothing of a write that was
// killed stays behind, whether it created the file or replaced one.
TEST_F(FileIO, WriteKilledHalfWayLeavesNothingBehind) {
    const int probe = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) GTEST_SKIP() << "the file system makes no unnamed files";
    ::close(probe);
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
    const std::string created = PathOf("new.qfm");
    EXPECT_EXIT(KilledWhileWriting(created), testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_TRUE(Entries().empty());

    const std::string replaced = PathOf("form.qfm");
    Put(replaced, "old");
    EXPECT_EXIT(KilledWhileWriting(replaced), testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(vcl::ReadTextFile(replaced, kLimit), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"form.qfm"});
}

}  // namespace
