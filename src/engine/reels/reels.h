// reels.h: putting the three reels on their stops.
#pragma once

#include "core/state.h"

#include <string>

namespace tb {

class Engine;

class Reels {
  public:
    explicit Reels(Engine& e) : e_(e) {}

    // Reel n (1..3) to stop k (1..16): its stop, its window picture and its line symbol.
    void set_reel(int n, int k);
    // The same, also taking the stop's trail value, as the spin and the nudges do.
    void stop_reel_on(int n, int k);
    // Shows the spun-in window of the reel's line symbol; the stop stays as it was.
    void show_spun_in(int n);

    Integer& stop(int n);
    std::string& line_symbol(int n);

  private:
    Engine& e_;
};

} // namespace tb
