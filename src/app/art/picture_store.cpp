// picture_store.cpp: placeholder pictures until the art lands.
#include "art/picture_store.h"

#include <QPainter>

namespace tbapp {

QPixmap PictureStore::pixmap(const QString& name, QSize logical, qreal dpr) {
    const QString key =
        QStringLiteral("%1/%2x%3@%4").arg(name).arg(logical.width()).arg(logical.height()).arg(dpr);
    if (auto it = cache_.find(key); it != cache_.end())
        return *it;
    QPixmap pm(logical * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(QColor::fromHsv(int(qHash(name) % 360), 120, 120));
    QPainter p(&pm);
    p.setPen(Qt::white);
    p.drawText(QRect(QPoint(0, 0), logical), Qt::AlignCenter, name);
    cache_.insert(key, pm);
    return pm;
}

bool PictureStore::has(const QString&) const {
    return true;
}
QStringList PictureStore::names() {
    return {};
}
QSize PictureStore::designSize(const QString&) {
    return {};
}

} // namespace tbapp
