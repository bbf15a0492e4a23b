// cabinet.cpp: the cabinet's large pieces: the front glass, the logo, the button deck, the display bezel, the
// icon.
#include "art/cabinet.h"

#include "art/art_kit.h"
#include "art/buttons.h"

#include <QConicalGradient>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <QtMath>

namespace tbapp::art {

namespace {

// Where the main window puts its controls on the cabinet front; the glass art keeps clear of them.
namespace Layout {
// These are logical pixels of the main window. They must track its control positions, or the wells
// and signs will sit off the controls.
const QRectF DisplayWell(127, 84, 500, 55);
const QRectF ReelWell(127, 137, 467, 327);
const QRectF NudgeWell(9, 137, 126, 266);
const QRectF TrailWell(673, 76, 140, 392);
const QRectF TrailHeldWell(594, 378, 86, 88);
const QRectF TrailHeldSign(600, 384, 76, 76);
const QPointF JackpotBurst(634, 204);
const QRectF TrailArrow(598, 290, 72, 60);
// Button sockets on the deck, relative to the deck.
const QRectF Sockets[] = {{32, 16, 81, 57},  {168, 16, 81, 57}, {320, 16, 81, 57},
                          {472, 16, 81, 57}, {600, 16, 81, 57}, {704, 8, 88, 74}};
} // namespace Layout

// Stars on the glass, in the gaps between the controls: centre x, y, size.
constexpr qreal GlassStars[][3] = {
    {34, 106, 9},  {92, 118, 6},  {66, 96, 4},   {30, 430, 8},  {100, 446, 6}, {68, 418, 4},
    {612, 148, 5}, {660, 372, 5}, {612, 268, 4}, {118, 420, 3}, {40, 452, 3},  {650, 140, 3},
};

const QString GameName = QStringLiteral("TUMBLEBRASS");

// Rays from `centre`: one conical fill, so it costs little more than a flat colour.
void sunburst(QPainter& p, const QRectF& area, QPointF centre, int rays, const QColor& ray) {
    // A conical gradient starting at 90°, made of alternating coloured and clear slices, each
    // 1/rays of a turn; 36 rays gives 10° slices, 18 of them coloured.
    QConicalGradient fan(centre, 90);
    const QColor clear(ray.red(), ray.green(), ray.blue(), 0);
    constexpr qreal Soft = 0.002;
    for (int i = 0; i < rays; ++i) {
        const qreal a0 = qreal(i) / rays, a1 = qreal(i + 1) / rays;
        const QColor c = i % 2 == 0 ? ray : clear;
        // Each slice's two stops are pulled 0.002 inward, so neighbouring stops never coincide and
        // the edges stay crisp. The clamps keep every stop in 0..1.
        fan.setColorAt(qMin(1.0, a0 + Soft), c);
        fan.setColorAt(qMax(0.0, a1 - Soft), c);
    }
    p.fillRect(area, fan);
}

void goldStar(QPainter& p, QPointF centre, qreal size) {
    // The glow reaches 2.2 times the star's size, and the outline is never thinner than 0.5 px.
    glow(p, centre, size * 2.2, QColor(255, 210, 90, 70));
    fillOutlined(p, starPath(centre, size, size * 0.45, 5),
                 goldGradient(centre - QPointF(size, size), centre + QPointF(size, size)), QColor(70, 30, 0),
                 qMax<qreal>(0.5, size * 0.08));
}

// A dark recess let into the glass, edged with a gold pinstripe.
void well(QPainter& p, const QRectF& r, qreal radius) {
    // The same dark, gold-edged recess as the board's, plus a shadow ring 2.5 px inside it.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(14, 4, 10, 235));
    g.setColorAt(1, QColor(30, 8, 18, 235));
    p.setBrush(g);
    p.setPen(QPen(QColor(230, 180, 60, 200), 1.2));
    p.drawRoundedRect(r, radius, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 120), 3));
    p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), radius - 2, radius - 2);
    p.restore();
}

// Places bulbs every step from `from` up to and including `to`. Bulbs whose index parity equals
// litParity are lit and get a glow.
void marqueeBulbs(QPainter& p, qreal y, qreal from, qreal to, qreal step, int litParity) {
    int i = 0;
    for (qreal x = from; x <= to; x += step, ++i) {
        const bool on = i % 2 == litParity;
        const QPointF c(x, y);
        if (on)
            glow(p, c, 7, QColor(255, 230, 140, 150));
        QRadialGradient bulb(c - QPointF(0.8, 0.8), 3.2);
        bulb.setColorAt(0, on ? QColor(255, 255, 240) : QColor(150, 120, 80));
        bulb.setColorAt(0.6, on ? QColor(255, 220, 110) : QColor(90, 60, 30));
        bulb.setColorAt(1, on ? QColor(230, 150, 20) : QColor(50, 30, 15));
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(bulb);
        p.setPen(QPen(QColor(30, 15, 0), 0.7));
        p.drawEllipse(c, 2.8, 2.8);
        p.restore();
    }
}

// The game's name in chrome-edged gold.
void logo(QPainter& p, QPointF centre, qreal capHeight, qreal maxWidth, bool lit, qreal rimShare = 0.07) {
    // The letters are spaced at 106%.
    const QPainterPath name = lettering(GameName, centre, capHeight, maxWidth, false, 106);
    const QRectF box = name.boundingRect();
    QLinearGradient face = goldGradient(box.topLeft(), box.bottomLeft());
    // Unlit, the gold face is replaced with a dull brown gradient.
    if (!lit) {
        face = QLinearGradient(box.topLeft(), box.bottomLeft());
        face.setColorAt(0, QColor(170, 120, 40));
        face.setColorAt(0.5, QColor(110, 60, 0));
        face.setColorAt(1, QColor(150, 100, 30));
    }
    // The rim scales with cap height; capHeight 36 × 0.07 gives 2.52. Strokes follow at 4.2×, 4×,
    // 2.8× and 0.9× the rim, widest first, so each narrower one shows inside the last.
    const qreal rim = capHeight * rimShare;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.strokePath(name.translated(rim * 0.6, rim * 0.9),
                 QPen(QColor(0, 0, 0, 150), rim * 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(name, QPen(QColor(20, 20, 30), rim * 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient chrome = chromeGradient(box.topLeft(), box.bottomLeft());
    p.strokePath(name, QPen(QBrush(chrome), rim * 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(name, QPen(QColor(60, 25, 0), rim * 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(name, face);
    p.restore();
    if (lit)
        gloss(p, name, 0.5);
}

// A lit plaque with a big line over a small one ("£15" over "JACKPOT").
void plaque(QPainter& p, const QRectF& r, const QColor& colour, const QString& big, const QString& small,
            bool lit) {
    // A 3 px chrome frame, with the lamp face 3 px inside it.
    chromeFrame(p, r, 3, 8);
    const QRectF face = r.adjusted(3, 3, -3, -3);
    paintLamp(p, face, QString(), colour, lit, Qt::black, 6);
    // The big line is centred at 38% of the face height with capitals 36% of it; the small line is
    // at 79% with capitals 17%.
    const QPainterPath top = lettering(big, QPointF(face.center().x(), face.top() + face.height() * 0.38),
                                       face.height() * 0.36, face.width() * 0.85);
    paintSignWriting(p, top, goldGradient(top.boundingRect().topLeft(), top.boundingRect().bottomLeft()),
                     QColor(50, 10, 0), QColor(0, 0, 0), 1.6);
    const QPainterPath bottom =
        lettering(small, QPointF(face.center().x(), face.top() + face.height() * 0.79), face.height() * 0.17,
                  face.width() * 0.8);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.strokePath(bottom, QPen(QColor(0, 0, 0, 200), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(bottom, lit ? Qt::white : QColor(200, 200, 200));
    p.restore();
}

} // namespace

// A shaded ground with a faint white sunburst whose centre sits a quarter of the area's height
// above its top, inside a thin gold border inset 3.5 px.
void paintBackdrop(QPainter& p, const QRectF& area, const QColor& ground) {
    QLinearGradient base(area.topLeft(), area.bottomLeft());
    base.setColorAt(0, ground.lighter(108));
    base.setColorAt(1, ground.darker(112));
    p.fillRect(area, base);
    sunburst(p, area, QPointF(area.center().x(), area.top() - area.height() * 0.25), 36,
             QColor(255, 255, 255, 40));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(190, 150, 60, 160), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(area.adjusted(3.5, 3.5, -3.5, -3.5), 6, 6);
    p.restore();
}

void paintBack(QPainter& p) {
    // Paint order sets the layering: ground, sunburst, vignette, trim, stars, wells, the unlit
    // sign, the jackpot burst, the trail arrow, and last the reel opening with its frame.
    const QRectF all(QPointF(0, 0), QSizeF(BackSize));
    QLinearGradient base(all.topLeft(), all.bottomLeft());
    base.setColorAt(0, QColor(110, 10, 40));
    base.setColorAt(0.5, QColor(70, 4, 30));
    base.setColorAt(1, QColor(36, 2, 18));
    p.fillRect(all, base);
    sunburst(p, all, Layout::ReelWell.center(), 48, QColor(255, 120, 80, 34));
    QRadialGradient vignette(Layout::ReelWell.center(), 560);
    vignette.setColorAt(0.4, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 150));
    p.fillRect(all, vignette);

    // Chrome trim round the glass and under the logo.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 80, all.width(), 4), chromeGradient(QPointF(0, 80), QPointF(0, 84)));
    p.fillRect(QRectF(0, 80, 5, all.height() - 80), chromeGradient(QPointF(0, 0), QPointF(5, 0)));
    p.restore();

    for (const auto& s : GlassStars)
        goldStar(p, QPointF(s[0], s[1]), s[2]);

    well(p, Layout::DisplayWell, 8);
    well(p, Layout::NudgeWell, 10);
    well(p, Layout::TrailHeldWell, 10);
    well(p, Layout::TrailWell, 10);
    // The glass carries the sign switched off; the lit sign is painted over it separately.
    paintTrailHeld(p, Layout::TrailHeldSign, false);

    // The top-win starburst between the reels and the trail.
    const QPointF c = Layout::JackpotBurst;
    glow(p, c, 58, QColor(255, 200, 60, 90));
    // Sixteen points with an inner radius close to the outer give a serrated burst. A slightly
    // larger star, 42.2 over 32, is then traced as a thin dark line.
    fillOutlined(p, starPath(c, 40, 30, 16), QColor(235, 20, 30), QColor(255, 215, 60), 2.2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 0, 0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(starPath(c, 42.2, 32, 16));
    p.restore();
    gloss(p, starPath(c, 40, 30, 16), 0.35);
    // Three lines stacked on the burst's centre: WIN above, £15 in the middle, JACKPOT below.
    const QPainterPath win = lettering(QStringLiteral("WIN"), c + QPointF(0, -15), 8, 40);
    p.fillPath(win, Qt::white);
    const QPainterPath amount = lettering(QStringLiteral("£15"), c + QPointF(0, 2), 17, 56);
    paintSignWriting(p, amount,
                     goldGradient(amount.boundingRect().topLeft(), amount.boundingRect().bottomLeft()),
                     QColor(60, 0, 0), QColor(0, 0, 0), 1.4);
    p.fillPath(lettering(QStringLiteral("JACKPOT"), c + QPointF(0, 19), 6.5, 50), Qt::white);

    // A sign pointing the player at the number trail.
    const QRectF t = Layout::TrailArrow;
    QPainterPath arrow;
    // The shaft runs 16 px in from the top and bottom of TrailArrow. The head is 22 px long and
    // reaches the right edge at mid-height.
    arrow.moveTo(t.left(), t.top() + 16);
    arrow.lineTo(t.right() - 22, t.top() + 16);
    arrow.lineTo(t.right() - 22, t.top() + 4);
    arrow.lineTo(t.right(), t.center().y());
    arrow.lineTo(t.right() - 22, t.bottom() - 4);
    arrow.lineTo(t.right() - 22, t.bottom() - 16);
    arrow.lineTo(t.left(), t.bottom() - 16);
    arrow.closeSubpath();
    QLinearGradient arrowFill(t.topLeft(), t.bottomLeft());
    arrowFill.setColorAt(0, QColor(255, 235, 120));
    arrowFill.setColorAt(0.5, QColor(255, 170, 0));
    arrowFill.setColorAt(1, QColor(200, 100, 0));
    fillOutlined(p, arrow, arrowFill, QColor(60, 20, 0), 1.4);
    gloss(p, arrow, 0.4);
    // The word is centred on the shaft, 26 px from the arrow's tail.
    p.fillPath(lettering(QStringLiteral("TRAIL"), QPointF(t.left() + 26, t.center().y()), 9, 44),
               QColor(120, 0, 0));

    // The reels sit behind a chrome-framed black opening.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(4, 4, 8));
    // The black opening is filled first so the chrome frame and the screws sit over its edge.
    p.drawRoundedRect(Layout::ReelWell, 10, 10);
    p.restore();
    chromeFrame(p, Layout::ReelWell, 6, 10);
    // One screw 3 px in from each corner of the reel opening.
    for (const QPointF& at :
         {Layout::ReelWell.topLeft() + QPointF(3, 3), Layout::ReelWell.topRight() + QPointF(-3, 3),
          Layout::ReelWell.bottomLeft() + QPointF(3, -3), Layout::ReelWell.bottomRight() + QPointF(-3, -3)})
        screw(p, at, 2.2);
}

void paintTitle(QPainter& p, bool lit) {
    const QRectF all(QPointF(0, 0), QSizeF(TitleSize));
    QLinearGradient base(all.topLeft(), all.bottomLeft());
    base.setColorAt(0, QColor(20, 0, 10));
    base.setColorAt(0.5, QColor(90, 0, 25));
    base.setColorAt(1, QColor(30, 0, 12));
    p.fillRect(all, base);
    // The sunburst is centred 30 px below the title and is brighter when lit.
    sunburst(p, all, QPointF(all.center().x(), all.bottom() + 30), 40,
             lit ? QColor(255, 200, 80, 60) : QColor(255, 200, 80, 26));
    p.fillRect(QRectF(0, 0, all.width(), 3), chromeGradient(QPointF(0, 0), QPointF(0, 3)));
    p.fillRect(QRectF(0, all.height() - 3, all.width(), 3),
               chromeGradient(QPointF(0, all.height() - 3), QPointF(0, all.height())));
    // The top and bottom rows light opposite bulbs, and switching lit swaps which bulbs are on in
    // both rows.
    marqueeBulbs(p, 8.5, 10, all.width() - 8, 15.6, lit ? 0 : 1);
    marqueeBulbs(p, all.height() - 8.5, 10, all.width() - 8, 15.6, lit ? 1 : 0);

    plaque(p, QRectF(16, 15, 150, 51), QColor(225, 20, 30), QStringLiteral("£15"), QStringLiteral("JACKPOT"),
           lit);
    // The right plaque mirrors the left one: 150 px wide and 16 px from the edge, so it starts 166
    // px from the right.
    plaque(p, QRectF(all.width() - 166, 15, 150, 51), QColor(30, 110, 240), QStringLiteral("25p"),
           QStringLiteral("PLAY"), lit);

    const QPointF centre(all.center().x(), all.center().y() + 1);
    if (lit)
        glow(p, centre, 200, QColor(255, 190, 60, 60));
    logo(p, centre, 36, 420, lit);
    if (lit) {
        // Glints are drawn only on the lit title.
        constexpr qreal Glints[][3] = {{212, 26, 7}, {398, 20, 5}, {584, 54, 7}, {300, 58, 4}, {500, 24, 4}};
        for (const auto& g : Glints)
            sparkle(p, QPointF(g[0], g[1]), g[2]);
    }
}

void paintBanner(QPainter& p) {
    const QRectF all(QPointF(0, 0), QSizeF(BannerSize));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient base(all.topLeft(), all.bottomLeft());
    base.setColorAt(0, QColor(40, 0, 20));
    base.setColorAt(0.5, QColor(110, 0, 35));
    base.setColorAt(1, QColor(30, 0, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(base);
    p.drawRoundedRect(all, 10, 10);
    QPainterPath clip;
    clip.addRoundedRect(all, 10, 10);
    // The rounded clip keeps the sunburst out of the corners. The restore drops the clip before
    // the frame and logo are painted.
    p.setClipPath(clip);
    sunburst(p, all, all.center(), 36, QColor(255, 200, 80, 55));
    p.restore();
    chromeFrame(p, all, 3.5, 10);
    // A rim share of 0.05 gives this smaller logo a thinner rim than the default 0.07.
    logo(p, all.center(), 29, 410, true, 0.05);
    constexpr qreal Glints[][3] = {{48, 16, 6},  {120, 44, 4}, {236, 12, 5},
                                   {330, 46, 4}, {418, 18, 7}, {180, 20, 3}};
    for (const auto& g : Glints)
        sparkle(p, QPointF(g[0], g[1]), g[2]);
}

void paintButtonPanel(QPainter& p) {
    const QRectF all(QPointF(0, 0), QSizeF(ButtonPanelSize));
    QLinearGradient base(all.topLeft(), all.bottomLeft());
    base.setColorAt(0, QColor(48, 44, 54));
    base.setColorAt(0.15, QColor(30, 28, 36));
    base.setColorAt(1, QColor(10, 9, 14));
    p.fillRect(all, base);
    // Brushed metal grain.
    p.save();
    // A line every 2 px from y 6 down. Alpha varies from 3 to 13 via (y × 37) mod 11, a fixed
    // pattern, so every paint comes out the same.
    for (int y = 6; y < all.height(); y += 2) {
        const int shade = (y * 37) % 11;
        p.setPen(QPen(QColor(255, 255, 255, 3 + shade), 0.5));
        p.drawLine(QPointF(0, y + 0.25), QPointF(all.width(), y + 0.25));
    }
    p.restore();
    p.fillRect(QRectF(0, 0, all.width(), 5), chromeGradient(QPointF(0, 0), QPointF(0, 5)));
    // A dark line just under the top chrome strip.
    p.fillRect(QRectF(0, 5, all.width(), 1.5), QColor(0, 0, 0, 180));
    p.fillRect(QRectF(0, all.height() - 3, all.width(), 3),
               chromeGradient(QPointF(0, all.height() - 3), QPointF(0, all.height())));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const QRectF& s : Layout::Sockets) {
        const QRectF r = s.adjusted(-3, -3, 3, 3);
        p.setPen(QPen(QColor(210, 170, 70, 180), 1));
        p.setBrush(QColor(4, 4, 6));
        p.drawRoundedRect(r, 11, 11);
        p.setPen(QPen(QColor(255, 255, 255, 40), 1));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(r.left() + 10, r.bottom() + 1.5), QPointF(r.right() - 10, r.bottom() + 1.5));
    }
    p.restore();
}

void paintDisplayFrame(QPainter& p) {
    const QRectF all(QPointF(0, 0), QSizeF(DisplayFrameSize));
    // The window is 422×28 at (18, 16); the caption positions below depend on this width.
    const QRectF window(18, 16, 422, 28);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bezel(all.topLeft(), all.bottomLeft());
    bezel.setColorAt(0, QColor(52, 50, 60));
    bezel.setColorAt(1, QColor(16, 15, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(bezel);
    p.drawRoundedRect(all, 8, 8);
    p.restore();
    chromeFrame(p, all, 4, 8);
    // The window's own chrome frame sits 3 px outside it.
    chromeFrame(p, window.adjusted(-3, -3, 3, 3), 2.5, 4);
    p.fillRect(window, Qt::black);
    QLinearGradient inner(window.topLeft(), window.bottomLeft());
    inner.setColorAt(0, QColor(0, 0, 0, 0));
    inner.setColorAt(1, QColor(60, 0, 0, 60));
    p.fillRect(window, inner);
    for (const QPointF& at : {QPointF(10, 10), QPointF(all.width() - 10, 10), QPointF(10, all.height() - 10),
                              QPointF(all.width() - 10, all.height() - 10)})
        screw(p, at, 3);
    // Captions on the glass over the two money fields: the bank starts in the
    // display's second cell and the credit in its twenty-second (26 cells of
    // 16.2 pixels across the window).
    constexpr double cell = 422.0 / 26.0;
    QFont caption = p.font();
    caption.setFamily(QStringLiteral("DejaVu Sans"));
    caption.setPixelSize(8);
    caption.setBold(true);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    p.setFont(caption);
    p.setPen(QColor(214, 200, 160));
    // With cell = 16.23, BANK starts at x ≈ 18 + 1.5 + 16.2 = 35.7 and CREDIT at ≈ 360.3. Both sit
    // in the bezel strip from y 3.5, above the window's frame.
    for (const auto& [text, at] : {std::pair{"BANK", 1}, std::pair{"CREDIT", 21}})
        p.drawText(QRectF(window.left() + 1.5 + at * cell, 3.5, 80, 9.5), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(text));
}

// A fixed 64×64 SVG, returned as bytes for the renderer.
QByteArray iconSvg() {
    return QByteArrayLiteral(R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <title>Tumblebrass</title>
  <defs>
    <linearGradient id="rim" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#fff4b0"/>
      <stop offset="0.3" stop-color="#ffcf33"/>
      <stop offset="0.55" stop-color="#a86400"/>
      <stop offset="0.8" stop-color="#ffd54a"/>
      <stop offset="1" stop-color="#fff0a0"/>
    </linearGradient>
    <radialGradient id="face" cx="24" cy="22" r="36" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#fff8cc"/>
      <stop offset="0.45" stop-color="#ffc629"/>
      <stop offset="1" stop-color="#b06a00"/>
    </radialGradient>
    <linearGradient id="red" x1="0" y1="14" x2="0" y2="52" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#ffb8a0"/>
      <stop offset="0.45" stop-color="#f0201a"/>
      <stop offset="1" stop-color="#820000"/>
    </linearGradient>
    <linearGradient id="shine" x1="0" y1="4" x2="0" y2="32" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.75"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </linearGradient>
  </defs>
  <circle cx="32" cy="32" r="30.5" fill="url(#rim)" stroke="#4a2600" stroke-width="2"/>
  <circle cx="32" cy="32" r="24.5" fill="url(#face)" stroke="#8a4e00" stroke-width="1.2"/>
  <path d="M19 13.5 L48.5 13.5 L47.5 21 L34 51.5 L22.5 51.5 L36.5 21.5 L18 21.5 Z"
        fill="none" stroke="#2a0500" stroke-width="7" stroke-linejoin="round"/>
  <path d="M19 13.5 L48.5 13.5 L47.5 21 L34 51.5 L22.5 51.5 L36.5 21.5 L18 21.5 Z"
        fill="none" stroke="#ffd83c" stroke-width="3.6" stroke-linejoin="round"/>
  <path d="M19 13.5 L48.5 13.5 L47.5 21 L34 51.5 L22.5 51.5 L36.5 21.5 L18 21.5 Z" fill="url(#red)"/>
  <ellipse cx="27" cy="17" rx="20" ry="11" fill="url(#shine)"/>
</svg>
)svg");
}

void paintIcon(QPainter& p) {
    QSvgRenderer svg(iconSvg());
    // The renderer scales the 64-unit viewBox to fill IconSize.
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(IconSize)));
}

} // namespace tbapp::art
