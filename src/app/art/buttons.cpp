// buttons.cpp: the cabinet's illuminated push buttons and lamp panels.
#include "art/buttons.h"

#include "art/art_kit.h"

#include <QRadialGradient>

namespace tbapp::art {

namespace {

// Room left round a button for its halo to spill into.
constexpr qreal HaloMargin = 3;
// The chrome ring's thickness and its corner radius; the halo, well and bezel all share this
// radius.
constexpr qreal BezelWidth = 4.5;
constexpr qreal BezelRadius = 9;

// Four strokes of the same rounded rect, each 2.2 px wider and 12 alpha fainter: widths 2 to 8.6,
// alpha 60 down to 24. The outer half of each stroke spills into the HaloMargin.
void halo(QPainter& p, const QRectF& rect, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = colour.lighter(130);
    for (int i = 0; i < 4; ++i) {
        c.setAlpha(60 - i * 12);
        p.setPen(QPen(c, 2 + i * 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect.adjusted(HaloMargin, HaloMargin, -HaloMargin, -HaloMargin), BezelRadius,
                          BezelRadius);
    }
    p.restore();
}

} // namespace

// Drawn in order: halo, black well, chrome bezel, lamp cap, then a tint on the chrome. The halo
// goes first so the chrome covers its inner half.
void paintPushButton(QPainter& p, const QRectF& rect, const QString& label, const QColor& colour, bool lit) {
    if (lit)
        halo(p, rect, colour);
    const QRectF bezel = rect.adjusted(HaloMargin, HaloMargin, -HaloMargin, -HaloMargin);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The well the cap sits in.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 12));
    p.drawRoundedRect(bezel, BezelRadius, BezelRadius);
    p.restore();
    chromeFrame(p, bezel, BezelWidth, BezelRadius);
    // The cap sits one pixel inside the chrome ring.
    const QRectF cap = bezel.adjusted(BezelWidth + 1, BezelWidth + 1, -BezelWidth - 1, -BezelWidth - 1);
    paintLamp(p, cap, label, colour, lit, QColor(25, 8, 0), 4);
    if (lit) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // Light bleeding out on to the chrome.
        QPainterPath ring;
        ring.addRoundedRect(bezel, BezelRadius, BezelRadius);
        QPainterPath hole;
        hole.addRoundedRect(cap, 4, 4);
        QColor c = colour.lighter(140);
        c.setAlpha(70);
        // The ring minus the cap leaves just the chrome, which gets the coloured tint.
        p.fillPath(ring.subtracted(hole), c);
        p.restore();
    }
}

void paintTransferButton(QPainter& p, const QRectF& rect, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    chromeFrame(p, rect, 2.5, 4);
    const QRectF cap = rect.adjusted(3, 3, -3, -3);
    paintLamp(p, cap, QString(), ButtonColour::Transfer, lit, Qt::black, 2.5);
    // The arrow and the pound sign are measured in fixed pixels from the cap's top and bottom, so
    // they suit a small cap rather than scaling with it.
    const qreal cx = cap.center().x();
    QPainterPath arrow;
    arrow.moveTo(cx, cap.top() + 2.5);
    arrow.lineTo(cap.right() - 1.2, cap.top() + 9);
    arrow.lineTo(cx + 2, cap.top() + 9);
    arrow.lineTo(cx + 2, cap.top() + 15);
    arrow.lineTo(cx - 2, cap.top() + 15);
    arrow.lineTo(cx - 2, cap.top() + 9);
    arrow.lineTo(cap.left() + 1.2, cap.top() + 9);
    arrow.closeSubpath();
    p.fillPath(arrow, QColor(20, 40, 10));
    const QPainterPath sign =
        lettering(QStringLiteral("£"), QPointF(cx, cap.bottom() - 7.5), 9, cap.width() - 2);
    p.fillPath(sign, QColor(20, 40, 10));
    p.restore();
}

void paintNudgePanel(QPainter& p, const QRectF& rect, unsigned litLamps) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient panel(rect.topLeft(), rect.bottomLeft());
    panel.setColorAt(0, QColor(34, 20, 40));
    panel.setColorAt(1, QColor(12, 6, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(panel);
    p.drawRoundedRect(rect, 8, 8);
    p.restore();
    chromeFrame(p, rect, 4, 8);

    const QRectF heading(rect.left() + 8, rect.top() + 7, rect.width() - 16, 24);
    paintSignWriting(p, lettering(QStringLiteral("NUDGES"), heading.center(), 13, heading.width()),
                     goldGradient(heading.topLeft(), heading.bottomLeft()), QColor(120, 40, 0),
                     QColor(20, 5, 0), 1.2);

    const qreal top = heading.bottom() + 4;
    const qreal bottom = rect.bottom() - 8;
    const qreal gap = 4;
    // Each lamp's height is the space left after the four gaps, shared out; a 150 px column gives
    // (150 − 16) / 5 = 26.8.
    const qreal h = (bottom - top - gap * (NudgeLamps - 1)) / NudgeLamps;
    auto lampRect = [&](int number) {
        // Lamp 1 sits at the bottom: the row is NudgeLamps − number, so lamp 5 is in row 0.
        const int row = NudgeLamps - number;
        return QRectF(rect.left() + 10, top + row * (h + gap), rect.width() - 20, h);
    };
    // Halos first, so a lit lamp never washes over its neighbours.
    const auto lit = [litLamps](int number) { return (litLamps >> (number - 1)) & 1U; };
    for (int number = 1; number <= NudgeLamps; ++number)
        if (lit(number))
            glow(p, lampRect(number).center(), lampRect(number).width() * 0.62, QColor(255, 170, 40, 110));
    for (int number = 1; number <= NudgeLamps; ++number)
        paintLamp(p, lampRect(number), QString::number(number), ButtonColour::Nudge, lit(number),
                  QColor(60, 10, 0), 4);
}

void paintTrailHeld(QPainter& p, const QRectF& rect, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 12));
    p.drawRoundedRect(rect, 10, 10);
    p.restore();
    chromeFrame(p, rect, 4, 10);
    const QRectF face = rect.adjusted(5, 5, -5, -5);
    // The label is split into two lines at the '\n'.
    paintLamp(p, face, QStringLiteral("TRAIL\nHELD"), QColor(255, 220, 40), lit, QColor(190, 0, 0), 6);
}

} // namespace tbapp::art
