// led_display.cpp: drawing the dots.
#include "led_display.h"

#include "led_font.h"

#include <QPainter>
#include <QRadialGradient>

namespace tbapp {

namespace {
constexpr int dotsWide = 5, dotsHigh = 7;
constexpr int cellColumns = dotsWide + 1; // a dark column between characters
} // namespace

LedDisplay::LedDisplay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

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

int LedDisplay::cells() const {
    // The dot pitch is set by the height; the width then holds as many cells
    // as fit, never fewer than the game needs.
    const double pitch = height() / double(dotsHigh + 2);
    return std::max(minimumCells, int(width() / (pitch * cellColumns)));
}

QPixmap LedDisplay::render() const {
    const qreal dpr = devicePixelRatioF();
    QPixmap pm(size() * dpr);
    pm.setDevicePixelRatio(dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    const int n = cells();
    const double pitch = std::min(width() / double(n * cellColumns), height() / double(dotsHigh + 2));
    const double x0 = (width() - pitch * (n * cellColumns - 1)) / 2.0;
    const double y0 = (height() - pitch * dotsHigh) / 2.0;
    const double radius = pitch * 0.42;

    const QColor lit = colour_;
    const QColor field = alternate_ ? lit.darker(260) : QColor(12, 8, 8);
    QColor off = alternate_ ? lit.darker(140) : lit;
    if (!alternate_)
        off.setAlphaF(0.13);
    const QColor on = alternate_ ? QColor(20, 14, 14) : lit;
    p.fillRect(rect(), field);

    for (int cell = 0; cell < n; ++cell) {
        const auto* glyph = cell < text_.size() ? ledGlyph(text_.at(cell)) : nullptr;
        for (int row = 0; row < dotsHigh; ++row) {
            for (int col = 0; col < dotsWide; ++col) {
                const bool isLit = glyph && ((*glyph)[row] >> (dotsWide - 1 - col) & 1);
                const QPointF c(x0 + (cell * cellColumns + col) * pitch, y0 + (row + 0.5) * pitch);
                if (isLit && !alternate_) {
                    // A lit LED glows a little beyond its own dot.
                    QRadialGradient glow(c, radius * 2.2);
                    QColor halo = lit;
                    halo.setAlphaF(0.35);
                    glow.setColorAt(0, halo);
                    glow.setColorAt(1, Qt::transparent);
                    p.setPen(Qt::NoPen);
                    p.setBrush(glow);
                    p.drawEllipse(c, radius * 2.2, radius * 2.2);
                    QRadialGradient core(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
                    core.setColorAt(0, lit.lighter(170));
                    core.setColorAt(1, lit);
                    p.setBrush(core);
                } else {
                    p.setPen(Qt::NoPen);
                    p.setBrush(isLit ? on : off);
                }
                p.drawEllipse(c, radius, radius);
            }
        }
    }
    return pm;
}

void LedDisplay::paintEvent(QPaintEvent*) {
    if (dirty_ || cache_.size() != size() * devicePixelRatioF()) {
        cache_ = render();
        dirty_ = false;
    }
    QPainter(this).drawPixmap(0, 0, cache_);
}

} // namespace tbapp
