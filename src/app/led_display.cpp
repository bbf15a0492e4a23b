// led_display.cpp: drawing the dots.
#include "led_display.h"

#include "led_font.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace tbapp {

namespace {
constexpr int dotsWide = 5, dotsHigh = 7;
constexpr int cellColumns = dotsWide + 1; // a dark column between characters
} // namespace

// WA_OpaquePaintEvent is safe to set because paintEvent always covers the whole widget with a
// pixmap of the widget's size, so Qt need not clear the background first.
LedDisplay::LedDisplay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Each setter returns early on an unchanged value, so repeated equal updates cause no redraw;
// otherwise dirty_ makes the next paint call render().
void LedDisplay::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    dirty_ = true;
    update();
}

void LedDisplay::setColour(const QColor& colour) {
    if (colour == colour_)
        return;
    colour_ = colour;
    dirty_ = true;
    update();
}

void LedDisplay::setAlternate(bool alternate) {
    if (alternate == alternate_)
        return;
    alternate_ = alternate;
    dirty_ = true;
    update();
}

// Example: at a height of 90 the pitch is 10 and a cell is 60 wide, so a width of 2000 gives 33
// cells, while a width of 1000 gives 16 and is raised to minimumCells.
int LedDisplay::cells() const {
    // The dot pitch is set by the height; the width then holds as many cells
    // as fit, never fewer than the game needs.
    const double pitch = height() / double(dotsHigh + 2);
    return std::max(minimumCells, int(width() / (pitch * cellColumns)));
}

QPixmap LedDisplay::render() const {
    const qreal dpr = devicePixelRatioF();
    const int n = cells();
    // When minimumCells forces more cells than the width holds, the pitch shrinks to fit the
    // width, so the dots get smaller instead of being cut off.
    const double pitch = std::min(width() / double(n * cellColumns), height() / double(dotsHigh + 2));
    const double x0 = (width() - pitch * (n * cellColumns - 1)) / 2.0;
    const double y0 = (height() - pitch * dotsHigh) / 2.0;
    const double radius = pitch * 0.42;
    const auto centre = [&](int cell, int row, int col) {
        return QPointF(x0 + (cell * cellColumns + col) * pitch, y0 + (row + 0.5) * pitch);
    };

    // The lit-dot images depend on the radius, the colour and the ratio, so a rebuilt grid also
    // empties litDots_.
    const QColor lit = colour_;
    // The field with every dot dark changes only with the size and the
    // colour; a new line draws just its lit dots over it.
    if (grid_.size() != size() * dpr || grid_.devicePixelRatio() != dpr || gridColour_ != lit ||
        gridAlternate_ != alternate_) {
        grid_ = QPixmap(size() * dpr);
        litDots_ = {};
        grid_.setDevicePixelRatio(dpr);
        gridColour_ = lit;
        gridAlternate_ = alternate_;
        QPainter g(&grid_);
        g.setRenderHint(QPainter::Antialiasing);
        // In the normal look, unlit dots are the lit colour at 13% opacity over a near-black
        // field; in the alternate look, both field and unlit dots are opaque darker shades of the
        // colour.
        const QColor field = alternate_ ? lit.darker(260) : QColor(12, 8, 8);
        QColor off = alternate_ ? lit.darker(140) : lit;
        if (!alternate_)
            off.setAlphaF(0.13);
        g.fillRect(rect(), field);
        g.setPen(Qt::NoPen);
        g.setBrush(off);
        for (int cell = 0; cell < n; ++cell)
            for (int row = 0; row < dotsHigh; ++row)
                for (int col = 0; col < dotsWide; ++col)
                    g.drawEllipse(centre(cell, row, col), radius, radius);
    }

    // QPixmap copies share their data until painted on, so grid_ itself stays with only dark dots.
    QPixmap pm = grid_;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor dark(20, 14, 14); // a lit dot in the alternate look
    // Characters past the last cell are not drawn, and a character with no glyph leaves its cell
    // dark.
    for (int cell = 0; cell < n && cell < text_.size(); ++cell) {
        const auto* glyph = ledGlyph(text_.at(cell));
        if (!glyph)
            continue;
        for (int row = 0; row < dotsHigh; ++row) {
            for (int col = 0; col < dotsWide; ++col) {
                // Column 0 tests bit 4, so a row of 0b10001 lights only the first and last dots.
                if (!((*glyph)[row] >> (dotsWide - 1 - col) & 1))
                    continue;
                const QPointF c = centre(cell, row, col);
                if (alternate_) {
                    p.setBrush(dark);
                    p.drawEllipse(c, radius, radius);
                    continue;
                }
                // A lit LED glows a little beyond its own dot: the dot is drawn
                // once for each quarter pixel its centre may fall on, then copied.
                const QPointF d = c * dpr;
                // Example: a centre at 103.6 device pixels gives fx 103 and qx 2; the image's
                // centre falls at half + 0.625, so drawing it at fx - half places the dot at
                // 103.625.
                const double fx = std::floor(d.x()), fy = std::floor(d.y());
                const int qx = std::min(3, int((d.x() - fx) * 4)), qy = std::min(3, int((d.y() - fy) * 4));
                const QImage& dot = litDot(qx, qy, radius * dpr, dpr);
                const double half = (dot.width() - 1) / 2;
                p.drawImage(QPointF((fx - half) / dpr, (fy - half) / dpr), dot);
            }
        }
    }
    return pm;
}

const QImage& LedDisplay::litDot(int qx, int qy, double radius, qreal dpr) const {
    // The cache index runs from 0 to 15. Radius and dpr are not part of the key, so reuse depends
    // on render() clearing litDots_ whenever the grid is rebuilt.
    QImage& dot = litDots_[std::size_t(qy * 4 + qx)];
    if (!dot.isNull())
        return dot;
    const double glow = radius * 2.2;
    // Example: a radius of 4 gives a glow of 8.8, so half is 10 and the image is 21 by 21.
    const int half = int(std::ceil(glow)) + 1;
    dot = QImage(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF c(half + (qx + 0.5) / 4, half + (qy + 0.5) / 4);
    const QColor lit = colour_;
    QRadialGradient halo(c, glow);
    QColor faint = lit;
    faint.setAlphaF(0.35);
    halo.setColorAt(0, faint);
    halo.setColorAt(1, Qt::transparent);
    p.setBrush(halo);
    p.drawEllipse(c, glow, glow);
    // The bright centre of the core is offset up and to the left, so the dot reads as lit from one
    // side.
    QRadialGradient core(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
    core.setColorAt(0, lit.lighter(170));
    core.setColorAt(1, lit);
    p.setBrush(core);
    p.drawEllipse(c, radius, radius);
    p.end();
    // With the ratio set, drawImage lays the image at its logical size.
    dot.setDevicePixelRatio(dpr);
    return dot;
}

void LedDisplay::paintEvent(QPaintEvent*) {
    if (dirty_ || cache_.size() != size() * devicePixelRatioF()) {
        cache_ = render();
        dirty_ = false;
    }
    QPainter(this).drawPixmap(0, 0, cache_);
}

} // namespace tbapp
