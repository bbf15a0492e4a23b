// art_kit.cpp: the painting tools every picture shares.
#include "art/art_kit.h"

#include <QFontMetricsF>
#include <QRadialGradient>
#include <QStringList>
#include <QTransform>
#include <QtMath>

namespace tbapp::art {

namespace {

// Glyphs are laid out big and scaled down, so hinting never bends them at small sizes.
constexpr int LayoutPixels = 200;

// One colour stop of a gradient: a position in 0..1 and an ARGB colour.
struct Stop {
    qreal at;
    QRgb colour;
};

// Bright and dark bands alternate so the gradient reads as polished metal. Positions must rise
// from 0 to 1.
constexpr Stop ChromeStops[] = {{0.00, 0xfff6f8fc}, {0.16, 0xffa7adb7}, {0.36, 0xffeef1f6},
                                {0.50, 0xff5a606a}, {0.60, 0xffc4cad3}, {0.82, 0xff7c828c},
                                {1.00, 0xffeef1f5}};

constexpr Stop GoldStops[] = {{0.00, 0xfffff7c4}, {0.22, 0xffffd64a}, {0.48, 0xffd08e10},
                              {0.55, 0xffa46400}, {0.78, 0xffffcc33}, {1.00, 0xfffff0a0}};

// Builds a linear gradient from any fixed-size Stop table; N is taken from the array's type, so
// the whole table is always used.
template <size_t N> QLinearGradient gradient(QPointF from, QPointF to, const Stop (&stops)[N]) {
    QLinearGradient g(from, to);
    for (const Stop& s : stops)
        g.setColorAt(s.at, QColor::fromRgba(s.colour));
    return g;
}

} // namespace

// Always laid out at LayoutPixels. Callers scale the resulting path, never the pixel size.
// PreferOutline asks for an outline font so that addText gives vector shapes.
QFont letteringFont(bool condensed) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif, QFont::PreferOutline);
    f.setWeight(QFont::Black);
    f.setPixelSize(LayoutPixels);
    if (condensed)
        f.setStretch(QFont::Condensed);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPainterPath lettering(const QString& text, QPointF centre, qreal capHeight, qreal maxWidth, bool condensed,
                       qreal spacing) {
    QFont font = letteringFont(condensed);
    font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    QPainterPath raw;
    // The text is laid out with its baseline at y = 0, so the ink sits above the origin. Its box
    // is measured before any scaling.
    raw.addText(0, 0, font, text);
    const QRectF ink = raw.boundingRect();
    qreal cap = QFontMetricsF(font).capHeight();
    // If the font reports no cap height, 72% of the layout size is assumed.
    if (cap <= 0)
        cap = LayoutPixels * 0.72;
    // The vertical scale maps the font's cap height to the one asked for; for example, capHeight
    // 24 over a measured cap of 144 gives sy = 1/6.
    const qreal sy = capHeight / cap;
    qreal sx = sy;
    // Only the horizontal scale shrinks to fit. Ink 900 wide at sx 1/6 is 150; with maxWidth 100,
    // sx becomes 1/9, so the text narrows but keeps its height. Empty text has zero width, so this
    // never divides.
    if (ink.width() * sx > maxWidth)
        sx = maxWidth / ink.width();
    QTransform t;
    // The translation is applied after the scale: the ink is centred on centre.x, and the baseline
    // lands at centre.y + capHeight/2, which puts the middle of the capitals on centre.y.
    t.translate(centre.x() - ink.center().x() * sx, centre.y() + capHeight / 2);
    t.scale(sx, sy);
    return t.map(raw);
}

QLinearGradient chromeGradient(QPointF from, QPointF to) {
    return gradient(from, to, ChromeStops);
}

QLinearGradient goldGradient(QPointF from, QPointF to) {
    return gradient(from, to, GoldStops);
}

void fillOutlined(QPainter& p, const QPainterPath& shape, const QBrush& fill, const QColor& outline,
                  qreal outlineWidth) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is twice outlineWidth because half of a stroke lies inside the shape, where the fill
    // then covers it; that leaves outlineWidth showing outside.
    p.strokePath(shape, QPen(outline, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(shape, fill);
    p.restore();
}

void paintSignWriting(QPainter& p, const QPainterPath& text, const QBrush& face, const QColor& rim,
                      const QColor& edge, qreal rimWidth) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal edgeWidth = qMax<qreal>(0.8, rimWidth * 0.55);
    // Drop shadow: the path is shifted down and right, then stroked in translucent black as wide
    // as the edge stroke.
    p.strokePath(
        text.translated(rimWidth * 0.35, rimWidth * 0.5),
        QPen(QColor(0, 0, 0, 120), (rimWidth + edgeWidth) * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The widest stroke goes first and the narrower rim over it, then the face fill. Each pen is
    // doubled as in fillOutlined, so edgeWidth of edge and rimWidth of rim show outside the face.
    p.strokePath(text, QPen(edge, (rimWidth + edgeWidth) * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(text, QPen(rim, rimWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(text, face);
    p.restore();
    // Called after restore; gloss saves and restores its own painter state.
    gloss(p, text, 0.45);
}

// The shine is an ellipse centred just above the shape's top, clipped to the shape, so only the
// upper part lights. It fades from strength to 12% of it over the top half of the bounding box.
void gloss(QPainter& p, const QPainterPath& shape, qreal strength) {
    const QRectF box = shape.boundingRect();
    // An empty shape, such as lettering of empty text, paints nothing.
    if (box.isEmpty())
        return;
    QPainterPath shine;
    shine.addEllipse(QPointF(box.center().x(), box.top() - box.height() * 0.05), box.width() * 0.75,
                     box.height() * 0.55);
    shine = shine.intersected(shape);
    QLinearGradient g(box.topLeft(), QPointF(box.left(), box.top() + box.height() * 0.5));
    // Alpha is 255 × strength, so strength should stay within 0..1 to keep alpha in QColor's
    // 0..255 range.
    g.setColorAt(0, QColor(255, 255, 255, int(255 * strength)));
    g.setColorAt(1, QColor(255, 255, 255, int(255 * strength * 0.12)));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(shine, g);
    p.restore();
}

// Radial fade: the full colour at the centre, 45% of its alpha at 0.35 of the radius, and clear at
// the rim. The colour's own alpha scales all three.
void glow(QPainter& p, QPointF centre, qreal radius, const QColor& colour) {
    QRadialGradient g(centre, radius);
    QColor c = colour;
    g.setColorAt(0, c);
    c.setAlphaF(colour.alphaF() * 0.45);
    g.setColorAt(0.35, c);
    c.setAlphaF(0);
    g.setColorAt(1, c);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

void chromeFrame(QPainter& p, const QRectF& outer, qreal thickness, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF inner = outer.adjusted(thickness, thickness, -thickness, -thickness);
    QPainterPath ring;
    ring.addRoundedRect(outer, radius, radius);
    QPainterPath hole;
    // The hole's corner radius is cut by 0.6 of the thickness, but never below 1, so the inner
    // edge stays rounded.
    hole.addRoundedRect(inner, qMax<qreal>(1, radius - thickness * 0.6),
                        qMax<qreal>(1, radius - thickness * 0.6));
    // Subtracting the hole leaves only the ring, so whatever lies inside stays unpainted.
    ring = ring.subtracted(hole);
    p.fillPath(ring, chromeGradient(outer.topLeft(), outer.bottomRight()));
    // A bevel: light falls from above, so the top lip is bright and the bottom lip dark.
    QLinearGradient bevel(outer.topLeft(), outer.bottomLeft());
    bevel.setColorAt(0, QColor(255, 255, 255, 110));
    bevel.setColorAt(0.5, QColor(255, 255, 255, 0));
    bevel.setColorAt(1, QColor(0, 0, 0, 90));
    p.fillPath(ring, bevel);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 20, 26, 230), qMax<qreal>(0.8, thickness * 0.14)));
    // The outline is inset 0.4 px so that half the pen does not fall outside outer. A second dark
    // line follows the inner edge.
    p.drawRoundedRect(outer.adjusted(0.4, 0.4, -0.4, -0.4), radius, radius);
    p.setPen(QPen(QColor(10, 10, 14, 240), qMax<qreal>(0.8, thickness * 0.18)));
    p.drawPath(hole);
    p.restore();
}

// Makes 2 × points vertices alternating outer and inner radius, each π/points apart. The −π/2 puts
// the first outer point straight up (y grows downward), and turn rotates the star in radians; for
// 4 points there is a vertex every 45°.
QPainterPath starPath(QPointF centre, qreal outerRadius, qreal innerRadius, int points, qreal turn) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = (i % 2 == 0) ? outerRadius : innerRadius;
        const qreal a = turn + M_PI * i / points - M_PI / 2;
        const QPointF pt(centre.x() + r * qCos(a), centre.y() + r * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// A glow under two four-point stars. The second is under half the size and turned 45°, so its
// points fall between the first star's. alpha scales all three.
void sparkle(QPainter& p, QPointF centre, qreal size, qreal alpha) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    glow(p, centre, size * 0.9, QColor(255, 255, 220, int(150 * alpha)));
    p.fillPath(starPath(centre, size, size * 0.14, 4), QColor(255, 255, 255, int(255 * alpha)));
    p.fillPath(starPath(centre, size * 0.45, size * 0.1, 4, M_PI / 4),
               QColor(255, 255, 255, int(200 * alpha)));
    p.restore();
}

void screw(QPainter& p, QPointF centre, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre is offset up and left, so the head looks lit from that side.
    QRadialGradient g(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.6);
    g.setColorAt(0, QColor(250, 252, 255));
    g.setColorAt(0.5, QColor(150, 156, 166));
    g.setColorAt(1, QColor(60, 64, 72));
    p.setBrush(g);
    p.setPen(QPen(QColor(20, 20, 24), radius * 0.2));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(40, 42, 48), radius * 0.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(-radius * 0.6, radius * 0.35),
               centre + QPointF(radius * 0.6, -radius * 0.35));
    p.restore();
}

// Keeps the hue and cuts saturation to 62% and value to 36%. Grey colours report hue −1, which is
// replaced by 0 before rebuilding.
QColor unlit(const QColor& colour) {
    float h, s, v, a;
    colour.getHsvF(&h, &s, &v, &a);
    return QColor::fromHsvF(h < 0 ? 0 : h, s * 0.62f, v * 0.36f, a);
}

void paintLamp(QPainter& p, const QRectF& rect, const QString& label, const QColor& colour, bool lit,
               const QColor& ink, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath cap;
    cap.addRoundedRect(rect, radius, radius);
    // An unlit lamp uses the dimmed colour with a softer highlight and a deeper shade.
    const QColor base = lit ? colour : unlit(colour);
    QLinearGradient body(rect.topLeft(), rect.bottomLeft());
    body.setColorAt(0, base.lighter(lit ? 135 : 115));
    body.setColorAt(0.55, base);
    body.setColorAt(1, base.darker(lit ? 125 : 140));
    p.fillPath(cap, body);
    if (lit) {
        // The bulb behind the plastic makes a hot spot in the middle.
        QRadialGradient bulb(rect.center(), qMax(rect.width(), rect.height()) * 0.62);
        bulb.setColorAt(0, QColor(255, 255, 235, 200));
        bulb.setColorAt(0.45, QColor(255, 255, 220, 70));
        bulb.setColorAt(1, QColor(255, 255, 220, 0));
        p.fillPath(cap, bulb);
    } else {
        QLinearGradient vignette(rect.topLeft(), rect.bottomLeft());
        vignette.setColorAt(0, QColor(0, 0, 0, 40));
        vignette.setColorAt(1, QColor(0, 0, 0, 90));
        p.fillPath(cap, vignette);
    }
    gloss(p, cap, lit ? 0.5 : 0.16);

    // An empty label splits into one empty line whose path is empty, so no text is drawn.
    const QStringList lines = label.split(QLatin1Char('\n'));
    const int n = int(lines.size());
    // Cap height is 40% of the height for one line and 27% for two, and never more than 34% of the
    // width; a 60×60 rect with one line gets min(24, 20.4) = 20.4.
    const qreal cap_ = qMin(rect.height() * (n == 1 ? 0.40 : 0.27), rect.width() * 0.34);
    const qreal step = cap_ * 1.45;
    QColor textColour = lit ? ink : QColor(0, 0, 0, 150);
    for (int i = 0; i < n; ++i) {
        // Lines are spaced by step about the rect's middle; for two lines the offsets are −0.5 and
        // +0.5 step.
        const qreal y = rect.center().y() + (i - (n - 1) / 2.0) * step;
        const QPainterPath text = lettering(lines[i], QPointF(rect.center().x(), y), cap_,
                                            rect.width() * 0.84, lines[i].size() > 4);
        if (lit)
            p.strokePath(text, QPen(QColor(255, 255, 255, 110), cap_ * 0.12, Qt::SolidLine, Qt::RoundCap,
                                    Qt::RoundJoin));
        p.fillPath(text, textColour);
    }
    // The outline is drawn last so it lies over the fills and the text.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 200), qMax<qreal>(0.8, radius * 0.25)));
    p.drawPath(cap);
    p.restore();
}

} // namespace tbapp::art
