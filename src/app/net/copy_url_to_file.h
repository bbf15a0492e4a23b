// copy_url_to_file.h: copies a web address into a local file, without blocking.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace tbapp {

struct CopyLimits {
    qint64 max_bytes = 64 * 1024; // a larger body is refused
    int timeout_ms = 10000;       // for the whole transfer
};

// One copy: start() it, then wait for finished(). An empty address or file
// name fails before any request is made. The body is written as it arrives,
// at most 4096 bytes a read; the file and the request are closed on every
// path, and a failed copy leaves no partial file behind.
class CopyURLToFile : public QObject {
    Q_OBJECT
  public:
    CopyURLToFile(QNetworkAccessManager& network, QString address, QString file_name, CopyLimits limits = {},
                  QObject* parent = nullptr);
    ~CopyURLToFile() override;

    void start();

    // The sizes of the reads that were written, in order.
    const std::vector<qint64>& pieces() const { return pieces_; }

  signals:
    // Emitted once, always after start() has returned.
    void finished(bool ok, const QString& error);

  private:
    void read_available();
    void reply_finished();
    void fail(const QString& error);
    void finish(bool ok, const QString& error);

    QNetworkAccessManager& network_;
    QString address_;
    QString file_name_;
    CopyLimits limits_;
    QFile file_;
    QPointer<QNetworkReply> reply_;
    QTimer timeout_;
    QString failure_; // why we aborted the reply ourselves
    qint64 written_ = 0;
    bool answered_ = false; // the server's headers or some of the body have arrived
    bool done_ = false;
    std::vector<qint64> pieces_;
};

} // namespace tbapp
