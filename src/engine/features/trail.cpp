// trail.cpp: the number trail.
#include "features/trail.h"

#include "engine.h"

namespace tb {

Trail::Trail(Engine& e)
    : numbers2(e.scheduler, "numbers2", 100), trail_flash(e.scheduler, "trail_flash", 75),
      init_trail_timer(e.scheduler, "init_trail_timer", 25), e_(e) {}

void Trail::advance_trail() {
    e_.pay_table.end_of_game();
}

void Trail::hold_trail() {}

void Trail::clear_trail() {}

void Trail::light_trail() {}

bool Trail::lamp_lit(int) const {
    return false;
}

void Trail::set_lamp(int, bool) {}

} // namespace tb
