// symbols.h: the seven reel symbols and the trail badges some of them carry.
#pragma once

#include <QPainter>
#include <QRectF>

namespace tbapp::art {

enum class Symbol { Bell, Pound, BlueSeven, RedSeven, Bar, Cherry, Melon };

// Paints `symbol` centred in `box`, as large as the box's height allows (a bar plate is wider than tall).
void paintSymbol(QPainter& p, Symbol symbol, const QRectF& box);

// A round "+n" trail badge.
void paintBadge(QPainter& p, QPointF centre, qreal radius, int value);

// The colours a symbol smears into when its reel spins.
QColor symbolColour(Symbol symbol);

} // namespace tbapp::art
