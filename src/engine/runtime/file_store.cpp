// file_store.cpp: the data folder on disk and in memory.
#include "runtime/file_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tb {

DiskFileStore::DiskFileStore(std::string folder) : folder_(std::move(folder)) {}

std::string DiskFileStore::path(const std::string& name) const {
    return (std::filesystem::path(folder_) / name).string();
}

bool DiskFileStore::exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::exists(path(name), ec);
}

std::optional<std::string> DiskFileStore::read(const std::string& name, std::string& error) const {
    std::ifstream in(path(name), std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        error = "the file could not be read";
        return std::nullopt;
    }
    return bytes.str();
}

bool DiskFileStore::write(const std::string& name, const std::string& bytes, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::string final_path = path(name);
    std::string temp = final_path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    auto give_up = [&](int err) {
        error = std::strerror(err);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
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
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), final_path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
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

} // namespace tb
