// file_store.cpp: the data folder on disk and in memory.
#include "runtime/file_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tb {

namespace {

std::string errno_text(int err) {
    return std::strerror(err);
}

// Why a save failed, in words a player can act on, with the system's own.
std::string write_error_text(int err) {
    const std::string system = std::strerror(err);
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return "the disk is full (" + system + ")";
    case EFBIG:
        return "the system does not let the file grow that large (" + system + ")";
    case EROFS:
        return "the folder is read-only (" + system + ")";
    case EACCES:
    case EPERM:
        return "the game may not write in the folder (" + system + ")";
    default:
        return system;
    }
}

// Where a save of `path` really goes: through any chain of symbolic links to
// the file they name. Relative links are read from the link's own folder.
// Nothing when the links lead round in a loop.
std::optional<std::string> link_target(const std::string& path) {
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec)
            return p.string();
        const fs::path next = fs::read_symlink(p, ec);
        if (ec)
            return p.string();
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return std::nullopt;
}

constexpr const char* link_loop_text = "it is a symbolic link that leads round in a loop";

// The permissions a new file gets from the user's umask.
mode_t new_file_mode() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

constexpr const char* temporary_marker = ".tumblebrass-tmp-";

// Takes the lock of a save's temporary file, which its writer holds until
// the file is renamed: false when a save is writing it now.
bool lock_temporary(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Removes the stale temporaries of `name` in `folder`: only files of our own
// naming that no running save holds.
void remove_temporaries_in(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (!is_temporary_of(file, name) || it->symlink_status(ec).type() != fs::file_type::regular)
            continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (lock_temporary(fd))
            ::unlink(it->path().c_str());
        ::close(fd);
    }
}

} // namespace

std::string temporary_name(const std::string& name) {
    return "." + name + temporary_marker + "XXXXXX";
}

// ".game.dat.tumblebrass-tmp-Ab3xZ9": what mkstemp makes of temporary_name().
bool is_temporary_of(const std::string& file, const std::string& name) {
    const std::string prefix = "." + name + temporary_marker;
    if (file.size() != prefix.size() + 6 || file.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < file.size(); ++i) {
        const char c = file[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool FolderLock::take(const std::string& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string path = (fs::path(folder) / folder_lock_file).string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, new_file_mode());
    if (fd < 0)
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return true; // a folder nothing can be written in: no copy can save there
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK)
            return true; // a file system without locks: as before there were any
        error = "another copy of Tumblebrass is using the folder";
        return false;
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
    return true;
}

std::optional<std::string> default_data_folder(const char* xdg_data_home, const char* home) {
    if (xdg_data_home && xdg_data_home[0] == '/')
        return (fs::path(xdg_data_home) / "tumblebrass").string();
    if (home && home[0] == '/')
        return (fs::path(home) / ".local/share/tumblebrass").string();
    return std::nullopt;
}

DiskFileStore::DiskFileStore(std::string folder) : folder_(std::move(folder)) {}

std::string DiskFileStore::path(const std::string& name) const {
    return (fs::path(folder_) / name).string();
}

// Anything at the name counts, a link that leads nowhere too: that is the
// player's, to be told about, not a first run to be seeded over.
bool DiskFileStore::exists(const std::string& name) const {
    struct stat st {};
    return ::lstat(path(name).c_str(), &st) == 0;
}

bool DiskFileStore::read_only(const std::string& name) const {
    const auto target = link_target(path(name));
    struct stat st {};
    if (!target || ::stat(target->c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // The permissions themselves, as the superuser may write anything.
    return (st.st_mode & 0222) == 0 || (::access(target->c_str(), W_OK) != 0 && errno == EACCES);
}

std::optional<std::string> DiskFileStore::read(const std::string& name, std::string& error) const {
    const std::string file = path(name);
    struct stat link {};
    if (::lstat(file.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        const auto target = link_target(file);
        struct stat st {};
        if (!target) {
            error = link_loop_text;
            return std::nullopt;
        }
        if (::stat(target->c_str(), &st) != 0 && errno == ENOENT) {
            error = "it is a symbolic link to " + *target + ", which does not exist";
            return std::nullopt;
        }
    }
    // Non-blocking, so that a FIFO planted at the name cannot hang start-up:
    // it is refused below as what it is. A socket cannot even be opened:
    // it is told as what it is, not by the system's "No such device".
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
            error = "it is not a regular file";
        else
            error = err == ELOOP ? link_loop_text : errno_text(err);
        return std::nullopt;
    }
    auto refuse = [&](std::string why) {
        ::close(fd);
        error = std::move(why);
        return std::nullopt;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return refuse(errno_text(errno));
    if (S_ISDIR(st.st_mode))
        return refuse("it is a folder, not a file");
    if (!S_ISREG(st.st_mode))
        return refuse("it is not a regular file");
    if (static_cast<std::size_t>(st.st_size) > largest_state_file)
        return refuse("it is " + std::to_string(st.st_size) +
                      " bytes long, far more than the game ever writes");
    std::string bytes;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return refuse(errno_text(errno));
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (bytes.size() > largest_state_file)
            return refuse("it is larger than the game ever writes");
    }
    ::close(fd);
    return bytes;
}

bool DiskFileStore::write(const std::string& name, const std::string& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error = "the folder cannot be created: " + ec.message();
        return false;
    }
    const auto target = link_target(path(name));
    if (!target) {
        error = link_loop_text;
        return false;
    }
    if (read_only(name)) {
        error = "the file is read-only";
        return false;
    }
    const std::string& final_path = *target;
    const fs::path folder = fs::path(final_path).parent_path();
    struct stat old {};
    const mode_t mode = ::stat(final_path.c_str(), &old) == 0 ? (old.st_mode & 07777) : new_file_mode();
    // The temporary is locked from its making to its rename, so that no
    // start-up takes it for a stale one. A start-up may have removed it in
    // the moment before the lock: then another name is tried.
    std::string temp;
    int fd = -1;
    for (int tries = 0; fd < 0; ++tries) {
        temp = (folder / temporary_name(fs::path(final_path).filename().string())).string();
        fd = mkstemp(temp.data());
        if (fd < 0) {
            error = write_error_text(errno);
            return false;
        }
        struct stat made {};
        if (!lock_temporary(fd) || ::fstat(fd, &made) != 0 || made.st_nlink == 0) {
            ::close(fd);
            fd = -1;
            if (tries == 10) {
                error = "a temporary file could not be kept for the save";
                return false;
            }
        }
    }
    // The lock lives on in this copy until the rename is done.
    const int lock = ::dup(fd);
    auto give_up = [&](int err) {
        error = write_error_text(err);
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        if (lock >= 0)
            ::close(lock);
        return false;
    };
    if (lock < 0 || ::fchmod(fd, mode) != 0)
        return give_up(errno);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return give_up(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        return give_up(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 || std::rename(temp.c_str(), final_path.c_str()) != 0)
        return give_up(errno);
    // Make the rename itself durable; until the folder is synced the new
    // file may vanish in a power cut, so a failure here is a failed save.
    // A folder the game may not list cannot be opened to be synced: the
    // whole file system is synced instead.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 ? ::fsync(dir) == 0 : errno == EACCES && ::syncfs(lock) == 0;
    const int err = errno;
    if (dir >= 0)
        ::close(dir);
    ::close(lock);
    if (!synced) {
        error = "the new file is in place, but the folder could not be flushed to the disk: " +
                write_error_text(err);
        return false;
    }
    return true;
}

void DiskFileStore::remove_stale_temporaries(const std::string& name) {
    remove_temporaries_in(folder_, name);
    // A save through a symbolic link makes its temporary beside the target.
    const auto target = link_target(path(name));
    if (target && *target != path(name)) {
        const fs::path t = *target;
        remove_temporaries_in(t.parent_path().empty() ? fs::path(".") : t.parent_path(),
                              t.filename().string());
    }
}

bool DiskFileStore::can_write(std::string& error) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error = "the folder cannot be created: " + ec.message();
        return false;
    }
    // A file named as a save's temporary: if it outlives a crash, start-up removes it.
    std::string probe = path(temporary_name("game.dat"));
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        error = write_error_text(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::optional<std::string> MemoryFileStore::read(const std::string& name, std::string& error) const {
    auto it = files.find(name);
    if (it == files.end()) {
        error = "No such file or directory";
        return std::nullopt;
    }
    return it->second;
}

bool MemoryFileStore::write(const std::string& name, const std::string& bytes, std::string& error) {
    if (fail_writes) {
        error = "No space left on device";
        return false;
    }
    if (read_only(name)) {
        error = "the file is read-only";
        return false;
    }
    files[name] = bytes;
    return true;
}

bool MemoryFileStore::can_write(std::string& error) {
    if (fail_writes)
        error = "No space left on device";
    return !fail_writes;
}

} // namespace tb
