// reels.cpp: reel windows, the spin blur and the strip guide, all composed from the symbol painters.
#include "art/reels.h"

#include "art/art_kit.h"
#include "windows/reel_guide.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tbapp::art {

// Stop n sits at index n - 1. The second number of each entry is the badge value, and paintStop
// draws a badge only when it is above 0. Here the bars at stops 4 and 11 give +1, the cherries at
// stops 5 and 9 give +3, and the red seven at stop 14 gives +2.
const StripStop ReelStrip[StripLength] = {
    {Symbol::Bell, 0},   {Symbol::Pound, 0},    {Symbol::BlueSeven, 0}, {Symbol::Bar, 1},
    {Symbol::Cherry, 3}, {Symbol::Melon, 0},    {Symbol::Pound, 0},     {Symbol::RedSeven, 0},
    {Symbol::Cherry, 3}, {Symbol::Pound, 0},    {Symbol::Bar, 1},       {Symbol::BlueSeven, 0},
    {Symbol::Melon, 0},  {Symbol::RedSeven, 2}, {Symbol::Pound, 0},     {Symbol::Cherry, 0},
};

namespace {

constexpr qreal FrameWidth = 7;
constexpr qreal FrameRadius = 9;
// Band is the area inside the chrome frame: the reel window inset by FrameWidth on every side.
// With the 145 x 313 window that is 131 x 299 logical pixels.
const QRectF Band(FrameWidth, FrameWidth, ReelWindowSize.width() - 2 * FrameWidth,
                  ReelWindowSize.height() - 2 * FrameWidth);
// One row per visible symbol: 299 / 3 is about 99.67 pixels.
const qreal Cell = Band.height() / 3;
// Symbols above and below the line sit on the curve of the reel, so they look squashed.
constexpr qreal Foreshortening = 0.82;
constexpr qreal BadgeRadius = 15;
const QColor BandColour(255, 250, 234);

// Takes a 1-based stop that may run past either end of the strip. The double modulo keeps the
// index non-negative: stop 0 gives ((-1 % 16) + 16) % 16 = 15, the last stop, and stop 17 gives
// index 0, stop 1.
const StripStop& stripAt(int stop) {
    return ReelStrip[((stop - 1) % StripLength + StripLength) % StripLength];
}

// The symbol is inset 5% of the cell width and 7% of its height on each side. The badge goes in
// the cell's bottom-right corner, its centre 1.05 radii in from both edges so its rim stays just
// inside the cell.
void paintStop(QPainter& p, const StripStop& s, const QRectF& cell, qreal badgeRadius) {
    const QRectF box =
        cell.adjusted(cell.width() * 0.05, cell.height() * 0.07, -cell.width() * 0.05, -cell.height() * 0.07);
    paintSymbol(p, s.symbol, box);
    if (s.badge > 0)
        paintBadge(p, QPointF(cell.right() - badgeRadius * 1.05, cell.bottom() - badgeRadius * 1.05),
                   badgeRadius, s.badge);
}

// A cream fill, then a horizontal gradient that darkens the outer 12% on each side and leaves the
// middle 76% untouched, so the drum looks rounded across its width.
void paintBand(QPainter& p, const QRectF& band) {
    p.fillRect(band, BandColour);
    QLinearGradient sides(band.topLeft(), band.topRight());
    sides.setColorAt(0, QColor(120, 90, 40, 70));
    sides.setColorAt(0.12, QColor(0, 0, 0, 0));
    sides.setColorAt(0.88, QColor(0, 0, 0, 0));
    sides.setColorAt(1, QColor(120, 90, 40, 70));
    p.fillRect(band, sides);
}

// The drum turns away from the glass above and below the line, so it falls into shadow.
void paintCurve(QPainter& p, const QRectF& band) {
    // The shadow is symmetric: clear from 42% to 58% of the band height, which is the win-line
    // row, rising to alpha 215 at the top and bottom edges.
    QLinearGradient g(band.topLeft(), band.bottomLeft());
    g.setColorAt(0.00, QColor(0, 0, 0, 215));
    g.setColorAt(0.10, QColor(0, 0, 0, 120));
    g.setColorAt(0.30, QColor(0, 0, 0, 20));
    g.setColorAt(0.42, QColor(0, 0, 0, 0));
    g.setColorAt(0.58, QColor(0, 0, 0, 0));
    g.setColorAt(0.70, QColor(0, 0, 0, 20));
    g.setColorAt(0.90, QColor(0, 0, 0, 120));
    g.setColorAt(1.00, QColor(0, 0, 0, 215));
    p.fillRect(band, g);
}

// Both callers run this after restoring the painter, so the band clip is gone and the frame and
// pointers can cover the whole window.
void paintGlassAndFrame(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A streak of reflection across the glass.
    QPainterPath streak;
    streak.moveTo(Band.left(), Band.top() + 40);
    streak.lineTo(Band.left() + 60, Band.top());
    streak.lineTo(Band.left() + 84, Band.top());
    streak.lineTo(Band.left(), Band.top() + 70);
    streak.closeSubpath();
    p.fillPath(streak, QColor(255, 255, 255, 34));

    // The win line and its pointers.
    const qreal y = ReelWindowSize.height() / 2.0;
    p.setPen(QPen(QColor(220, 0, 0, 150), 1.6));
    p.drawLine(QPointF(Band.left(), y), QPointF(Band.right(), y));
    chromeFrame(p, QRectF(QPointF(0, 0), QSizeF(ReelWindowSize)), FrameWidth, FrameRadius);
    // There is one pointer per side. x0 sits half a pixel in from the window edge, and dir turns
    // the triangle inwards. Each triangle is 11 pixels deep and 14 tall, with its tip on the win
    // line.
    for (int side = 0; side < 2; ++side) {
        const qreal x0 = side == 0 ? 0.5 : ReelWindowSize.width() - 0.5;
        const qreal dir = side == 0 ? 1 : -1;
        QPainterPath arrow;
        arrow.moveTo(x0, y - 7);
        arrow.lineTo(x0 + dir * 11, y);
        arrow.lineTo(x0, y + 7);
        arrow.closeSubpath();
        fillOutlined(p, arrow, QColor(235, 20, 20), QColor(60, 0, 0), 0.8);
    }
    p.restore();
}

// Smears an image downwards as the spinning drum does, with three box passes (near enough a Gaussian).
void verticalBlur(QImage& img, int radius) {
    // A radius below 1 leaves the image as it is.
    if (radius < 1)
        return;
    const int w = img.width(), h = img.height();
    std::vector<int> sum(4);
    // Each column is copied out first, so the rows written back into img during a pass never feed
    // the running sums of that column.
    std::vector<QRgb> column(h);
    for (int pass = 0; pass < 3; ++pass) {
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y)
                column[y] = reinterpret_cast<const QRgb*>(img.constScanLine(y))[x];
            // The strip is a loop, so the blur wraps round.
            long acc[4] = {0, 0, 0, 0};
            // Seeds the sums with the window centred on row 0, wrapped. For radius 3 and h = 100
            // that is rows 97, 98, 99, 0, 1, 2 and 3.
            for (int k = -radius; k <= radius; ++k) {
                const QRgb c = column[((k % h) + h) % h];
                acc[0] += qRed(c), acc[1] += qGreen(c), acc[2] += qBlue(c), acc[3] += qAlpha(c);
            }
            const int n = 2 * radius + 1;
            // Sliding window: after row y is written, row y - radius leaves the sums and row y +
            // radius + 1 enters. Each row therefore costs the same whatever the radius, and each
            // output is the mean of n = 2 * radius + 1 samples.
            for (int y = 0; y < h; ++y) {
                reinterpret_cast<QRgb*>(img.scanLine(y))[x] =
                    qRgba(int(acc[0] / n), int(acc[1] / n), int(acc[2] / n), int(acc[3] / n));
                const QRgb out = column[((y - radius) % h + h) % h];
                const QRgb in = column[(y + radius + 1) % h];
                acc[0] += qRed(in) - qRed(out), acc[1] += qGreen(in) - qGreen(out);
                acc[2] += qBlue(in) - qBlue(out), acc[3] += qAlpha(in) - qAlpha(out);
            }
        }
    }
}

} // namespace

// Rows 0, 1 and 2 show stops stop - 1, stop and stop + 1, wrapped, with row 1 on the win line. The
// band is filled before the clip is set, and the clip keeps the squashed symbols and their badges
// inside it.
void paintReelWindow(QPainter& p, int stop) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    paintBand(p, Band);
    p.setClipRect(Band);
    for (int row = 0; row < 3; ++row) {
        const StripStop& s = stripAt(stop - 1 + row);
        const QRectF cell(Band.left(), Band.top() + row * Cell, Band.width(), Cell);
        if (row == 1) {
            paintStop(p, s, cell, BadgeRadius);
            continue;
        }
        // Squash the off-line symbols towards the line, as the drum's curve does.
        const qreal pivot = row == 0 ? cell.bottom() : cell.top();
        p.save();
        p.translate(0, pivot);
        p.scale(1, Foreshortening);
        p.translate(0, -pivot);
        paintStop(p, s, cell, BadgeRadius);
        p.restore();
    }
    paintCurve(p, Band);
    p.restore();
    paintGlassAndFrame(p);
}

// Paints the strip into an offscreen image at device resolution, blurs it there, then draws it
// back over Band. scale is the device's vertical factor: at 2x the 131 x 299 band becomes a 262 x
// 598 image. paintBand fills the whole image, so none of its unset pixels show.
void paintSpinningReel(QPainter& p, int phase) {
    const qreal scale = p.deviceTransform().m22();
    QImage img((Band.size() * scale).toSize(), QImage::Format_ARGB32);
    {
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.scale(scale, scale);
        const QRectF band(QPointF(0, 0), Band.size());
        paintBand(ip, band);
        // Phase 1 gives an offset of 0 and phase 4 gives three quarters of a cell. Rows -1 and 3
        // keep the band covered at every offset.
        const qreal offset = (phase - 1) * Cell / 4;
        for (int row = -1; row < 4; ++row) {
            const QRectF cell(0, row * Cell + offset, band.width(), Cell);
            paintStop(ip, stripAt(row + 1), cell, BadgeRadius);
        }
    }
    // The blur radius is a fifth of a cell in device pixels: at scale 1, 99.67 * 0.2 is about
    // 19.9, which rounds to 20.
    verticalBlur(img, int(std::lround(Cell * 0.2 * scale)));
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(Band, img);
    paintCurve(p, Band);
    p.restore();
    paintGlassAndFrame(p);
}

namespace {

// The centre of the guide's frame for `stop`, in the strip picture's pixels.
qreal stripFrameCentre(int stop) {
    // Converts the guide's twip position of the frame's middle, measured from the strip's top,
    // into pixels. It scales by the picture's 541 pixels over the strip's height in twips.
    const qreal twips = tb::reel_frame_top(stop) - tb::reel_strip_top + tb::reel_frame_height / 2.0;
    return twips * ReelStripSize.height() / tb::reel_strip_height;
}

// Every symbol takes the height of the closest pair of frames, so none overlaps its neighbour.
qreal stripSymbolHeight() {
    // Starts from the whole picture height and keeps the smallest gap between successive centres
    // over the 15 pairs of neighbouring stops.
    qreal least = ReelStripSize.height();
    for (int stop = 1; stop < StripLength; ++stop)
        least = std::min(least, stripFrameCentre(stop + 1) - stripFrameCentre(stop));
    return least;
}

} // namespace

QRectF reelStripSymbolBox(int stop) {
    const qreal h = stripSymbolHeight();
    // The box spans the full picture width and is centred vertically on the stop's frame centre.
    return {0, stripFrameCentre(stop) - h / 2, qreal(ReelStripSize.width()), h};
}

void paintReelStrip(QPainter& p) {
    const QRectF band(QPointF(0, 0), QSizeF(ReelStripSize));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    paintBand(p, band);
    for (int stop = 1; stop <= StripLength; ++stop) {
        // Seams are drawn only between neighbouring stops, so there is none above stop 1 or below
        // stop 16.
        if (stop > 1) {
            // A seam halfway between two symbols.
            const qreal y = (stripFrameCentre(stop - 1) + stripFrameCentre(stop)) / 2;
            p.setPen(QPen(QColor(150, 130, 100, 120), 0.6));
            p.drawLine(QPointF(band.left(), y), QPointF(band.right(), y));
        }
        // Boxes are inset 2 pixels at the sides and half a pixel at the top and bottom, so
        // neighbouring symbols never touch. The badges here have radius 7.5, half those in the
        // reel window.
        paintStop(p, ReelStrip[stop - 1], reelStripSymbolBox(stop).adjusted(2, 0.5, -2, -0.5), 7.5);
    }
    p.setPen(QPen(QColor(60, 50, 40), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the 1-pixel outline wholly inside the picture.
    p.drawRect(band.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

} // namespace tbapp::art
