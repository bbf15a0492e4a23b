// file_store.h: the player's data folder, where the state files live.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace tb {

// The state files are a few hundred bytes; anything far larger is not one,
// and is refused before it is read.
constexpr std::size_t largest_state_file = 16 * 1024;

class FileStore {
  public:
    virtual ~FileStore() = default;
    virtual bool exists(const std::string& name) const = 0;
    // The whole file, or nothing with `error` saying why.
    virtual std::optional<std::string> read(const std::string& name, std::string& error) const = 0;
    // Replaces the file as a whole: after a crash at any moment the folder
    // holds either the old file or the new one, never half of one.
    virtual bool write(const std::string& name, const std::string& bytes, std::string& error) = 0;
    // Where the files are, for messages and the About box.
    virtual std::string location() const = 0;
    // Removes what saves of `name` cut short by a crash left behind.
    virtual void remove_stale_temporaries(const std::string& /*name*/) {}
    // Whether a save could happen now; false with `error` saying why.
    virtual bool can_write(std::string& /*error*/) { return true; }
    // Whether the player has made the file read-only: a save leaves it as it is.
    virtual bool read_only(const std::string& /*name*/) const { return false; }
};

// What a save's temporary file is called beside the file `name`: hidden, and
// marked as the game's own, so that no file of the player's is ever taken
// for one. mkstemp fills in the last six letters.
std::string temporary_name(const std::string& name);
// Whether `file` is a temporary of a save of `name`.
bool is_temporary_of(const std::string& file, const std::string& name);

// One copy of the game at a time keeps its files in a folder: the copy that
// holds the folder's lock file. The lock goes with the process, however it
// ends, so a copy that died leaves the folder free.
class FolderLock {
  public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();
    // False with `error` saying so when another copy holds the folder. A
    // folder where the lock file cannot be made at all (read-only) is not
    // held: nothing can be saved there either.
    bool take(const std::string& folder, std::string& error);
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};
inline const std::string folder_lock_file = ".tumblebrass.lock";

// The data folder by the XDG rules: $XDG_DATA_HOME/tumblebrass when that is
// an absolute path, else $HOME/.local/share/tumblebrass when HOME is one;
// nothing when neither is (a relative path is ignored, as the rules say).
std::optional<std::string> default_data_folder(const char* xdg_data_home, const char* home);

// A folder on disk. Writes go to a temporary file beside the file (beside
// its target, when the file is a symbolic link), are flushed to the disk
// and then renamed over the old file, which keeps its permissions. A file
// without any write permission is the player's to keep and is not replaced.
// Only a regular file of at most largest_state_file bytes is read.
class DiskFileStore final : public FileStore {
  public:
    explicit DiskFileStore(std::string folder);
    bool exists(const std::string& name) const override;
    std::optional<std::string> read(const std::string& name, std::string& error) const override;
    bool write(const std::string& name, const std::string& bytes, std::string& error) override;
    std::string location() const override { return folder_; }
    void remove_stale_temporaries(const std::string& name) override;
    bool can_write(std::string& error) override;
    bool read_only(const std::string& name) const override;

  private:
    std::string path(const std::string& name) const;
    std::string folder_;
};

// Files in memory: for the simulator's fresh machines and for tests.
class MemoryFileStore final : public FileStore {
  public:
    bool exists(const std::string& name) const override { return files.count(name) > 0; }
    std::optional<std::string> read(const std::string& name, std::string& error) const override;
    bool write(const std::string& name, const std::string& bytes, std::string& error) override;
    std::string location() const override { return "(memory)"; }
    bool can_write(std::string& error) override;
    bool read_only(const std::string& name) const override { return read_only_files.count(name) > 0; }

    std::map<std::string, std::string> files;
    bool fail_writes = false;              // lets a test see a save go wrong
    std::set<std::string> read_only_files; // as the player may set them
};

// Reads through to another store but keeps every write in memory: a run
// that must leave the player's files exactly as they were (screenshots).
class ReadOnlyFileStore final : public FileStore {
  public:
    explicit ReadOnlyFileStore(const FileStore& base) : base_(base) {}
    bool exists(const std::string& name) const override {
        return written_.exists(name) || base_.exists(name);
    }
    std::optional<std::string> read(const std::string& name, std::string& error) const override {
        return written_.exists(name) ? written_.read(name, error) : base_.read(name, error);
    }
    bool write(const std::string& name, const std::string& bytes, std::string& error) override {
        return written_.write(name, bytes, error);
    }
    std::string location() const override { return base_.location(); }

  private:
    const FileStore& base_;
    MemoryFileStore written_;
};

} // namespace tb
