#include "vcl/classes/FileIO.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vcl/rtl/Exception.h"

namespace vcl {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file
constexpr mode_t kPermissionBits = 07777;
// Attempts at a temporary name before giving up on a folder full of them.
constexpr int kMaxTemporaryAttempts = 100;

[[noreturn]] void Fail(const std::string& action, const std::string& path, int error) {
    throw Exception("cannot " + action + " '" + path + "': " + std::strerror(error));
}

// Closes the descriptor when the scope ends unless it was closed on purpose.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Returns close's own result, which reports late write errors.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return path_; }
    void Keep() { path_.clear(); }

private:
    std::string path_;
};

std::string TemporaryNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void WriteAll(int fd, const std::string& content, const std::string& path) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("write", path, errno);
        }
        written += static_cast<std::size_t>(n);
    }
}

// Makes the rename itself durable; a folder that cannot be synced does not
// undo a replacement that has already happened.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string ReadTextFile(const std::string& path, std::size_t maxBytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) Fail("open", path, errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) Fail("read", path, errno);
    if (S_ISDIR(info.st_mode)) Fail("read", path, EISDIR);
    const std::string tooLarge = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
    if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > maxBytes) throw Exception(tooLarge);
    // The size may change while reading, and pipes have none, so the limit is
    // checked on what actually arrives.
    std::string content;
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t n = ::read(file.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("read", path, errno);
        }
        if (n == 0) return content;
        if (content.size() + static_cast<std::size_t>(n) > maxBytes) throw Exception(tooLarge);
        content.append(chunk, static_cast<std::size_t>(n));
    }
}

void WriteFileReplacing(const std::string& path, const std::string& content) {
    int fd = -1;
    std::string tempPath;
    for (int attempt = 0; fd < 0; ++attempt) {
        tempPath = TemporaryNameFor(path);
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd < 0 && (errno != EEXIST || attempt + 1 >= kMaxTemporaryAttempts)) {
            Fail("create a temporary file for", path, errno);
        }
    }
    TemporaryFile temporary(tempPath);
    FileDescriptor file(fd);

    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && ::fchmod(file.get(), old.st_mode & kPermissionBits) != 0) {
        Fail("set the permissions for", path, errno);
    }
    WriteAll(file.get(), content, tempPath);
    if (::fsync(file.get()) != 0) Fail("flush", path, errno);
    if (file.Close() != 0) Fail("close", path, errno);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) Fail("replace", path, errno);
    temporary.Keep();
    SyncFolder(FolderOf(path));
}

}  // namespace vcl
