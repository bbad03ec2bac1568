#include "vcl/classes/FileIO.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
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
    void Reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Returns close's own result, which reports late write errors.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Removes the file unless it was kept: a temporary one not renamed into
// place, or a new one that could not be completed.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(TemporaryFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}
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

// What open says when the file system (or the kernel) makes no unnamed files.
bool FileSystemRefusesUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// A new named file beside `path`, open for writing in `file`.
TemporaryFile CreateTemporaryBeside(const std::string& path, FileDescriptor& file) {
    for (int attempt = 0;; ++attempt) {
        std::string name = TemporaryNameFor(path);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0) {
            file.Reset(fd);
            return TemporaryFile(std::move(name));
        }
        if (errno != EEXIST || attempt + 1 >= kMaxTemporaryAttempts) Fail("create a temporary file for", path, errno);
    }
}

// Gives the unnamed file open in `fd` the name `name`; returns linkat's result
// with errno set. Through /proc, which needs no privilege; a process without
// /proc may still be allowed to link the descriptor itself.
int LinkUnnamed(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const int result = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    if (result == 0 || errno != ENOENT) return result;
    return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
}

// Names the unnamed file open in `fd` with a new temporary name beside `path`.
std::string LinkUnnamedBeside(int fd, const std::string& path) {
    for (int attempt = 0;; ++attempt) {
        std::string name = TemporaryNameFor(path);
        if (LinkUnnamed(fd, name) == 0) return name;
        if (errno != EEXIST || attempt + 1 >= kMaxTemporaryAttempts) Fail("replace", path, errno);
    }
}

// Renames the complete temporary file over `path`.
void MoveInPlace(TemporaryFile& temporary, const std::string& path) {
    if (::rename(temporary.path().c_str(), path.c_str()) != 0) Fail("replace", path, errno);
    temporary.Keep();
}

}  // namespace

std::string ReadTextFile(const std::string& path, std::size_t maxBytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) Fail("open", path, errno);
    return ReadOpenFile(file.get(), path, maxBytes);
}

std::string ReadOpenFile(int fd, const std::string& name, std::size_t maxBytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) Fail("read", name, errno);
    if (S_ISDIR(info.st_mode)) Fail("read", name, EISDIR);
    const std::string tooLarge = "'" + name + "' is larger than " + std::to_string(maxBytes) + " bytes";
    if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > maxBytes) throw Exception(tooLarge);
    // The size may change while reading, and pipes have none, so the limit is
    // checked on what actually arrives.
    std::string content;
    if (S_ISREG(info.st_mode)) content.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("read", name, errno);
        }
        if (n == 0) return content;
        if (content.size() + static_cast<std::size_t>(n) > maxBytes) throw Exception(tooLarge);
        content.append(chunk, static_cast<std::size_t>(n));
    }
}

void WriteFileReplacing(const std::string& path, const std::string& content) {
    const std::string folder = FolderOf(path);
    // An unnamed file leaves nothing behind, whenever the writer is stopped.
    FileDescriptor file(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode));
    std::optional<TemporaryFile> named;
    if (file.get() < 0) {
        if (!FileSystemRefusesUnnamedFiles(errno)) Fail("create a temporary file for", path, errno);
        named.emplace(CreateTemporaryBeside(path, file));
    }

    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && ::fchmod(file.get(), old.st_mode & kPermissionBits) != 0) {
        Fail("set the permissions for", path, errno);
    }
    WriteAll(file.get(), content, path);
    if (::fsync(file.get()) != 0) Fail("flush", path, errno);

    if (named) {
        if (file.Close() != 0) Fail("close", path, errno);
        MoveInPlace(*named, path);
    } else if (LinkUnnamed(file.get(), path) == 0) {
        // Nothing was there: the complete file appeared under its name at once.
        TemporaryFile created(path);
        if (file.Close() != 0) Fail("close", path, errno);
        created.Keep();
    } else if (errno == EEXIST) {
        // A link cannot replace a file, so the complete file gets a name
        // beside it for the moment of the rename.
        TemporaryFile linked(LinkUnnamedBeside(file.get(), path));
        if (file.Close() != 0) Fail("close", path, errno);
        MoveInPlace(linked, path);
    } else {
        Fail("create", path, errno);
    }
    SyncFolder(folder);
}

}  // namespace vcl
