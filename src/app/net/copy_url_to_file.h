// copy_url_to_file.h: copies a web address into a local file, without blocking.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <vector>

class QTcpSocket;

namespace tbapp {

class HttpReader;
class Inflater;

struct CopyLimits {
    qint64 max_bytes = 64 * 1024;        // a larger body is refused, as sent and once unpacked
    int timeout_ms = 10000;              // for the whole transfer
    qint64 max_header_bytes = 16 * 1024; // the status line and every header, in all
};

// One copy: start() it, then wait for finished(). An empty address or file
// name fails before any request is made. The body is written as it arrives,
// at most 4096 bytes a read; the file and the connection are closed on every
// path, and a failed copy leaves no partial file behind.
//
// The game speaks HTTP/1.1 itself, over a plain or a secure socket (through
// the proxy the system names for the address), so that every part of the
// server's answer has its bound and is refused the moment it passes it: the
// headers, the body, and the body once unpacked. It asks for the body
// unpacked; a server that packs it anyway (gzip or deflate) is unpacked here
// a piece at a time. Redirects are followed up to five times, never from
// https to http or to anything but a web address.
class CopyURLToFile : public QObject {
    Q_OBJECT
  public:
    CopyURLToFile(QString address, QString file_name, CopyLimits limits = {}, QObject* parent = nullptr);
    ~CopyURLToFile() override;

    void start();

    // The sizes of the reads that were written, in order.
    const std::vector<qint64>& pieces() const { return pieces_; }

  signals:
    // Emitted once, always after start() has returned.
    void finished(bool ok, const QString& error);

  private:
    void request(const QUrl& url);
    void send_request();
    void read_available();
    bool take_head();
    bool take_body(QByteArrayView bytes);
    bool write_piece(QByteArrayView piece);
    void socket_closed();
    void socket_failed();
    void drop_socket();
    void fail(const QString& error);
    void finish(bool ok, const QString& error);

    QString address_;
    QString file_name_;
    CopyLimits limits_;
    QFile file_;
    QUrl url_;
    QPointer<QTcpSocket> socket_;
    std::unique_ptr<HttpReader> reader_;
    std::unique_ptr<Inflater> inflater_;
    QTimer timeout_;
    qint64 received_ = 0; // of the body as sent
    qint64 written_ = 0;  // of the body as written
    int redirects_ = 0;
    bool head_taken_ = false;
    bool answered_ = false; // the server has sent something
    bool done_ = false;
    std::vector<qint64> pieces_;
};

} // namespace tbapp
