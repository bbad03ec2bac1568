#include "vcl/classes/FileIO.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <dirent.h>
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
// Links followed from a save's path to the file it replaces, as the kernel
// allows in one path.
constexpr int kMaxLinksFollowed = 40;
constexpr std::string_view kTemporarySuffix = ".tmp";

[[noreturn]] void Fail(const std::string& action, const std::string& path, int error) {
    throw Exception("cannot " + action + " '" + path + "': " + std::strerror(error));
}

[[noreturn]] void FailNotRegular(const std::string& action, const std::string& path) {
    throw Exception("cannot " + action + " '" + path + "': not a regular file");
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
    // Hands the descriptor over; it stays open.
    int Release() { return std::exchange(fd_, -1); }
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

// TARGET.PID-N.tmp: the process that made it, and its count of them.
std::string TemporaryNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + std::string(kTemporarySuffix);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Digits only, the whole text.
template <typename Number>
bool ParseDecimal(std::string_view text, Number& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && text.front() != '-' && text.front() != '+';
}

// The process that made `entry` when it is a temporary name of `name`
// (NAME.PID-N.tmp), else nothing.
std::optional<pid_t> TemporaryOwner(std::string_view entry, std::string_view name) {
    if (!entry.starts_with(name) || entry.size() <= name.size() || entry[name.size()] != '.') return std::nullopt;
    std::string_view rest = entry.substr(name.size() + 1);
    if (!rest.ends_with(kTemporarySuffix)) return std::nullopt;
    rest.remove_suffix(kTemporarySuffix.size());
    const std::size_t dash = rest.find('-');
    pid_t pid = 0;
    unsigned count = 0;
    if (dash == std::string_view::npos || !ParseDecimal(rest.substr(0, dash), pid) ||
        !ParseDecimal(rest.substr(dash + 1), count) || pid <= 0)
        return std::nullopt;
    return pid;
}

// A replacing save names its complete file for the moment between linking
// and renaming it, and a kill in that moment leaves the name. No system call
// replaces a name by an unnamed file, so such names are taken away here, by
// the next save of the same target: only those of processes that have ended,
// since a running one may be saving at this very moment.
void RemoveTemporariesOfEndedSaves(const std::string& folder, const std::string& name) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<pid_t> owner = TemporaryOwner(entry->d_name, name);
        if (!owner || *owner == ::getpid()) continue;
        if (::kill(*owner, 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

// The name a save replaces: `path` itself, or the end of the links from it,
// so that a link stays and the file it leads to gets the new content.
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int followed = 0;; ++followed) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        if (followed == kMaxLinksFollowed) Fail("replace", path, ELOOP);
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0) Fail("replace", path, errno);
        if (static_cast<std::size_t>(length) == target.size()) Fail("replace", path, ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(length));
        current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
}

// Whether the pipe open in `fd` has no name in a file system: the kernel
// shows such pipes as "pipe:[INODE]".
bool IsUnnamedPipe(int fd) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    char target[sizeof "pipe:["] = {};
    const ssize_t length = ::readlink(self.c_str(), target, sizeof target - 1);
    return length == static_cast<ssize_t>(sizeof target - 1) && std::string_view(target) == "pipe:[";
}

// Opens for reading without waiting for a writer: a named pipe would block
// the open until someone writes. Regular files are read; so are pipes that
// have no name (the standard input, process substitution's /dev/fd/N), which
// the user hands over on purpose. Anything else is refused.
int OpenForReading(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) Fail("open", path, errno);
    FileDescriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) Fail("read", path, errno);
    // A folder is reported by the read, as "Is a directory".
    const bool readable = S_ISREG(info.st_mode) || S_ISDIR(info.st_mode) || (S_ISFIFO(info.st_mode) && IsUnnamedPipe(fd));
    if (!readable) FailNotRegular("open", path);
    // The reads wait for data as usual.
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) Fail("read", path, errno);
    return file.Release();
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
    FileDescriptor file(OpenForReading(path));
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

void WriteFileReplacing(const std::string& given, const std::string& content) {
    const std::string path = FollowLinks(given);
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) FailNotRegular("replace", given);
    const std::string folder = FolderOf(path);
    RemoveTemporariesOfEndedSaves(folder, NameOf(path));
    // An unnamed file leaves nothing behind, whenever the writer is stopped.
    FileDescriptor file(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode));
    std::optional<TemporaryFile> named;
    if (file.get() < 0) {
        if (!FileSystemRefusesUnnamedFiles(errno)) Fail("create a temporary file for", path, errno);
        named.emplace(CreateTemporaryBeside(path, file));
    }

    if (replacing && ::fchmod(file.get(), old.st_mode & kPermissionBits) != 0) {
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
