// picture_store.h: every picture in the game, painted from our own vector art by name and cached per size.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tbapp {

class PictureStore {
  public:
    // The picture called `name`, drawn at `logical` size (logical pixels) for the given device pixel ratio,
    // cached by (name, size, dpr). Unknown names give a null QPixmap.
    QPixmap pixmap(const QString& name, QSize logical, qreal dpr = 1.0);
    bool has(const QString& name) const;
    // Forgets every drawn picture: after a change of size the old ones are not shown again.
    void clear() { cache_.clear(); }
    static QStringList names();
    // The size in logical pixels the game shows the picture at; an invalid size for unknown names.
    static QSize designSize(const QString& name);

  private:
    QHash<QString, QPixmap> cache_;
};

} // namespace tbapp
