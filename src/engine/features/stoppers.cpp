// stoppers.cpp: the bonus game and its six features.
#include "features/stoppers.h"

#include "engine.h"

namespace tb {

Stoppers::Stoppers(Engine& e)
    : start_bonus(e.scheduler, "start_bonus", 100), bonus_timer(e.scheduler, "bonus_timer", 120),
      selector(e.scheduler, "selector", 500), trailskill(e.scheduler, "trailskill", 40),
      trailclimb(e.scheduler, "trailclimb", 150), bonusnumbers(e.scheduler, "bonusnumbers", 200), e_(e) {
    e.on_mouse_down("Main", "stopper", [this] { stopper_mouse_down(); });
}

void Stoppers::enter_bonus() {}

void Stoppers::stopper_mouse_down() {
    // While the repeat chance alternates, STOP only settles it.
    if (e_.repeat_chance.stop_pressed())
        return;
    e_.reel_features.stop_pressed();
    e_.lets_spin.stop_pressed();
    if (!trailclimb.enabled())
        e_.main_form.stopper.enabled = false;
}

void Stoppers::pause_to_next_second() {}

} // namespace tb
