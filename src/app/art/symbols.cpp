// symbols.cpp: the reel symbols, each drawn in a 100 x 100 unit box centred on the origin.
#include "art/symbols.h"

#include "art/art_kit.h"

#include <QRadialGradient>
#include <QtMath>

namespace tbapp::art {

namespace {

// Every painter below draws in a box Unit wide and tall around the origin. paintSymbol divides the
// target box size by Unit to scale them.
constexpr qreal Unit = 100;

// The clapper and knob are filled before the body, so the body covers their inner parts. The body
// and lip are united into one path so they share a single outline. The lip then gets its own
// gradient and outline on top.
void bell(QPainter& p) {
    const QColor edge(90, 46, 0);
    QPainterPath knob;
    knob.addEllipse(QPointF(0, -39), 7.5, 7.5);
    QPainterPath clapper;
    clapper.addEllipse(QPointF(0, 38), 10, 9);
    QPainterPath body;
    body.moveTo(-7, -35);
    body.cubicTo(-31, -33, -29, -4, -33, 14);
    body.cubicTo(-35, 23, -45, 24, -46, 30);
    body.cubicTo(-46, 37, 46, 37, 46, 30);
    body.cubicTo(45, 24, 35, 23, 33, 14);
    body.cubicTo(29, -4, 31, -33, 7, -35);
    body.closeSubpath();
    QPainterPath lip;
    lip.addRoundedRect(QRectF(-47, 24, 94, 11), 5.5, 5.5);

    // The one horizontal gradient is used for all three parts, so they read as one casting. It is
    // dark at both ends, with its brightest stop at 38%, left of centre.
    QLinearGradient metal(QPointF(-46, 0), QPointF(46, 0));
    metal.setColorAt(0, QColor(150, 82, 0));
    metal.setColorAt(0.25, QColor(255, 226, 90));
    metal.setColorAt(0.38, QColor(255, 250, 205));
    metal.setColorAt(0.55, QColor(255, 196, 20));
    metal.setColorAt(0.85, QColor(196, 110, 0));
    metal.setColorAt(1, QColor(120, 60, 0));
    fillOutlined(p, clapper, metal, edge, 2.4);
    fillOutlined(p, knob, metal, edge, 2.4);
    fillOutlined(p, body.united(lip), metal, edge, 3);
    QLinearGradient band(QPointF(0, 24), QPointF(0, 35));
    band.setColorAt(0, QColor(255, 240, 160, 200));
    band.setColorAt(1, QColor(150, 80, 0, 160));
    p.fillPath(lip, band);
    p.setPen(QPen(edge, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(lip);
    // A tall streak of reflected light down the left shoulder.
    QPainterPath streak;
    streak.moveTo(-16, -26);
    streak.cubicTo(-22, -10, -22, 8, -25, 20);
    streak.lineTo(-17, 20);
    streak.cubicTo(-14, 6, -13, -12, -10, -28);
    streak.closeSubpath();
    p.fillPath(streak, QColor(255, 255, 255, 170));
}

// A glossy numeral with a gold inline, as on the cabinet glass.
void seven(QPainter& p, QColor light, QColor mid, QColor dark) {
    // The shear of -0.14 moves x by -0.14 * y. Points above the origin, where y is negative,
    // therefore move right, and the numeral leans forward. The three colours passed in run from
    // top to bottom across it.
    QPainterPath seven = lettering(QStringLiteral("7"), QPointF(2, 0), 80, 80);
    QTransform slant;
    slant.shear(-0.14, 0);
    seven = slant.map(seven);
    QLinearGradient face(QPointF(0, -40), QPointF(0, 40));
    face.setColorAt(0, light);
    face.setColorAt(0.45, mid);
    face.setColorAt(1, dark);
    paintSignWriting(p, seven, face, QColor(255, 214, 60), QColor(40, 10, 0), 4.2);
}

// A coin of radius 46, mill marks between radii 41 and 45.5, an inner face of radius 37 lit from
// up and left, then the green pound sign and a gloss over the whole coin.
void pound(QPainter& p) {
    const QPointF c(0, 0);
    QPainterPath coin;
    coin.addEllipse(c, 46, 46);
    fillOutlined(p, coin, goldGradient(QPointF(-46, -46), QPointF(46, 46)), QColor(100, 55, 0), 2.6);
    // Milled edge.
    p.save();
    p.setPen(QPen(QColor(140, 80, 0, 170), 1.4));
    // Sixty marks, one every 6 degrees.
    for (int i = 0; i < 60; ++i) {
        const qreal a = 2 * M_PI * i / 60;
        p.drawLine(QPointF(41 * qCos(a), 41 * qSin(a)), QPointF(45.5 * qCos(a), 45.5 * qSin(a)));
    }
    p.restore();
    QPainterPath face;
    face.addEllipse(c, 37, 37);
    QRadialGradient inner(QPointF(-12, -14), 56);
    inner.setColorAt(0, QColor(255, 246, 190));
    inner.setColorAt(0.5, QColor(250, 200, 50));
    inner.setColorAt(1, QColor(185, 110, 0));
    fillOutlined(p, face, inner, QColor(150, 85, 0), 1.6);
    const QPainterPath sign = lettering(QStringLiteral("£"), QPointF(0, 1), 50, 60);
    QLinearGradient green(QPointF(0, -25), QPointF(0, 25));
    green.setColorAt(0, QColor(90, 230, 110));
    green.setColorAt(0.5, QColor(10, 150, 50));
    green.setColorAt(1, QColor(0, 80, 25));
    paintSignWriting(p, sign, green, QColor(255, 250, 220), QColor(0, 50, 15), 2.2);
    gloss(p, coin, 0.35);
}

void bar(QPainter& p) {
    // The plate is 112 units wide, wider than Unit. paintSymbol counts a bar's box width as 0.86
    // of itself so the plate still fits: in a 90 x 80 box the scale is min(80, 77.4) / 100 =
    // 0.774, and the plate comes to about 86.7 wide.
    const QRectF plate(-56, -25, 112, 50);
    QPainterPath shape;
    shape.addRoundedRect(plate, 9, 9);
    QLinearGradient green(plate.topLeft(), plate.bottomLeft());
    green.setColorAt(0, QColor(120, 255, 140));
    green.setColorAt(0.45, QColor(20, 180, 60));
    green.setColorAt(1, QColor(0, 90, 30));
    fillOutlined(p, shape, green, QColor(0, 40, 10), 3);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.6));
    p.setBrush(Qt::NoBrush);
    // The inner rim is inset 4.5 units with a corner radius of 6, so it follows the plate's 9-unit
    // rounding.
    p.drawRoundedRect(plate.adjusted(4.5, 4.5, -4.5, -4.5), 6, 6);
    p.restore();
    const QPainterPath word = lettering(QStringLiteral("BAR"), QPointF(0, 1), 27, 84);
    paintSignWriting(p, word, QColor(20, 20, 20), QColor(255, 244, 200), QColor(0, 40, 10), 2.4);
    gloss(p, shape, 0.4);
}

void cherries(QPainter& p) {
    const QColor stalkEdge(30, 60, 0);
    QPainterPath stalks;
    stalks.moveTo(-20, 8);
    stalks.cubicTo(-18, -14, -4, -30, 10, -38);
    stalks.moveTo(19, 14);
    stalks.cubicTo(20, -6, 14, -26, 10, -38);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The wide dark stroke goes down first and the narrow green one over it, giving each stalk an
    // outline. Both curves meet at (10, -38), where the leaf starts.
    p.strokePath(stalks, QPen(stalkEdge, 8, Qt::SolidLine, Qt::RoundCap));
    p.strokePath(stalks, QPen(QColor(120, 190, 30), 4, Qt::SolidLine, Qt::RoundCap));
    p.restore();
    QPainterPath leaf;
    leaf.moveTo(10, -38);
    leaf.cubicTo(18, -52, 36, -50, 44, -40);
    leaf.cubicTo(34, -30, 18, -30, 10, -38);
    QLinearGradient leafGreen(QPointF(10, -50), QPointF(40, -30));
    leafGreen.setColorAt(0, QColor(140, 240, 70));
    leafGreen.setColorAt(1, QColor(20, 120, 10));
    fillOutlined(p, leaf, leafGreen, stalkEdge, 2);
    p.save();
    p.setPen(QPen(QColor(20, 90, 0), 1.4));
    p.drawLine(QPointF(13, -38), QPointF(38, -40));
    p.restore();

    const struct {
        QPointF centre;
        qreal radius;
    } Berries[] = {{{-20, 22}, 21}, {{19, 27}, 20}};
    for (const auto& b : Berries) {
        QPainterPath berry;
        berry.addEllipse(b.centre, b.radius, b.radius);
        // The gradient's centre is offset up and to the left, so the berry darkens towards its
        // lower right.
        QRadialGradient red(b.centre + QPointF(-b.radius * 0.35, -b.radius * 0.4), b.radius * 1.35);
        red.setColorAt(0, QColor(255, 150, 140));
        red.setColorAt(0.25, QColor(240, 20, 30));
        red.setColorAt(0.8, QColor(150, 0, 10));
        red.setColorAt(1, QColor(90, 0, 5));
        fillOutlined(p, berry, red, QColor(60, 0, 0), 2.4);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 215));
        p.drawEllipse(b.centre + QPointF(-b.radius * 0.38, -b.radius * 0.42), b.radius * 0.24,
                      b.radius * 0.16);
        p.restore();
    }
}

// The whole slice is turned -12 degrees. slice(r) is the lower half-disc of radius r around c,
// made by sweeping 180 degrees from the left edge, with its flat cut at y = -14.
void melon(QPainter& p) {
    p.save();
    p.rotate(-12);
    const QPointF c(0, -14);
    auto slice = [&](qreal r) {
        QPainterPath s;
        s.moveTo(c + QPointF(-r, 0));
        s.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 180, 180);
        s.closeSubpath();
        return s;
    };
    // Each smaller slice covers the middle of the one before. This leaves bands 5, 4 and 4 units
    // deep for the rind, the light green and the pale layer around the red flesh.
    fillOutlined(p, slice(48), QColor(10, 110, 30), QColor(0, 40, 5), 2.6);
    p.fillPath(slice(43), QColor(120, 210, 80));
    p.fillPath(slice(39), QColor(250, 250, 215));
    QRadialGradient flesh(c, 36);
    flesh.setColorAt(0, QColor(255, 110, 120));
    flesh.setColorAt(0.7, QColor(240, 30, 55));
    flesh.setColorAt(1, QColor(200, 10, 40));
    p.fillPath(slice(35), flesh);
    const QPointF Seeds[] = {{-20, 7}, {-6, 10}, {8, 9}, {21, 7}, {-11, 20}, {3, 24}, {14, 18}};
    // Antialiasing stays on until the final restore, which also undoes the rotation.
    p.setRenderHint(QPainter::Antialiasing);
    for (const QPointF& s : Seeds) {
        const QPointF at = c + s;
        p.save();
        p.translate(at);
        // The seed ellipse is taller than wide. Turning by the seed's angle from c minus 90
        // degrees points its long axis outwards from c.
        p.rotate(qRadiansToDegrees(qAtan2(s.y(), s.x())) - 90);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 10, 10));
        p.drawEllipse(QPointF(0, 0), 2.4, 4.2);
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawEllipse(QPointF(-0.7, -1.4), 0.8, 1.3);
        p.restore();
    }
    p.setPen(QPen(QColor(0, 40, 5), 2.6));
    p.setBrush(Qt::NoBrush);
    // The outline is drawn again after the fills, so the inner slices and seeds cannot cover it.
    p.drawPath(slice(48));
    // Wet shine across the cut face.
    QPainterPath cut;
    cut.addRect(QRectF(c.x() - 34, c.y(), 68, 5));
    // A 5-unit strip just below the cut edge, clipped to the flesh so the shine stays on it.
    p.fillPath(cut.intersected(slice(35)), QColor(255, 255, 255, 120));
    p.restore();
}

} // namespace

QColor symbolColour(Symbol symbol) {
    switch (symbol) {
    case Symbol::Bell:
        return QColor(255, 200, 30);
    case Symbol::Pound:
        return QColor(230, 170, 20);
    case Symbol::BlueSeven:
        return QColor(30, 90, 255);
    case Symbol::RedSeven:
        return QColor(230, 20, 20);
    case Symbol::Bar:
        return QColor(20, 170, 60);
    case Symbol::Cherry:
        return QColor(210, 0, 20);
    case Symbol::Melon:
        return QColor(40, 150, 40);
    }
    // Grey is returned only for a value outside the enum.
    return Qt::gray;
}

// Moves the origin to the box's centre and scales so 100 units fill the smaller side. For example,
// an 80 x 90 box gives a scale of 0.8. The surrounding save and restore undo the translate and
// scale.
void paintSymbol(QPainter& p, Symbol symbol, const QRectF& box) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.center());
    const qreal s = qMin(box.height(), box.width() * (symbol == Symbol::Bar ? 0.86 : 1.0)) / Unit;
    p.scale(s, s);
    switch (symbol) {
    case Symbol::Bell:
        bell(p);
        break;
    case Symbol::Pound:
        pound(p);
        break;
    case Symbol::BlueSeven:
        seven(p, QColor(170, 225, 255), QColor(30, 110, 255), QColor(10, 30, 140));
        break;
    case Symbol::RedSeven:
        seven(p, QColor(255, 190, 160), QColor(240, 30, 20), QColor(130, 0, 0));
        break;
    case Symbol::Bar:
        bar(p);
        break;
    case Symbol::Cherry:
        cherries(p);
        break;
    case Symbol::Melon:
        melon(p);
        break;
    }
    p.restore();
}

void paintBadge(QPainter& p, QPointF centre, qreal radius, int value) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The burst is outlined with a pen 7% of the radius. The red disc has 0.72 of the radius and
    // is lit from up and left.
    QPainterPath burst = starPath(centre, radius, radius * 0.82, 14);
    fillOutlined(p, burst, QColor(255, 214, 40), QColor(60, 20, 0), radius * 0.07);
    QPainterPath disc;
    disc.addEllipse(centre, radius * 0.72, radius * 0.72);
    QRadialGradient red(centre - QPointF(radius * 0.25, radius * 0.3), radius);
    red.setColorAt(0, QColor(255, 120, 110));
    red.setColorAt(0.5, QColor(225, 0, 20));
    red.setColorAt(1, QColor(120, 0, 0));
    p.fillPath(disc, red);
    const QPainterPath text =
        lettering(QStringLiteral("+%1").arg(value), centre, radius * 0.62, radius * 1.2);
    // The dark stroke is laid down before the white fill, which covers its inner half. Only the
    // outer half shows, as an outline around the digits.
    p.strokePath(text, QPen(QColor(70, 0, 0), radius * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(text, Qt::white);
    // The gloss goes over the disc alone, not the burst.
    gloss(p, disc, 0.45);
    p.restore();
}

} // namespace tbapp::art
