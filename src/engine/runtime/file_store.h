// file_store.h: the player's data folder, where the state files live.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tb {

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
};

// A folder on disk. Writes go to a temporary file in the same folder, are
// flushed to the disk and then renamed over the old file.
class DiskFileStore final : public FileStore {
  public:
    explicit DiskFileStore(std::string folder);
    bool exists(const std::string& name) const override;
    std::optional<std::string> read(const std::string& name, std::string& error) const override;
    bool write(const std::string& name, const std::string& bytes, std::string& error) override;
    std::string location() const override { return folder_; }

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

    std::map<std::string, std::string> files;
    bool fail_writes = false; // lets a test see a save go wrong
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
