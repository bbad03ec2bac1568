#include "vcl/classes/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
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

// What sits at a path, without following a link.
std::string KindAt(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "nothing";
    if (S_ISREG(info.st_mode)) return "file";
    if (S_ISLNK(info.st_mode)) return "link";
    if (S_ISFIFO(info.st_mode)) return "fifo";
    if (S_ISSOCK(info.st_mode)) return "socket";
    if (S_ISCHR(info.st_mode)) return "device";
    if (S_ISDIR(info.st_mode)) return "folder";
    return "other";
}

void MakeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// A save must never replace a device, a pipe or a socket by a regular file,
// neither at the path itself nor at the end of a link to it.
TEST_F(FileIO, WriteRefusesWhatIsNotARegularFileAndLeavesItAsItWas) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* kind;
    };
    const Case cases[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "fifo"},
        {"socket", MakeSocket, "socket"},
        {"link-to-device", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/null", p.c_str()), 0); }, "link"},
        {"link-to-fifo",
         [this](const std::string& p) {
             ASSERT_EQ(::mkfifo(PathOf("pipe").c_str(), 0600), 0);
             ASSERT_EQ(::symlink("pipe", p.c_str()), 0);
         },
         "link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf(c.name);
        c.make(path);
        const std::vector<std::string> before = Entries();
        const std::string message = MessageOf([&] { vcl::WriteFileReplacing(path, "new"); });
        EXPECT_NE(message.find("'" + path + "'"), std::string::npos) << message;
        EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
        EXPECT_EQ(KindAt(path), c.kind);
        EXPECT_EQ(Entries(), before);
    }
    EXPECT_EQ(KindAt("/dev/null"), "device");
}

// Through a link the save replaces the file the link leads to, with the same
// old-or-new guarantee; the link stays a link, and nothing is left beside
// either.
TEST_F(FileIO, WriteThroughALinkReplacesItsTarget) {
    struct Case {
        const char* name;
        const char* linkTarget;  // relative to the folder, or absolute when it starts with "/"
        const char* chainedLink;  // a second link in front of the first, or none
        bool targetExists;
    };
    const Case cases[] = {
        {"relative", "inner/form.qfm", nullptr, true},
        {"absolute", "/inner/form.qfm", nullptr, true},
        {"chain", "inner/form.qfm", "front.qfm", true},
        {"dangling", "inner/form.qfm", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "inner");
        const std::string target = PathOf("inner/form.qfm");
        if (c.targetExists) {
            Put(target, "old");
            ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        }
        const std::string linkText = c.linkTarget[0] == '/' ? folder_.string() + c.linkTarget : c.linkTarget;
        const std::string link = PathOf("link.qfm");
        ASSERT_EQ(::symlink(linkText.c_str(), link.c_str()), 0);
        std::string written = link;
        if (c.chainedLink) {
            written = PathOf(c.chainedLink);
            ASSERT_EQ(::symlink("link.qfm", written.c_str()), 0);
        }
        vcl::WriteFileReplacing(written, "new");
        EXPECT_EQ(KindAt(link), "link");
        EXPECT_EQ(KindAt(written), "link");
        EXPECT_EQ(KindAt(target), "file");
        EXPECT_EQ(vcl::ReadTextFile(target, kLimit), "new");
        if (c.targetExists) {
            struct stat info {};
            ASSERT_EQ(::stat(target.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0640u);
        }
        std::vector<std::string> inner;
        for (const auto& entry : fs::directory_iterator(folder_ / "inner")) inner.push_back(entry.path().filename());
        EXPECT_EQ(inner, std::vector<std::string>{"form.qfm"});
        EXPECT_EQ(Entries().size(), c.chainedLink ? 3u : 2u);
    }
}

TEST_F(FileIO, WriteRefusesALinkThatLeadsToItself) {
    const std::string path = PathOf("loop.qfm");
    ASSERT_EQ(::symlink("loop.qfm", path.c_str()), 0);
    const std::string message = MessageOf([&] { vcl::WriteFileReplacing(path, "new"); });
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_EQ(KindAt(path), "link");
    EXPECT_EQ(Entries(), std::vector<std::string>{"loop.qfm"});
}

// Reading waits for no writer: a named pipe that nobody writes, or a device,
// is refused at once, while the pipes a user hands over on purpose (process
// substitution reaches the program as /dev/fd/N) are read.
TEST_F(FileIO, ReadRefusesANamedPipeOrADeviceWithoutWaiting) {
    const std::string fifo = PathOf("pipe.script");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = PathOf("link.script");
    ASSERT_EQ(::symlink("pipe.script", link.c_str()), 0);
    for (const std::string& path : {fifo, link, std::string("/dev/zero")}) {
        const std::string message = MessageOf([&] { vcl::ReadTextFile(path, kLimit); });
        EXPECT_NE(message.find("'" + path + "'"), std::string::npos) << message;
        EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "handed over", 11), 11);
    ::close(fds[1]);
    EXPECT_EQ(vcl::ReadTextFile("/dev/fd/" + std::to_string(fds[0]), kLimit), "handed over");
    ::close(fds[0]);
}

// A pipe handed over must be read to its end even when its writer is slow:
// the open waits for no writer, but the reads wait for data.
TEST_F(FileIO, ReadWaitsForTheDataOfAPipeHandedOver) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(fds[0]);
        ::usleep(50'000);
        const bool ok = ::write(fds[1], "late", 4) == 4;
        std::_Exit(ok ? 0 : 1);
    }
    ::close(fds[1]);
    EXPECT_EQ(vcl::ReadTextFile("/dev/fd/" + std::to_string(fds[0]), kLimit), "late");
    ::close(fds[0]);
    int status = 0;
    ::waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Saves killed at random moments while they replace an existing file, on
// tmpfs (where writing is fast, so the kill often lands between naming the
// new file and renaming it): the target always holds one whole content, and
// the next save leaves nothing but the target.
TEST(FileIOOnTmpfs, KilledSavesLeaveNothingAfterTheNextSave) {
    constexpr int kKills = 150;
    constexpr int kMaxDelayMicroseconds = 3000;
    std::string pattern = "/dev/shm/quelt-fileio-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) GTEST_SKIP() << "no /dev/shm";
    const fs::path folder = pattern;
    const std::string target = (folder / "target.qfm").string();
    const std::string first = "first content";
    const std::string second(20000, 's');
    vcl::WriteFileReplacing(target, first);

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            for (bool toggle = false;; toggle = !toggle) vcl::WriteFileReplacing(target, toggle ? first : second);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(saver, SIGKILL);
        int status = 0;
        ::waitpid(saver, &status, 0);
        const std::string content = vcl::ReadTextFile(target, kLimit);
        ASSERT_TRUE(content == first || content == second) << "kill " << kill << ": a partial file";
        vcl::WriteFileReplacing(target, first);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        ASSERT_EQ(names, std::vector<std::string>{"target.qfm"}) << "kill " << kill;
    }
    fs::remove_all(folder);
}

// A temporary name of this program's pattern whose process still runs is
// another save in progress, and stays.
TEST_F(FileIO, WriteLeavesTheTemporaryOfASaveStillRunning) {
    const std::string path = PathOf("form.qfm");
    Put(path, "old");
    const std::string running = "form.qfm." + std::to_string(::getppid()) + "-7.tmp";
    const std::string unrelated = "form.qfm.notes.tmp";
    Put(PathOf(running), "x");
    Put(PathOf(unrelated), "y");
    vcl::WriteFileReplacing(path, "new");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"form.qfm", running, unrelated}));
}

}  // namespace
