// picture_store.h: every picture the game shows, drawn by name and cached.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QStringList>

namespace tbapp {

class PictureStore {
  public:
    QPixmap pixmap(const QString& name, QSize logical, qreal dpr = 1.0);
    bool has(const QString& name) const;
    static QStringList names();
    static QSize designSize(const QString& name);

  private:
    QHash<QString, QPixmap> cache_;
};

} // namespace tbapp
