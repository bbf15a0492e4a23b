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
    const int n = cells();
    const double pitch = std::min(width() / double(n * cellColumns), height() / double(dotsHigh + 2));
    const double x0 = (width() - pitch * (n * cellColumns - 1)) / 2.0;
    const double y0 = (height() - pitch * dotsHigh) / 2.0;
    const double radius = pitch * 0.42;
    const auto centre = [&](int cell, int row, int col) {
        return QPointF(x0 + (cell * cellColumns + col) * pitch, y0 + (row + 0.5) * pitch);
    };

    const QColor lit = colour_;
    // The field with every dot dark changes only with the size and the
    // colour; a new line draws just its lit dots over it.
    if (grid_.size() != size() * dpr || grid_.devicePixelRatio() != dpr || gridColour_ != lit ||
        gridAlternate_ != alternate_) {
        grid_ = QPixmap(size() * dpr);
        grid_.setDevicePixelRatio(dpr);
        gridColour_ = lit;
        gridAlternate_ = alternate_;
        QPainter g(&grid_);
        g.setRenderHint(QPainter::Antialiasing);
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

    QPixmap pm = grid_;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor on = alternate_ ? QColor(20, 14, 14) : lit;
    for (int cell = 0; cell < n && cell < text_.size(); ++cell) {
        const auto* glyph = ledGlyph(text_.at(cell));
        if (!glyph)
            continue;
        for (int row = 0; row < dotsHigh; ++row) {
            for (int col = 0; col < dotsWide; ++col) {
                if (!((*glyph)[row] >> (dotsWide - 1 - col) & 1))
                    continue;
                const QPointF c = centre(cell, row, col);
                if (!alternate_) {
                    // A lit LED glows a little beyond its own dot.
                    QRadialGradient glow(c, radius * 2.2);
                    QColor halo = lit;
                    halo.setAlphaF(0.35);
                    glow.setColorAt(0, halo);
                    glow.setColorAt(1, Qt::transparent);
                    p.setBrush(glow);
                    p.drawEllipse(c, radius * 2.2, radius * 2.2);
                    QRadialGradient core(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
                    core.setColorAt(0, lit.lighter(170));
                    core.setColorAt(1, lit);
                    p.setBrush(core);
                } else {
                    p.setBrush(on);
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
