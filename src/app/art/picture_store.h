// picture_store.h: every picture in the game, painted from our own vector art by name and cached per size.
#pragma once

#include "look_cache.h"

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
    void clear() {
        cache_.clear();
        looks_.clear();
    }
    // The finished looks of the windows' controls (a picture or a label over
    // what lies beneath it), kept within a budget of their own.
    LookCache& looks() { return looks_; }
    const LookCache& pictures() const { return cache_; }
    static QStringList names();
    // The size in logical pixels the game shows the picture at; an invalid size for unknown names.
    static QSize designSize(const QString& name);

    // What the two caches may hold. Every picture of the game at its
    // design size comes to 11.2 MB; attract mode keeps about 4 MB of them in
    // use (the two windows' grounds are 3.7 MB), the reels and the main
    // window about 7 MB, so that the feature board's pictures are painted
    // again when it opens after a while away. Looks are kept only where
    // they hold lettering: a few hundred kilobytes.
    static constexpr qint64 picture_budget = 8 * 1024 * 1024;
    static constexpr qint64 look_budget = 2 * 1024 * 1024;

  private:
    LookCache cache_{picture_budget};
    LookCache looks_{look_budget};
};

} // namespace tbapp
