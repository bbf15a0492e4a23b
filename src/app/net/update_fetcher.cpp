// update_fetcher.cpp: downloads for the engine, kept in the game's cache folder.
#include "net/update_fetcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace tbapp {

std::string site_address() {
    const QByteArray from_environment = qgetenv("TUMBLEBRASS_SITE");
    if (!from_environment.isEmpty())
        return from_environment.toStdString();
    return TB_SITE;
}

std::string installed_help_page() {
    // The page is written at build time, with its pictures and figures beside
    // it: beside an installed program, else in the build tree the program
    // came from, else where this build installs it.
    const QString app = QCoreApplication::applicationDirPath();
    for (const QString& page :
         {app + "/../share/tumblebrass/help/help.htm", QStringLiteral(TB_BUILD_HELP_PAGE),
          QStringLiteral(TB_INSTALL_DATA_DIR "/help/help.htm")})
        if (QFileInfo(page).isFile())
            return QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath()).toString().toStdString();
    return {};
}

UpdateFetcher::UpdateFetcher(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

QString UpdateFetcher::file_for(const QString& url) {
    QString name = QUrl(url).fileName();
    if (name.isEmpty())
        name = QStringLiteral("download");
    // Two fetches of one address at once each get a file of their own.
    QString path = QDir(folder_).filePath(name);
    for (int n = 2; in_use_.contains(path); ++n)
        path = QDir(folder_).filePath(QStringLiteral("%1.%2").arg(n).arg(name));
    return path;
}

void UpdateFetcher::fetch(const std::string& url, std::function<void(tb::FetchResult)> done) {
    const QString address = QString::fromStdString(url);
    QString file_name;
    if (!address.isEmpty()) {
        if (!QDir().mkpath(folder_)) {
            QTimer::singleShot(0, this, [done, f = folder_] {
                done({false, "", "Cannot create the cache folder " + f.toStdString() + "."});
            });
            return;
        }
        file_name = file_for(address);
        in_use_.insert(file_name);
    }
    auto* copy = new CopyURLToFile(address, file_name, limits_, this);
    connect(copy, &CopyURLToFile::finished, this,
            [this, copy, file_name, done](bool ok, const QString& error) {
                in_use_.remove(file_name);
                copy->deleteLater();
                tb::FetchResult result;
                if (!ok) {
                    result.error = error.toStdString();
                } else {
                    QFile file(file_name);
                    if (file.open(QIODevice::ReadOnly)) {
                        result.ok = true;
                        result.body = file.readAll().toStdString();
                    } else {
                        result.error = "Cannot read " + file_name.toStdString() + ": " +
                                       file.errorString().toStdString();
                    }
                }
                done(std::move(result));
            });
    copy->start();
}

} // namespace tbapp
