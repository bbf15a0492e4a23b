// deep_water.h: the question panel's five Deep Water outcomes.
#pragma once

#include <QPainter>
#include <QSize>

namespace tbapp::art {

// The question panel's size: the outcomes replace its picture in place.
constexpr QSize OutcomePanelSize(127, 175);
constexpr int DeepWaterOutcomes = 5;

// Outcome 1 Game Over, 2 Boost, 3 Thin Ice, 4 Life Jacket, 5 Evaporated.
void paintDeepWaterOutcome(QPainter& p, int outcome);

} // namespace tbapp::art
