// copy_url_to_file.cpp: the download behind the update check.
#include "net/copy_url_to_file.h"

#include "net/http_reader.h"
#include "net/inflater.h"

#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>

namespace tbapp {

namespace {
constexpr qint64 piece_size = 4096;
constexpr int most_redirects = 5;

// A server's words, cut to what a message box can show.
QString cut(QString text) {
    // Server text longer than 80 characters is cut to 80 plus "...". Control characters are turned
    // into '?' so that they cannot break up a message box.
    constexpr int longest = 80;
    if (text.size() > longest)
        text = text.left(longest) + QStringLiteral("...");
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('?');
    return text;
}

bool is_web(const QUrl& url) {
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

// The proxy the system names for the address, if a socket can use it.
QNetworkProxy proxy_for(const QUrl& url) {
    // Takes the first proxy the system lists whose type a plain or TLS socket can use. Other kinds
    // are skipped, and with none usable the connection is direct.
    for (const QNetworkProxy& p : QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url)))
        switch (p.type()) {
        case QNetworkProxy::NoProxy:
        case QNetworkProxy::DefaultProxy:
        case QNetworkProxy::HttpProxy:
        case QNetworkProxy::Socks5Proxy:
            return p;
        default:
            break;
        }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

QString too_large(qint64 bound) {
    return QStringLiteral("The download is larger than the %1 bytes allowed.").arg(bound);
}
} // namespace

CopyURLToFile::CopyURLToFile(QString address, QString file_name, CopyLimits limits, QObject* parent)
    : QObject(parent), address_(std::move(address)), file_name_(std::move(file_name)), limits_(limits) {
    // One timer covers the whole download. It is started in start() and not restarted by
    // request(), so redirects share the same allowance.
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        const QString seconds = QString::number(limits_.timeout_ms / 1000.0);
        // A server that answered but is still sending is slow, not silent.
        fail(answered_ ? QStringLiteral("The download did not finish within %1 seconds.").arg(seconds)
                       : QStringLiteral("The server did not answer within %1 seconds.").arg(seconds));
    });
}

CopyURLToFile::~CopyURLToFile() {
    drop_socket();
    // A file still open here means finish() never ran, so the part written is deleted.
    if (file_.isOpen()) {
        file_.close();
        file_.remove();
    }
}

void CopyURLToFile::start() {
    // Failures here are sent through a zero-delay timer, so a caller that connects to finished
    // after start() still hears about them.
    if (address_.isEmpty() || file_name_.isEmpty()) {
        // Reported from the event loop, like every other outcome.
        QTimer::singleShot(0, this, [this] {
            finish(false, QStringLiteral("Invalid procedure call: the address and the file name must not be "
                                         "empty."));
        });
        return;
    }
    const QUrl url(address_);
    if (!is_web(url)) {
        QTimer::singleShot(
            0, this, [this] { finish(false, QStringLiteral("\"%1\" is not a web address.").arg(address_)); });
        return;
    }
    // NewOnly refuses anything that appears at the name after the removal,
    // a planted link included.
    QFile::remove(file_name_);
    file_.setFileName(file_name_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QString why = file_.errorString();
        QTimer::singleShot(0, this, [this, why] {
            finish(false, QStringLiteral("Cannot create %1: %2").arg(file_name_, why));
        });
        return;
    }
    timeout_.start(limits_.timeout_ms);
    request(url);
}

void CopyURLToFile::request(const QUrl& url) {
    // Each request, the first or a redirect, starts with a fresh reader and no inflater or head.
    // The redirect count, the written total and the open file carry across.
    drop_socket();
    url_ = url;
    reader_ = std::make_unique<HttpReader>(limits_.max_header_bytes);
    inflater_.reset();
    head_taken_ = false;
    received_ = 0;
    const bool secure = url.scheme() == "https";
    QTcpSocket* socket = nullptr;
    if (secure) {
        if (!QSslSocket::supportsSsl()) {
            QTimer::singleShot(0, this, [this] {
                fail(QStringLiteral("This computer cannot make the secure connection the address asks for."));
            });
            return;
        }
        socket = new QSslSocket(this);
    } else {
        socket = new QTcpSocket(this);
    }
    socket_ = socket;
    // The socket's own buffer is unbounded: it is read as fast as it fills.
    socket->setReadBufferSize(piece_size * 4);
    socket->setProxy(proxy_for(url));
    connect(socket, &QTcpSocket::readyRead, this, &CopyURLToFile::read_available);
    connect(socket, &QTcpSocket::disconnected, this, &CopyURLToFile::socket_closed);
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A server closing its end is the normal end of a "Connection: close" answer. It is judged
        // by socket_closed, not reported as a socket error.
        if (error == QAbstractSocket::RemoteHostClosedError)
            socket_closed();
        else
            socket_failed();
    });
    const QString host = url.host();
    if (secure) {
        auto* ssl = static_cast<QSslSocket*>(socket);
        connect(ssl, &QSslSocket::encrypted, this, &CopyURLToFile::send_request);
        ssl->connectToHostEncrypted(host, quint16(url.port(443)));
    } else {
        connect(socket, &QTcpSocket::connected, this, &CopyURLToFile::send_request);
        socket->connectToHost(host, quint16(url.port(80)));
    }
}

void CopyURLToFile::send_request() {
    QByteArray host = url_.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url_.port() != -1)
        host += ':' + QByteArray::number(url_.port());
    QByteArray path = url_.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty())
        path = "/";
    if (url_.hasQuery())
        path += '?' + url_.query(QUrl::FullyEncoded).toLatin1();
    // The body is asked for as it is, unpacked: its size on the wire is its size.
    socket_->write("GET " + path + " HTTP/1.1\r\nHost: " + host +
                   "\r\nUser-Agent: tumblebrass\r\nAccept: */*\r\nAccept-Encoding: identity\r\n"
                   "Connection: close\r\n\r\n");
}

void CopyURLToFile::read_available() {
    // Reads 4096 bytes at a time until the socket is empty or an outcome is set. Body bytes the
    // reader has parsed are taken before its own error is reported.
    while (!done_ && socket_ && socket_->bytesAvailable() > 0) {
        const QByteArray piece = socket_->read(piece_size);
        if (piece.isEmpty())
            break;
        answered_ = true;
        QByteArray body;
        const bool read = reader_->feed(piece, body);
        if (!head_taken_ && reader_->has_head()) {
            head_taken_ = true;
            // After a redirect, request() has replaced the reader and socket, so this loop must
            // not go on with the old ones.
            if (!take_head())
                return; // failed, or gone on to a redirect
        }
        if (!body.isEmpty() && !take_body(body))
            return;
        if (!read) {
            fail(reader_->error());
            return;
        }
        if (reader_->done()) {
            socket_closed();
            return;
        }
    }
}

// The status and headers are in: whether to go on, and how.
bool CopyURLToFile::take_head() {
    const int status = reader_->status();
    const QString reason = QString::fromLatin1(reader_->reason());
    if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
        // Location is resolved against the current address, so a relative one works. A move from
        // https down to http is refused, and the count spans the whole download, so the sixth
        // redirect fails.
        const QUrl to = url_.resolved(QUrl(QString::fromLatin1(reader_->header("Location"))));
        if (!is_web(to) || (url_.scheme() == "https" && to.scheme() == "http"))
            fail(QStringLiteral("The site redirected the download somewhere the game will not follow."));
        else if (++redirects_ > most_redirects)
            fail(QStringLiteral("The site redirected the download more than %1 times.").arg(most_redirects));
        else
            request(to);
        return false;
    }
    if (status >= 300) {
        fail(QStringLiteral("The server answered %1 %2.").arg(status).arg(cut(reason)));
        return false;
    }
    if (reader_->content_length() > limits_.max_bytes) {
        fail(too_large(limits_.max_bytes));
        return false;
    }
    // The request asked for identity, but a server may still compress. Only gzip, x-gzip and
    // deflate are unpacked.
    const QByteArray coding = reader_->header("Content-Encoding").trimmed().toLower();
    if (coding == "gzip" || coding == "x-gzip") {
        inflater_ = std::make_unique<Inflater>(Inflater::Format::gzip);
    } else if (coding == "deflate") {
        inflater_ = std::make_unique<Inflater>(Inflater::Format::deflate);
    } else if (!coding.isEmpty() && coding != "identity") {
        fail(QStringLiteral("The server sent its answer compressed (%1), which the game cannot unpack.")
                 .arg(cut(QString::fromLatin1(reader_->header("Content-Encoding")))));
        return false;
    }
    return true;
}

// The limit applies twice: received_ counts bytes on the wire, and written_ counts bytes after
// unpacking. Either one passing max_bytes fails the download.
bool CopyURLToFile::take_body(QByteArrayView bytes) {
    received_ += bytes.size();
    if (received_ > limits_.max_bytes) {
        fail(too_large(limits_.max_bytes));
        return false;
    }
    if (!inflater_)
        return write_piece(bytes);
    // Output comes in chunks of at most 4096 bytes. A false return from the callback stops
    // unpacking, and that callback has already reported why.
    const bool unpacked = inflater_->feed(bytes, piece_size, [this](QByteArrayView piece) {
        if (written_ + piece.size() > limits_.max_bytes) {
            fail(QStringLiteral("The download is larger than the %1 bytes allowed once unpacked.")
                     .arg(limits_.max_bytes));
            return false;
        }
        return write_piece(piece);
    });
    // This reports only damage the inflater found itself, since a failure inside the callback has
    // already been reported.
    if (!unpacked && inflater_ && inflater_->damaged())
        fail(QStringLiteral("The server sent its answer compressed (%1), and it could not be unpacked: the "
                            "data is damaged or not in that format.")
                 .arg(cut(QString::fromLatin1(reader_->header("Content-Encoding")))));
    return unpacked;
}

bool CopyURLToFile::write_piece(QByteArrayView piece) {
    if (written_ + piece.size() > limits_.max_bytes) {
        fail(too_large(limits_.max_bytes));
        return false;
    }
    if (file_.write(piece.data(), piece.size()) != piece.size()) {
        fail(QStringLiteral("Cannot write %1: %2").arg(file_name_, file_.errorString()));
        return false;
    }
    written_ += piece.size();
    // Records the size of each piece written, in order.
    pieces_.push_back(piece.size());
    return true;
}

void CopyURLToFile::socket_closed() {
    if (done_ || !socket_)
        return;
    // A close can arrive before the readyRead for the last bytes, so those are drained first. That
    // may reach an outcome on its own.
    if (!reader_->done()) {
        read_available(); // what arrived before the close
        if (done_)
            return;
    }
    // The checks go in order: a parse error, then an answer the reader does not report as closed,
    // then a compressed stream that has not ended. Only when all three pass is the download a
    // success.
    if (reader_->failed())
        fail(reader_->error());
    else if (!reader_->closed())
        fail(answered_ ? QStringLiteral("The connection closed before the whole download arrived.")
                       : QStringLiteral("The server closed the connection without answering."));
    else if (inflater_ && !inflater_->ended())
        fail(QStringLiteral("The server sent its answer compressed (%1), and it could not be unpacked: the "
                            "data is cut short.")
                 .arg(cut(QString::fromLatin1(reader_->header("Content-Encoding")))));
    else
        finish(true, {});
}

void CopyURLToFile::socket_failed() {
    if (done_ || !socket_)
        return;
    const QString host = url_.host();
    // The two most common failures get messages that name the host. Others use the socket's own
    // text, cut to size.
    switch (socket_->error()) {
    case QAbstractSocket::HostNotFoundError:
        fail(QStringLiteral("The server %1 could not be found.").arg(cut(host)));
        break;
    case QAbstractSocket::ConnectionRefusedError:
        fail(QStringLiteral("The server %1 refused the connection.").arg(cut(host)));
        break;
    default:
        fail(cut(socket_->errorString()));
        break;
    }
}

void CopyURLToFile::drop_socket() {
    if (socket_) {
        // Signals are disconnected before abort() so that it cannot call back into this object.
        // deleteLater is used because this can run inside one of the socket's own signals.
        socket_->disconnect(this);
        socket_->abort();
        socket_->deleteLater();
        socket_ = nullptr;
    }
}

void CopyURLToFile::fail(const QString& error) {
    finish(false, error);
}

void CopyURLToFile::finish(bool ok, const QString& error) {
    // done_ ensures finished is emitted only once, whatever path ends the download first.
    if (done_)
        return;
    done_ = true;
    timeout_.stop();
    drop_socket();
    if (file_.isOpen()) {
        // Flushing before closing catches a write error that close would hide. The error text is
        // read before close() can change it.
        const bool flushed = file_.flush();
        const QString why = file_.errorString();
        file_.close();
        if (!ok || !flushed)
            file_.remove();
        // A download that arrived whole but could not be flushed is reported as a write failure,
        // and its file removed.
        if (ok && !flushed) {
            emit finished(false, QStringLiteral("Cannot write %1: %2").arg(file_name_, why));
            return;
        }
    }
    emit finished(ok, error);
}

} // namespace tbapp
