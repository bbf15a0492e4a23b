// feature_start.h: a line win of 1.00 or more, or a trail reaching START,
// hands over to the feature board after the main window's light show.
#pragma once

#include "runtime/scheduler.h"

namespace tb {

class Engine;

class FeatureStart {
  public:
    explicit FeatureStart(Engine& e);

    // Starts the light show for the win now in win_amount.
    void start();

    Timer feature_start;

  private:
    void tick();
    void show_step(int step);
    void hand_over();
    Engine& e_;
};

} // namespace tb
