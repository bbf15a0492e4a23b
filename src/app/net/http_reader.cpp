// http_reader.cpp: the status line, headers and body framing of an HTTP/1.x answer.
#include "net/http_reader.h"

namespace tbapp {

namespace {
constexpr qint64 longest_chunk_line = 1024; // a size in hexadecimal and its extensions
constexpr qint64 largest_chunk = qint64(1) << 40;

// Compares without regard to case; used for header names and for the word "chunked".
bool same_name(QByteArrayView a, QByteArrayView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Drops one "\n" and then one "\r", so both "\r\n" and a bare "\n" end a line: "Host: x\r\n"
// becomes "Host: x".
QByteArray without_line_end(QByteArray line) {
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// A server's words, cut to what a message box can show.
QString quoted(const QByteArray& text) {
    constexpr int longest = 40;
    QString s = QString::fromLatin1(text.left(longest));
    // Control bytes become '?', so a server's line cannot break or garble the message it is shown
    // in; a 50-byte line shows as its first 40 characters followed by "...".
    for (QChar& c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('?');
    return text.size() > longest ? s + QStringLiteral("...") : s;
}
} // namespace

// Only the first error is kept, so a later failure cannot hide the cause. The half-read line is
// dropped, and false is returned so callers can write `return fail(...)`.
bool HttpReader::fail(const QString& why) {
    if (error_.isEmpty())
        error_ = why;
    line_.clear();
    return false;
}

// The total runs over the status line, every header, any interim 1xx answers and a chunked body's
// trailer, and it is never reset between them.
bool HttpReader::count_header(qsizetype n) {
    header_bytes_ += n;
    if (header_bytes_ > max_header_bytes_)
        return fail(QStringLiteral("The server's headers are larger than the %1 bytes allowed.")
                        .arg(max_header_bytes_));
    return true;
}

// Moves bytes up to and including the next line end into `line`; `complete`
// says whether the line has ended. False when the line passes `longest`.
bool HttpReader::take_line(QByteArrayView& bytes, QByteArray& line, qint64 longest, bool& complete) {
    const qsizetype end = bytes.indexOf('\n');
    const qsizetype take = end < 0 ? bytes.size() : end + 1;
    // The check covers the bytes already held from earlier feeds as well as the new ones. When the
    // line would pass `longest`, nothing is taken and `bytes` is left as it was.
    if (line_.size() + take > longest)
        return false;
    line_.append(bytes.first(take));
    bytes = bytes.sliced(take);
    complete = end >= 0;
    if (complete) {
        line = without_line_end(line_);
        line_.clear();
    }
    return true;
}

bool HttpReader::feed(QByteArrayView bytes, QByteArray& body) {
    // Each pass through a state consumes some of `bytes` or fails, so the loop ends when the input
    // is used up or the answer is refused.
    while (!failed() && !bytes.isEmpty()) {
        switch (state_) {
        case State::head:
        case State::trailer: {
            const qsizetype before = bytes.size();
            // `header_bytes_` already counts the bytes held in `line_`, so adding them back gives
            // the longest the whole line may still be. With a bound of 16384, 16000 bytes counted
            // and 100 of them held, the line may be 484 bytes long.
            const qint64 room = max_header_bytes_ - header_bytes_ + line_.size();
            QByteArray line;
            bool complete = false;
            if (!take_line(bytes, line, room, complete))
                return count_header(room + 1); // past the bound: refused
            // Only the bytes actually taken are counted. An unfinished line has used all of
            // `bytes`, so the loop ends and waits for the next feed.
            if (!count_header(before - bytes.size()) || !complete)
                break;
            // Trailer headers are read only so they count toward the bound; their values are
            // thrown away, and a blank line ends the answer.
            if (state_ == State::trailer) {
                if (line.isEmpty())
                    state_ = State::done;
            } else if (!status_read_) {
                // A stray blank line before the status line is passed over.
                if (!line.isEmpty() && !parse_status_line(line))
                    return false;
            } else if (line.isEmpty()) {
                if (!take_head())
                    return false;
            } else if (!parse_header_line(line)) {
                return false;
            }
            break;
        }
        case State::body_by_length:
        case State::chunk_data: {
            // Takes no more than the length or chunk still expects. With 10 bytes left and 25
            // bytes arrived, 10 go to the body and 15 stay for the chunk's line end or are dropped
            // once done.
            const qsizetype n = qsizetype(qMin<qint64>(left_, bytes.size()));
            body.append(bytes.first(n));
            bytes = bytes.sliced(n);
            left_ -= n;
            if (left_ == 0)
                state_ = state_ == State::chunk_data ? State::chunk_end : State::done;
            break;
        }
        // A body with no framing ends only when closed() is called.
        case State::body_to_close:
            body.append(bytes);
            bytes = {};
            break;
        case State::chunk_size:
        case State::chunk_end: {
            QByteArray line;
            bool complete = false;
            // The same bound covers a size line and the empty line that must follow a chunk's
            // data.
            if (!take_line(bytes, line, longest_chunk_line, complete))
                return fail(
                    QStringLiteral("The server's answer is damaged: a chunk of it is framed wrongly."));
            if (!complete)
                break;
            // After a chunk's data only its line end may come; any other text means the chunk held
            // more bytes than its size said.
            if (state_ == State::chunk_end) {
                if (!line.isEmpty())
                    return fail(
                        QStringLiteral("The server's answer is damaged: a chunk is longer than it says."));
                state_ = State::chunk_size;
                break;
            }
            const qsizetype extension = line.indexOf(';');
            const QByteArray size = (extension < 0 ? line : line.left(extension)).trimmed();
            // Extensions after ';' are ignored. Allowing at most 12 hexadecimal digits keeps the
            // value within qint64 before it is checked against `largest_chunk`.
            bool ok = !size.isEmpty() && size.size() <= 12;
            const qint64 n = ok ? size.toLongLong(&ok, 16) : 0;
            if (!ok || n < 0 || n > largest_chunk)
                return fail(
                    QStringLiteral("The server's answer is damaged: \"%1\" is not the size of a chunk.")
                        .arg(quoted(line)));
            left_ = n;
            // A chunk of size 0 is the last one; the trailer and its closing blank line follow.
            state_ = n == 0 ? State::trailer : State::chunk_data;
            break;
        }
        case State::done:
            // Whatever follows the answer is not ours to read.
            bytes = {};
            break;
        }
    }
    return !failed();
}

bool HttpReader::parse_status_line(const QByteArray& line) {
    // HTTP/1.1 200 OK
    const bool form = line.size() >= 12 && line.startsWith("HTTP/1.") && line[8] == ' ' &&
                      (line.size() == 12 || line[12] == ' ');
    bool number = false;
    const int status = form ? line.mid(9, 3).toInt(&number) : 0;
    if (!form || !number || status < 100 || status > 999)
        return fail(
            QStringLiteral("The server's answer is not a web page's (it begins \"%1\").").arg(quoted(line)));
    // "HTTP/1.1 404 Not Found" gives status 404 and reason "Not Found"; a line of exactly 12 bytes
    // gives an empty reason.
    status_ = status;
    reason_ = line.mid(13);
    status_read_ = true;
    return true;
}

bool HttpReader::parse_header_line(const QByteArray& line) {
    // feed() passes only non-empty lines here. A line that begins with a space or tab is joined to
    // the previous header's value by one space.
    if (line.front() == ' ' || line.front() == '\t') {
        // An old-style continuation of the header before it.
        if (headers_.isEmpty())
            return fail(QStringLiteral("The server's answer has a damaged header line."));
        headers_.back().second += ' ' + line.trimmed();
        return true;
    }
    const qsizetype colon = line.indexOf(':');
    const QByteArray name = line.left(colon);
    // A missing colon (-1) or a colon at the start (an empty name) is refused, as is a name
    // holding a space or tab. The value is trimmed.
    if (colon <= 0 || name.contains(' ') || name.contains('\t'))
        return fail(
            QStringLiteral("The server's answer has a damaged header line (\"%1\").").arg(quoted(line)));
    headers_.append({name, line.mid(colon + 1).trimmed()});
    return true;
}

bool HttpReader::take_head() {
    // For an interim answer the status and headers are cleared so the next status line is read as
    // a new answer; `header_bytes_` is kept, so interim answers count toward the bound.
    if (status_ >= 100 && status_ < 200) {
        // An interim answer (100 Continue, 103 Early Hints): the real one follows.
        if (status_ == 101)
            return fail(QStringLiteral("The server switched to another protocol."));
        status_read_ = false;
        headers_.clear();
        reason_.clear();
        return true;
    }
    return start_body();
}

bool HttpReader::start_body() {
    // Transfer-Encoding wins over Content-Length. Only the single value "chunked" is read;
    // repeated Transfer-Encoding headers are joined as "chunked, chunked" and refused.
    if (has_header("Transfer-Encoding")) {
        const QByteArray coding = header("Transfer-Encoding").trimmed();
        if (!same_name(coding, "chunked"))
            return fail(QStringLiteral("The server sent its answer in a form the game does not read (%1).")
                            .arg(quoted(coding)));
        state_ = State::chunk_size;
    } else if (has_header("Content-Length")) {
        // Repeated lengths must agree.
        qint64 length = -1;
        // The joined value is split on commas, and each part must be 1 to 18 digits, which fits in
        // qint64. "10, 10" gives 10, while "10, 12" is refused.
        for (const QByteArray& part : header("Content-Length").split(',')) {
            const QByteArray digits = part.trimmed();
            bool ok = !digits.isEmpty() && digits.size() <= 18;
            for (char c : digits)
                ok = ok && c >= '0' && c <= '9';
            const qint64 n = ok ? digits.toLongLong(&ok) : -1;
            if (!ok || (length >= 0 && n != length))
                return fail(QStringLiteral("The server's answer gives a damaged length (\"%1\").")
                                .arg(quoted(header("Content-Length"))));
            length = n;
        }
        content_length_ = length;
        left_ = length;
        state_ = length == 0 ? State::done : State::body_by_length;
    } else {
        state_ = State::body_to_close;
    }
    // A HEAD request, a 204 or a 304 ends the answer at its headers whatever framing they
    // announce; `content_length_` still keeps any announced length.
    if (no_body_ || status_ == 204 || status_ == 304)
        state_ = State::done;
    return true;
}

// A close ends an answer whose body runs to the close. In any other unfinished state it means the
// answer was cut short, and false is returned.
bool HttpReader::closed() {
    if (state_ == State::body_to_close)
        state_ = State::done;
    return state_ == State::done;
}

QByteArray HttpReader::header(QByteArrayView name) const {
    QByteArray value;
    for (const auto& [n, v] : headers_)
        if (same_name(n, name))
            value += (value.isEmpty() ? "" : ", ") + v;
    return value;
}

// Unlike header(), which returns "" either way, this tells a header with an empty value from one
// that is absent.
bool HttpReader::has_header(QByteArrayView name) const {
    for (const auto& h : headers_)
        if (same_name(h.first, name))
            return true;
    return false;
}

} // namespace tbapp
