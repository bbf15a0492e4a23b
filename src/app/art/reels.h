// reels.h: the reel strip and the pictures made from it: the reel windows, the spin blur and the strip guide.
#pragma once

#include "art/symbols.h"

#include <QPainter>
#include <QSize>

namespace tbapp::art {

struct StripStop {
    Symbol symbol;
    int badge; // trail steps the symbol's badge gives; 0 for none
};

constexpr int StripLength = 16;

// The line symbol of each stop, stop 1 first.
extern const StripStop ReelStrip[StripLength];

constexpr QSize ReelWindowSize(145, 313);
constexpr QSize ReelStripSize(50, 541);

// The window of `stop` (1-based): the strip symbols above, on and below the win line.
void paintReelWindow(QPainter& p, int stop);

// A spinning reel; phases 1..4 each move the strip on by a quarter of a symbol.
void paintSpinningReel(QPainter& p, int phase);

// The whole strip, stop 1 at the top, for the reel guide: each stop's symbol
// is centred on the guide's frame for that stop, whose spacing is uneven.
void paintReelStrip(QPainter& p);
// The box in the strip picture that holds the symbol of `stop` (1..16).
QRectF reelStripSymbolBox(int stop);

} // namespace tbapp::art
