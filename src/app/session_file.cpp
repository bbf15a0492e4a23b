// session_file.cpp: writing a recording as the game goes, reading a replay.
#include "session_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tbapp {

// The constructor is private, so this is the only way to make a recorder, and a recorder always
// has an open file and a written head.
std::unique_ptr<SessionRecorder> SessionRecorder::open(const QString& path, const tb::Replay& head,
                                                       QString& error, std::size_t limit) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // An existing path that is not a regular file is refused before opening, since opening a FIFO
    // for writing can block until a reader appears. A path that does not exist fails stat and goes
    // on to be created.
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = QStringLiteral("%1 is not a regular file").arg(path);
        return nullptr;
    }
    // Truncates any earlier recording. O_CLOEXEC keeps the descriptor out of child processes. The
    // mode 0644 is further narrowed by the umask.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        error = QStringLiteral("%1 cannot be written: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    // The recorder owns the descriptor from here on; returning nullptr below destroys it, and its
    // destructor closes the file.
    std::unique_ptr<SessionRecorder> r(new SessionRecorder(fd, path, limit));
    if (!r->put(tb::replay_head(head))) {
        error = QStringLiteral("%1 cannot be written").arg(path);
        return nullptr;
    }
    return r;
}

SessionRecorder::~SessionRecorder() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool SessionRecorder::put(const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        // write may take only part of the buffer, so the loop goes on from where it stopped. An
        // interrupted call is retried, while an error or a zero-byte write fails with errno left
        // for the caller.
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    // Counts only fully written buffers toward the limit.
    size_ += bytes.size();
    return true;
}

void SessionRecorder::stop(const QString& why) {
    std::fprintf(stderr, "tumblebrass: %s; the game goes on unrecorded\n", qPrintable(why));
    // Setting full_ makes recording() false, so record and finish do nothing more. The descriptor
    // stays open until destruction.
    full_ = true;
}

void SessionRecorder::record(const tb::ReplayEvent& ev, const std::vector<tb::ReplayEvent>& taken) {
    if (!recording())
        return;
    // The event and everything taken during it are joined into one buffer and go out in one put,
    // or not at all when the limit would be passed.
    std::string lines = tb::replay_line(ev);
    for (const tb::ReplayEvent& t : taken)
        lines += tb::replay_line(t);
    const std::string cut = tb::replay_tail("");
    // Room for the end line is always kept under the limit, so the end line can still be written
    // when the limit is reached.
    if (size_ + lines.size() + cut.size() > limit_) {
        // Ended, not cut short: what was recorded can still be played.
        if (!put(cut))
            return stop(QStringLiteral("the recording %1 could not be written").arg(path_));
        // The limit is shown in MiB: for example, the default 268435456 >> 20 gives 256.
        return stop(QStringLiteral("the recording %1 reached %2 MB and ends here")
                        .arg(path_)
                        .arg(static_cast<qulonglong>(limit_ >> 20)));
    }
    if (!put(lines))
        stop(QStringLiteral("the recording %1 could not be written: %2")
                 .arg(path_, QString::fromLocal8Bit(std::strerror(errno))));
}

void SessionRecorder::finish(const std::string& digest) {
    if (!recording())
        return;
    // fsync pushes the whole recording to storage before it is declared finished. full_ is set
    // whether or not that succeeds.
    if (!put(tb::replay_tail(digest)) || ::fsync(fd_) != 0)
        stop(QStringLiteral("the end of the recording %1 could not be written").arg(path_));
    full_ = true;
}

std::optional<tb::Replay> loadReplay(const QString& path, QString& error) {
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QStringLiteral("%1: there is no such file").arg(path);
        return std::nullopt;
    }
    // Checked before reading: a FIFO or a device would never end.
    if (!info.isFile() || static_cast<std::size_t>(info.size()) > tb::largest_replay_file) {
        error = QStringLiteral("%1 is not a replay the game can play: line 1: it is not a regular file of "
                               "a replay's size")
                    .arg(path);
        return std::nullopt;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 cannot be read: %2").arg(path, f.errorString());
        return std::nullopt;
    }
    // Reads at most one byte past the largest replay, so a file that grew after the size check is
    // not cut down to a size that looks valid.
    const QByteArray bytes = f.read(static_cast<qint64>(tb::largest_replay_file) + 1);
    auto parsed = tb::read_replay(bytes.toStdString());
    if (auto* damage = std::get_if<tb::DatError>(&parsed)) {
        error = QStringLiteral("%1 is not a replay the game can play: line %2: %3")
                    .arg(path)
                    .arg(damage->line)
                    .arg(QString::fromStdString(damage->what));
        return std::nullopt;
    }
    return std::get<tb::Replay>(std::move(parsed));
}

} // namespace tbapp
