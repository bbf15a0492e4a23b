// deep_water.cpp: the Deep Water outcomes, each a lit question panel in its
// own colour with its sign and its name.
#include "art/deep_water.h"

#include "art/art_kit.h"

#include <QPainterPath>
#include <QPen>
#include <cmath>

namespace tbapp::art {

namespace {

// Each outcome's look, indexed by outcome minus one: the colour of the lamp glass and the name
// lettered beneath the sign.
struct Look {
    QColor glass;
    const char* name;
};

// The order here must match the case numbers in paintDeepWaterOutcome's switch, since entry i
// supplies the colour and name for the sign drawn by case i + 1.
const Look Looks[DeepWaterOutcomes] = {
    {QColor(200, 20, 30), "GAME OVER"},   {QColor(20, 170, 60), "BOOST"},
    {QColor(120, 200, 255), "THIN ICE"},  {QColor(255, 140, 0), "LIFE JACKET"},
    {QColor(140, 90, 200), "EVAPORATED"},
};

// Two heavy bars crossed.
void paintCross(QPainter& p, QPointF c, qreal size) {
    // One bar centred on the origin, 2 × size long and 0.4 × size thick; at size 34 that is 68 by
    // 13.6 with 4-unit rounded corners.
    QPainterPath bar;
    bar.addRoundedRect(QRectF(-size, -size * 0.2, size * 2, size * 0.4), 4, 4);
    QPainterPath cross;
    // The bar is rotated +45° and −45° about c and the two copies are united into one path, so the
    // dark outline runs round the cross's edge and not across the crossing.
    for (qreal turn : {45.0, -45.0}) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(turn);
        cross = cross.united(t.map(bar));
    }
    fillOutlined(p, cross, QBrush(goldGradient(c - QPointF(0, size), c + QPointF(0, size))), QColor(40, 0, 0),
                 3);
}

// Two chevrons pointing up.
void paintChevrons(QPainter& p, QPointF c, qreal size) {
    QPainterPath up;
    // Two chevrons offset by −0.45 × size and +0.35 × size; at size 36 that is −16.2 and +12.6, so
    // the lower tip sits 28.8 below the upper. Uniting them gives one outline where they overlap.
    for (qreal dy : {-size * 0.45, size * 0.35}) {
        QPainterPath chevron;
        // Each chevron runs the outer V from ±size, then back along an inner V from ±0.62 × size,
        // closing into a thick arrowhead.
        chevron.moveTo(c.x() - size, c.y() + dy + size * 0.5);
        chevron.lineTo(c.x(), c.y() + dy - size * 0.45);
        chevron.lineTo(c.x() + size, c.y() + dy + size * 0.5);
        chevron.lineTo(c.x() + size * 0.62, c.y() + dy + size * 0.82);
        chevron.lineTo(c.x(), c.y() + dy + size * 0.12);
        chevron.lineTo(c.x() - size * 0.62, c.y() + dy + size * 0.82);
        chevron.closeSubpath();
        up = up.united(chevron);
    }
    fillOutlined(p, up, QBrush(goldGradient(c - QPointF(0, size), c + QPointF(0, size))), QColor(0, 40, 10),
                 3);
}

// A sheet of ice with cracks running from the middle.
void paintIce(QPainter& p, QPointF c, qreal size) {
    QPainterPath sheet;
    sheet.moveTo(c.x() - size, c.y() - size * 0.35);
    sheet.lineTo(c.x() - size * 0.2, c.y() - size * 0.75);
    sheet.lineTo(c.x() + size, c.y() - size * 0.45);
    sheet.lineTo(c.x() + size * 0.8, c.y() + size * 0.55);
    sheet.lineTo(c.x() - size * 0.1, c.y() + size * 0.8);
    sheet.lineTo(c.x() - size * 0.9, c.y() + size * 0.45);
    sheet.closeSubpath();
    // The frost runs from white at the top to pale blue at the bottom over a span of 2 × size.
    QLinearGradient frost(c - QPointF(0, size), c + QPointF(0, size));
    frost.setColorAt(0, QColor(255, 255, 255));
    frost.setColorAt(1, QColor(185, 225, 250));
    fillOutlined(p, sheet, QBrush(frost), QColor(20, 60, 110), 2.5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 80, 140), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Every crack starts from this one point just right of centre, so the cracks fan out from a
    // single impact.
    const QPointF hit = c + QPointF(size * 0.05, 0);
    const QPointF ends[] = {{-0.8, -0.3}, {0.1, -0.7},   {0.85, -0.35},
                            {0.65, 0.5},  {-0.15, 0.75}, {-0.8, 0.4}};
    for (const QPointF& e : ends) {
        const QPointF end = c + e * size * 0.95;
        // The kink is the crack's midpoint pushed along (e.y, −e.x), perpendicular to the crack,
        // by 0.12 × size; for e = (0.1, −0.7) at size 40 the push is (−3.36, −0.48).
        const QPointF bend = (hit + end) / 2 + QPointF(e.y(), -e.x()) * size * 0.12;
        p.drawPolyline(QPolygonF({hit, bend, end}));
    }
    p.restore();
}

// A life ring in red and white.
void paintRing(QPainter& p, QPointF c, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The ring's band is 0.55 × radius thick (16.5 at radius 30). It is stroked three times: a
    // dark pen 4 wider as the outline, then white, then the red bands on top.
    const qreal width = radius * 0.55;
    p.setPen(QPen(QColor(40, 10, 0), width + 4));
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(QColor(250, 250, 250), width));
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(QColor(225, 20, 30), width, Qt::SolidLine, Qt::FlatCap));
    const QRectF box(c.x() - radius, c.y() - radius, radius * 2, radius * 2);
    // drawArc takes sixteenths of a degree, so this draws four 45° red bands starting at 20°,
    // 110°, 200° and 290°, leaving white between them; FlatCap keeps the band ends square.
    for (int q = 0; q < 4; ++q)
        p.drawArc(box, (q * 90 + 20) * 16, 45 * 16);
    p.restore();
}

// Wisps of steam rising off a puddle.
void paintSteam(QPainter& p, QPointF c, qreal size) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath puddle;
    // The puddle's top edge lies at c.y + 0.55 × size, the same line the wisps rise from.
    puddle.addEllipse(QRectF(c.x() - size, c.y() + size * 0.55, size * 2, size * 0.45));
    fillOutlined(p, puddle, QBrush(QColor(90, 150, 230)), QColor(20, 20, 60), 2);
    for (int i = -1; i <= 1; ++i) {
        QPainterPath wisp;
        const qreal x = c.x() + i * size * 0.5;
        const qreal bottom = c.y() + size * 0.55;
        wisp.moveTo(x, bottom);
        // Four quadratic segments, each rising 0.36 × size (1.44 × size in all), with the control
        // point alternately 0.22 × size right and left so that the wisp wavers.
        for (int k = 1; k <= 4; ++k) {
            const qreal y = bottom - k * size * 0.36;
            wisp.quadTo(x + ((k % 2) ? size * 0.22 : -size * 0.22), y + size * 0.18, x, y);
        }
        // Each wisp is stroked wide and dark, then narrower and white over it, which gives the
        // white line a dark edge.
        p.setPen(QPen(QColor(40, 20, 70), 6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(wisp);
        p.setPen(QPen(QColor(245, 245, 255), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(wisp);
    }
    p.restore();
}

} // namespace

void paintDeepWaterOutcome(QPainter& p, int outcome) {
    // Out-of-range outcomes are clamped: 0 or below shows Game Over and anything above 5 shows
    // Evaporated. i is the zero-based index.
    const int i = qBound(1, outcome, DeepWaterOutcomes) - 1;
    const Look& look = Looks[i];
    const QRectF r(QPointF(0, 0), QSizeF(OutcomePanelSize));
    chromeFrame(p, r.adjusted(1, 1, -1, -1), 4, 10);
    const QRectF glass = r.adjusted(6, 6, -6, -6);
    paintLamp(p, glass, QString(), look.glass, true, QColor(0, 0, 30), 6);
    // The sign sits 14 above the glass centre to leave the lower part of the glass for the name.
    const QPointF sign = glass.center() + QPointF(0, -14);
    glow(p, sign, 52, QColor(255, 250, 220, 90));
    // The switch tests the one-based outcome so the cases read as the outcome numbers; default
    // covers outcome 5.
    switch (i + 1) {
    case 1:
        paintCross(p, sign, 34);
        break;
    case 2:
        paintChevrons(p, sign, 36);
        break;
    case 3:
        paintIce(p, sign, 40);
        break;
    case 4:
        paintRing(p, sign, 30);
        break;
    default:
        paintSteam(p, sign, 36);
        break;
    }
    // The name is centred across the glass, 18 above its bottom edge.
    const QPainterPath words =
        lettering(QString::fromLatin1(look.name), QPointF(glass.center().x(), glass.bottom() - 18), 11,
                  glass.width() * 0.88);
    paintSignWriting(p, words, QBrush(QColor(255, 255, 255)), QColor(20, 20, 60), QColor(0, 0, 0), 1.6);
}

} // namespace tbapp::art
