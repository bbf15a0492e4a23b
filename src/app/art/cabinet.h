// cabinet.h: the cabinet's large pieces: the front glass, the logo, the button deck, the display bezel, the
// icon.
#pragma once

#include <QByteArray>
#include <QPainter>
#include <QSize>

namespace tbapp::art {

constexpr QSize BackSize(800, 561);
constexpr QSize TitleSize(801, 81);
constexpr QSize BannerSize(464, 58);
constexpr QSize ButtonPanelSize(801, 97);
constexpr QSize DisplayFrameSize(452, 52);
constexpr QSize IconSize(64, 64);

void paintBack(QPainter& p);
// `back` on a small side window: the cabinet's sunburst, faint, on the
// window's own ground, with a gold pinstripe round the edge.
void paintBackdrop(QPainter& p, const QRectF& area, const QColor& ground);
// The logo strip; the flash frame (`lit` false) dims the name and lights the other half of the bulbs.
void paintTitle(QPainter& p, bool lit);
void paintBanner(QPainter& p);
void paintButtonPanel(QPainter& p);
void paintDisplayFrame(QPainter& p);
void paintIcon(QPainter& p);

// The game's icon as an SVG document (also installed as the desktop icon).
QByteArray iconSvg();

} // namespace tbapp::art
