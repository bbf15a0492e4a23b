// led_font.h: glyphs of the LED display, five dots wide and seven high.
#pragma once

#include <QChar>
#include <array>

namespace tbapp {

// The seven rows of a character's dots (bit 4 is the leftmost dot), or null
// for a character the display cannot show.
const std::array<quint8, 7>* ledGlyph(QChar c);

} // namespace tbapp
