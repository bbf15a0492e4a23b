// update_fetcher.h: the fetching half of the desktop port, and the vendor's address.
#pragma once

#include "net/copy_url_to_file.h"
#include "runtime/ports.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <string>

namespace tbapp {

// The vendor's web address: the environment variable TUMBLEBRASS_SITE when
// set, else the address the game was built with ("" for none).
std::string site_address();

// The help page written for this game, installed with it or in the build
// tree it came from, as a file:// address; "" when there is none.
std::string installed_help_page();

// Fetches a web address into the game's own cache folder and hands the body
// to the engine. Callbacks of fetches still running when it is destroyed are
// never called.
class UpdateFetcher : public QObject {
    Q_OBJECT
  public:
    // `folder` "" means the game's cache folder.
    explicit UpdateFetcher(QString folder = {}, QObject* parent = nullptr);

    void set_limits(CopyLimits limits) { limits_ = limits; }
    const QString& folder() const { return folder_; }

    // DesktopPort::fetch_url: `done` is called once, later, from the event loop.
    void fetch(const std::string& url, std::function<void(tb::FetchResult)> done);

  private:
    QString file_for(const QString& url);

    QString folder_;
    CopyLimits limits_;
    QSet<QString> in_use_;
};

} // namespace tbapp
