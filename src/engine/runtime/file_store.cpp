// file_store.cpp: the data folder on disk and in memory.
#include "runtime/file_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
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
std::string link_target(const std::string& path) {
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec)
            break;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec)
            break;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return p.string();
}

// The permissions a new file gets from the user's umask.
mode_t new_file_mode() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// "game.dat.Ab3xZ9": what mkstemp makes of "game.dat.XXXXXX".
bool is_temporary_of(const std::string& file, const std::string& name) {
    if (file.size() != name.size() + 7 || file.compare(0, name.size(), name) != 0 || file[name.size()] != '.')
        return false;
    for (std::size_t i = name.size() + 1; i < file.size(); ++i) {
        const char c = file[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

} // namespace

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

bool DiskFileStore::exists(const std::string& name) const {
    std::error_code ec;
    return fs::exists(path(name), ec);
}

std::optional<std::string> DiskFileStore::read(const std::string& name, std::string& error) const {
    // Non-blocking, so that a FIFO planted at the name cannot hang start-up:
    // it is refused below as what it is.
    const int fd = ::open(path(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno_text(errno);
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
    const std::string final_path = link_target(path(name));
    const std::string folder = fs::path(final_path).parent_path().string();
    struct stat old {};
    const mode_t mode = ::stat(final_path.c_str(), &old) == 0 ? (old.st_mode & 07777) : new_file_mode();
    std::string temp = final_path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = write_error_text(errno);
        return false;
    }
    auto give_up = [&](int err) {
        error = write_error_text(err);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    if (::fchmod(fd, mode) != 0)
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
    if (::close(fd) != 0) {
        error = write_error_text(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), final_path.c_str()) != 0) {
        error = write_error_text(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; until the folder is synced the new
    // file may vanish in a power cut, so a failure here is a failed save.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) {
        error = "the folder could not be flushed to the disk: " + write_error_text(errno);
        if (dir >= 0)
            ::close(dir);
        return false;
    }
    ::close(dir);
    return true;
}

void DiskFileStore::remove_stale_temporaries(const std::string& name) {
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (is_temporary_of(file, name) && it->symlink_status(ec).type() == fs::file_type::regular)
            fs::remove(it->path(), ec);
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
    std::string probe = path("game.dat") + ".XXXXXX";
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
    files[name] = bytes;
    return true;
}

bool MemoryFileStore::can_write(std::string& error) {
    if (fail_writes)
        error = "No space left on device";
    return !fail_writes;
}

} // namespace tb
