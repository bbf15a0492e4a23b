// buttons.h: the cabinet's illuminated push buttons and lamp panels.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace tbapp::art {

// The colours of the machine's button plastics.
namespace ButtonColour {
inline const QColor Hold(255, 190, 0);
inline const QColor Cancel(240, 30, 30);
inline const QColor Stop(240, 30, 30);
inline const QColor Start(40, 220, 60);
inline const QColor NudgeNow(255, 120, 0);
inline const QColor Back(40, 150, 255);
inline const QColor Exit(240, 30, 30);
inline const QColor Reset(255, 190, 0);
inline const QColor Nudge(255, 150, 0);
inline const QColor Transfer(40, 220, 60);
inline const QColor Higher(255, 190, 0);
inline const QColor Lower(255, 190, 0);
inline const QColor Collect(255, 190, 0);
inline const QColor Shots(255, 110, 230);
inline const QColor Cash(40, 220, 60);
inline const QColor Exchange(40, 150, 255);
} // namespace ButtonColour

// A square backlit button in a chrome bezel, filling `rect`; `label` may hold a '\n'. Lit buttons glow.
void paintPushButton(QPainter& p, const QRectF& rect, const QString& label, const QColor& colour, bool lit);

// The small button that moves the bank into credit: an arrow up over a pound sign,
// its lamp lit or dark.
void paintTransferButton(QPainter& p, const QRectF& rect, bool lit);

// The nudge panel: a column of `NudgeLamps` lamps under a "NUDGES" heading; bit n-1 of `litLamps`
// lights lamp n (a count lights the lowest lamps, a selection a single one).
constexpr int NudgeLamps = 5;
void paintNudgePanel(QPainter& p, const QRectF& rect, unsigned litLamps);

// The "TRAIL HELD" sign; the cabinet glass carries it switched off, the lit one goes on top.
void paintTrailHeld(QPainter& p, const QRectF& rect, bool lit = true);

} // namespace tbapp::art
