// art_kit.h: the painting tools every picture shares: metals, gloss, glows, lamps and outlined lettering.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace tbapp::art {

// The lettering face: a heavy sans, falling back to whatever sans the system has.
QFont letteringFont(bool condensed = false);

// `text` as a path whose capitals are `capHeight` tall, centred on `centre`; squeezed sideways (never
// stretched) so it is at most `maxWidth` wide. `spacing` is the letter spacing in percent.
QPainterPath lettering(const QString& text, QPointF centre, qreal capHeight, qreal maxWidth = 1e9,
                       bool condensed = false, qreal spacing = 100);

QLinearGradient chromeGradient(QPointF from, QPointF to);
QLinearGradient goldGradient(QPointF from, QPointF to);

// Fills `shape` then rings it with `outline` (drawn outside-in: the outline stays visible at any size).
void fillOutlined(QPainter& p, const QPainterPath& shape, const QBrush& fill, const QColor& outline,
                  qreal outlineWidth);

// Lettering as on the cabinet glass: dark outer edge, a coloured rim, then the face.
void paintSignWriting(QPainter& p, const QPainterPath& text, const QBrush& face, const QColor& rim,
                      const QColor& edge, qreal rimWidth);

// The shine across the upper part of a glossy shape.
void gloss(QPainter& p, const QPainterPath& shape, qreal strength = 0.55);

// A soft round halo of light.
void glow(QPainter& p, QPointF centre, qreal radius, const QColor& colour);

// A polished metal ring around a rounded rectangle; `outer` is its outside edge.
void chromeFrame(QPainter& p, const QRectF& outer, qreal thickness, qreal radius);

QPainterPath starPath(QPointF centre, qreal outerRadius, qreal innerRadius, int points, qreal turn = 0);

// Four-pointed glints for sparkly lettering.
void sparkle(QPainter& p, QPointF centre, qreal size, qreal alpha = 1.0);

// A screw head in a chrome trim.
void screw(QPainter& p, QPointF centre, qreal radius);

// A backlit plastic lamp panel with a label (one or two lines split by '\n'), lit or switched off.
void paintLamp(QPainter& p, const QRectF& rect, const QString& label, const QColor& colour, bool lit,
               const QColor& ink = QColor(30, 10, 0), qreal radius = 5);

// A dimmed, greyed version of a lamp colour: the same plastic with the bulb off.
QColor unlit(const QColor& colour);

} // namespace tbapp::art
