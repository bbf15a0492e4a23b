// http_reader.h: reads a server's answer to one GET, within bounds.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace tbapp {

// Reads the bytes of an HTTP/1.x answer as they arrive: the status line and
// headers (interim 1xx answers and a chunked body's trailer included) are
// held to `max_header_bytes` in all, and refused the moment they pass it; the
// body is handed on as it comes, unframed from its chunks. The body is not
// held here: whoever takes it bounds it.
class HttpReader {
  public:
    explicit HttpReader(qint64 max_header_bytes) : max_header_bytes_(max_header_bytes) {}

    // Reads `bytes`, appending what they hold of the body to `body`. Returns
    // false once the answer is refused (see error()).
    bool feed(QByteArrayView bytes, QByteArray& body);
    // The server closed the connection: true if that ends the answer whole.
    bool closed();

    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }
    // The status line and headers have been read.
    bool has_head() const { return state_ != State::head; }
    // The whole answer has been read.
    bool done() const { return state_ == State::done; }

    int status() const { return status_; }
    const QByteArray& reason() const { return reason_; }
    // The value of the named header (names compared without case), "" when
    // the answer has none; repeated headers are joined with ", ".
    QByteArray header(QByteArrayView name) const;
    bool has_header(QByteArrayView name) const;
    // The announced length of the body, -1 when none was given.
    qint64 content_length() const { return content_length_; }
    qint64 header_bytes() const { return header_bytes_; }

    // The body of a HEAD request, or of a 204 or 304 answer, is empty.
    void expect_no_body() { no_body_ = true; }

  private:
    enum class State {
        head,
        body_by_length,
        body_to_close,
        chunk_size,
        chunk_data,
        chunk_end,
        trailer,
        done
    };
    bool fail(const QString& why);
    bool count_header(qsizetype n);
    bool take_head();
    bool parse_status_line(const QByteArray& line);
    bool parse_header_line(const QByteArray& line);
    bool start_body();
    bool take_line(QByteArrayView& bytes, QByteArray& line, qint64 longest, bool& complete);

    qint64 max_header_bytes_;
    qint64 header_bytes_ = 0;
    State state_ = State::head;
    QString error_;
    QByteArray line_; // a line not yet ended
    bool status_read_ = false;
    int status_ = 0;
    QByteArray reason_;
    QList<QPair<QByteArray, QByteArray>> headers_;
    qint64 content_length_ = -1;
    qint64 left_ = 0; // of the body by length, or of the chunk
    bool no_body_ = false;
};

} // namespace tbapp
