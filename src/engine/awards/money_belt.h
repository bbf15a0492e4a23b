// money_belt.h: Money Belt and Super Money Belt: a belt of cash values
// scrolls across the display; stopped, it creeps on to a gap and the three
// values then at the left are won.
#pragma once

#include "core/state.h"
#include "runtime/scheduler.h"

#include <optional>
#include <string>

namespace tb {

class Engine;

// Belt n (1..5) of Money Belt, or of Super Money Belt when `super`: nine
// blanks and a value, then 26 times five blanks and a value (247 characters).
const std::string& belt(bool super, int n);
// A belt value "d.dd" in pence, read with a point whatever the player's
// regional settings; nothing when the text is not such a value.
std::optional<int> belt_value_pence(const std::string& text);

class MoneyBelt {
  public:
    explicit MoneyBelt(Engine& e);

    Timer moneybelttimer;

    // 0 intro, 1 scrolling, 2 stopping, 3 aligning, 4 paying.
    int belt_state = 0;
    int belt_step = 0;
    std::string belt_text;
    std::string belt_window;

  private:
    void tick();
    void intro();
    void scroll();
    void align();
    void pay();
    void stop();
    Engine& e_;
};

} // namespace tb
