// board.h: the feature board's pictures: its glass, the jackpot square, the
// die and its spin, the question panel and the extra life.
#pragma once

#include <QPainter>
#include <QSize>

namespace tbapp::art {

constexpr QSize BoardBackSize(800, 581);
constexpr QSize JackpotSquareSize(385, 57);
constexpr QSize DieSize(97, 97);
constexpr QSize QuestionPanelSize(127, 175);
constexpr QSize ExtraLifeSize(127, 44);
constexpr int DieSpinPhases = 4;

void paintBoardBack(QPainter& p);
void paintJackpotSquare(QPainter& p, bool lit);
// A die at rest showing `face` (1..6).
void paintDie(QPainter& p, int face);
// The die tumbling, phase 1..4.
void paintSpinningDie(QPainter& p, int phase);
void paintQuestionPanel(QPainter& p, bool lit);
void paintExtraLife(QPainter& p);

} // namespace tbapp::art
