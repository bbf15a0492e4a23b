// session_file.h: a game recorded to a replay file as it is played, and a
// replay file read back for playing.
#pragma once

#include "runtime/replay.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tbapp {

// A recording grows by some 12 bytes a step of the clock, a few megabytes an
// hour; past this it stops and the game plays on.
constexpr std::size_t largest_recording = 256u * 1024 * 1024;

class SessionRecorder {
  public:
    // Creates the file and writes what the game starts from; nothing, with
    // `error` saying why, when it cannot.
    static std::unique_ptr<SessionRecorder> open(const QString& path, const tb::Replay& head, QString& error,
                                                 std::size_t limit = largest_recording);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // One input or step of time, with the answers and fetches the machine
    // took during it; each goes to the file at once, so a crash leaves every
    // line before it.
    void record(const tb::ReplayEvent& ev, const std::vector<tb::ReplayEvent>& taken);
    // The end line with the machine's state; later calls do nothing.
    void finish(const std::string& digest);
    bool recording() const { return fd_ >= 0 && !full_; }

  private:
    SessionRecorder(int fd, QString path, std::size_t limit)
        : fd_(fd), path_(std::move(path)), limit_(limit) {}
    bool put(const std::string& bytes);
    void stop(const QString& why);

    int fd_;
    QString path_;
    std::size_t limit_;
    std::size_t size_ = 0;
    bool full_ = false; // the end line is written, or the file failed
};

// The replay in FILE, or nothing with a message naming the file and the line.
std::optional<tb::Replay> loadReplay(const QString& path, QString& error);

} // namespace tbapp
