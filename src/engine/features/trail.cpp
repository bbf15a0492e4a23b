// trail.cpp: the number trail.
#include "features/trail.h"

#include "engine.h"

#include <algorithm>

namespace tb {

namespace {

constexpr int lamp_count = 9;
constexpr int bonus_lamp = 4;
constexpr int start_lamp = 9;

// A lit lamp is yellow on red, a dark one black on dark red. Routines read
// the lamp's ground, never a copy of it.
constexpr Rgb lit_back{255, 0, 0};
constexpr Rgb lit_fore{255, 255, 0};
constexpr Rgb dark_back{192, 0, 0};
constexpr Rgb dark_fore{0, 0, 0};

constexpr int flash_ticks = 10;

} // namespace

Trail::Trail(Engine& e)
    : numbers2(e.scheduler, "numbers2", 100), trail_flash(e.scheduler, "trail_flash", 75),
      init_trail_timer(e.scheduler, "init_trail_timer", 25), e_(e) {
    numbers2.on_tick([this] { numbers2_tick(); });
    trail_flash.on_tick([this] { trail_flash_tick(); });
    init_trail_timer.on_tick([this] { init_trail_tick(); });
}

bool Trail::lamp_lit(int lamp) const {
    if (lamp < 1 || lamp > lamp_count)
        return false;
    return e_.main_form.number[static_cast<std::size_t>(lamp - 1)]->back == lit_back;
}

void Trail::set_lamp(int lamp, bool lit) {
    if (lamp < 1 || lamp > lamp_count)
        return;
    Control& c = *e_.main_form.number[static_cast<std::size_t>(lamp - 1)];
    c.back = lit ? lit_back : dark_back;
    c.fore = lit ? lit_fore : dark_fore;
}

void Trail::set_lamps_up_to(int last, bool lit) {
    for (int lamp = 1; lamp <= std::min(last, lamp_count); ++lamp)
        set_lamp(lamp, lit);
}

void Trail::clear_trail() {
    set_lamps_up_to(lamp_count, false);
}

void Trail::light_trail() {
    set_lamps_up_to(lamp_count, true);
}

void Trail::advance_trail() {
    const MainState& s = e_.main;
    const bool moves = (s.trail_position >= 1 && s.held_trail[0] > 0) || s.held_trail[1] > 0 ||
                       s.held_trail[2] > 0 || s.trail_value[0] > 0 || s.trail_value[1] > 0 ||
                       s.trail_value[2] > 0;
    if (moves)
        numbers2.start();
    else
        e_.pay_table.end_of_game();
}

void Trail::numbers2_tick() {
    const int position = e_.main.trail_position;
    e_.sounds.play("trail");
    int lamp = 1;
    while (lamp <= lamp_count && lamp_lit(lamp))
        ++lamp;
    // The lamps already stand where the trail is (a trail stopped before it
    // moved, or one with every lamp lit): nothing climbs past it.
    if (lamp > lamp_count || lamp > position) {
        numbers2.stop();
        e_.pay_table.end_of_game();
        return;
    }
    set_lamp(lamp, true);
    if (lamp == start_lamp) {
        reach_start();
    } else if (lamp == bonus_lamp) {
        if (position == bonus_lamp) {
            numbers2.stop();
            e_.stoppers.enter_bonus();
        }
    } else if (position == lamp) {
        numbers2.stop();
        e_.pay_table.end_of_game();
    }
}

void Trail::reach_start() {
    numbers2.stop();
    trail_flash.stop();
    e_.main.trail_flash_tick = 0;
    e_.main_form.trailheld.visible = false;
    e_.money.set_win(pounds(1));
    ++full_trails_;
    e_.feature_start.start();
}

void Trail::hold_trail() {
    const MainState& s = e_.main;
    const int p = s.trail_position;
    if (e_.m.win_amount != Pence{} || s.credits <= money::price_of_play || e_.m.nudges != 0 || p < 1 || p > 9)
        return;
    // Short trails are held more often than long ones.
    const int a = e_.random.draw(8);
    bool held = false;
    if (p <= 4)
        held = a <= 3;
    else if (p <= 6)
        held = a == 4 || a == 5;
    else
        held = a == 3;
    Control& sign = e_.main_form.trailheld;
    if (held) {
        sign.visible = true;
        e_.sounds.play("trailhld");
        trail_flash.start();
    } else {
        sign.visible = false;
    }
}

void Trail::trail_flash_tick() {
    MainState& s = e_.main;
    Control& sign = e_.main_form.trailheld;
    // The blinking only ever shows the sign; hidden, it means the hold was
    // called off (nudges on offer, a bonus): the trail stays lit, unheld.
    if (!sign.visible || s.trail_flash_tick >= flash_ticks) {
        const bool still_held = sign.visible;
        finish_flash();
        sign.visible = still_held;
        return;
    }
    if (lamp_lit(1)) {
        set_lamps_up_to(s.trail_position, false);
    } else {
        sign.visible = true;
        set_lamps_up_to(s.trail_position, true);
    }
    ++s.trail_flash_tick;
}

void Trail::finish_flash() {
    if (!trail_flash.enabled())
        return;
    set_lamps_up_to(e_.main.trail_position, true);
    trail_flash.stop();
    e_.main.trail_flash_tick = 0;
}

void Trail::init_trail_tick() {
    set_lamp(10 - trail_clear_step_, false);
    if (trail_clear_step_ >= 9) {
        init_trail_timer.stop();
        trail_clear_step_ = 1;
    } else {
        ++trail_clear_step_;
    }
}

} // namespace tb
