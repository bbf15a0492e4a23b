// copy_url_to_file.cpp: the download behind the update check.
#include "net/copy_url_to_file.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace tbapp {

namespace {
constexpr qint64 piece_size = 4096;
constexpr int most_redirects = 5;

// A server's words, cut to what a message box can show.
QString cut(QString text) {
    constexpr int longest = 80;
    if (text.size() > longest)
        text = text.left(longest) + QStringLiteral("...");
    return text;
}
} // namespace

CopyURLToFile::CopyURLToFile(QNetworkAccessManager& network, QString address, QString file_name,
                             CopyLimits limits, QObject* parent)
    : QObject(parent), network_(network), address_(std::move(address)), file_name_(std::move(file_name)),
      limits_(limits) {
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        const QString seconds = QString::number(limits_.timeout_ms / 1000.0);
        // A server that answered but is still sending is slow, not silent.
        fail(answered_ ? QStringLiteral("The download did not finish within %1 seconds.").arg(seconds)
                       : QStringLiteral("The server did not answer within %1 seconds.").arg(seconds));
    });
}

CopyURLToFile::~CopyURLToFile() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    if (file_.isOpen()) {
        file_.close();
        file_.remove();
    }
}

void CopyURLToFile::start() {
    if (address_.isEmpty() || file_name_.isEmpty()) {
        // Reported from the event loop, like every other outcome.
        QTimer::singleShot(0, this, [this] {
            finish(false, QStringLiteral("Invalid procedure call: the address and the file name must not be "
                                         "empty."));
        });
        return;
    }
    const QUrl url(address_);
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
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
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("tumblebrass"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(most_redirects);
    reply_ = network_.get(request);
    // Qt's own buffer is unbounded: without this an endless body grows the
    // game's memory however small the download's limit.
    reply_->setReadBufferSize(piece_size * 4);
    connect(reply_, &QNetworkReply::readyRead, this, &CopyURLToFile::read_available);
    connect(reply_, &QNetworkReply::finished, this, &CopyURLToFile::reply_finished);
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        answered_ = true;
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits_.max_bytes)
            fail(QStringLiteral("The download is larger than the %1 bytes allowed.").arg(limits_.max_bytes));
    });
    timeout_.start(limits_.timeout_ms);
}

void CopyURLToFile::read_available() {
    answered_ = true;
    while (reply_ && failure_.isEmpty() && reply_->bytesAvailable() > 0) {
        const QByteArray piece = reply_->read(piece_size);
        if (piece.isEmpty())
            break;
        if (written_ + piece.size() > limits_.max_bytes) {
            fail(QStringLiteral("The download is larger than the %1 bytes allowed.").arg(limits_.max_bytes));
            return;
        }
        if (file_.write(piece) != piece.size()) {
            fail(QStringLiteral("Cannot write %1: %2").arg(file_name_, file_.errorString()));
            return;
        }
        written_ += piece.size();
        pieces_.push_back(piece.size());
    }
}

void CopyURLToFile::fail(const QString& error) {
    if (!failure_.isEmpty() || done_)
        return;
    failure_ = error;
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
    finish(false, error);
}

void CopyURLToFile::reply_finished() {
    timeout_.stop();
    if (failure_.isEmpty() && reply_->error() == QNetworkReply::NoError)
        read_available();
    QString error = failure_;
    if (error.isEmpty()) {
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && status.toInt() >= 400)
            error = QStringLiteral("The server answered %1 %2.")
                        .arg(status.toInt())
                        .arg(cut(reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
        // The address asked for is a web address: any other protocol came
        // from a redirect, and an insecure one from https to http.
        else if (reply_->error() == QNetworkReply::ProtocolUnknownError ||
                 reply_->error() == QNetworkReply::InsecureRedirectError)
            error = QStringLiteral("The site redirected the download somewhere the game will not follow.");
        else if (reply_->error() == QNetworkReply::TooManyRedirectsError)
            error =
                QStringLiteral("The site redirected the download more than %1 times.").arg(most_redirects);
        else if (reply_->error() != QNetworkReply::NoError && reply_->hasRawHeader("Content-Encoding"))
            // Qt's own words name no cause when unpacking fails.
            error = QStringLiteral("The server sent its answer compressed (%1), and it could not be "
                                   "unpacked: the data is damaged or not in that format.")
                        .arg(cut(QString::fromLatin1(reply_->rawHeader("Content-Encoding"))));
        else if (reply_->error() != QNetworkReply::NoError)
            error = cut(reply_->errorString());
    }
    finish(error.isEmpty(), error);
}

void CopyURLToFile::finish(bool ok, const QString& error) {
    if (done_)
        return;
    done_ = true;
    timeout_.stop();
    if (reply_) {
        reply_->disconnect(this);
        reply_->deleteLater();
        reply_ = nullptr;
    }
    if (file_.isOpen()) {
        const bool flushed = file_.flush();
        const QString why = file_.errorString();
        file_.close();
        if (!ok || !flushed)
            file_.remove();
        if (ok && !flushed) {
            emit finished(false, QStringLiteral("Cannot write %1: %2").arg(file_name_, why));
            return;
        }
    }
    emit finished(ok, error);
}

} // namespace tbapp
