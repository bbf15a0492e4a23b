// spin.cpp: START, the spin timers, and the stops with their re-draw rules.
#include "reels/spin.h"

#include "engine.h"
#include "reels/strip.h"

namespace tb {

namespace {

constexpr int spin_tick_ms = 30;

// The blur picture (1..4 for effect1..effect4) on each reel at frames 1..4 of
// the spin that starts with reel 1, 2 or 3; 0 where the timer leaves the reel
// alone. Frames 5..8 repeat 1..4.
constexpr std::array<std::array<std::array<int, 3>, 4>, 3> blur_table = {{
    {{{1, 2, 3}, {4, 1, 2}, {3, 4, 1}, {2, 3, 4}}},
    {{{0, 1, 2}, {0, 3, 4}, {0, 2, 3}, {0, 4, 1}}},
    {{{0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}}},
}};

enum SpeedMode { fast = 1, slow = 2, random_speed = 3 };

} // namespace

Spin::Spin(Engine& e)
    : reelspin1(e.scheduler, "reelspin1", spin_tick_ms), reelspin2(e.scheduler, "reelspin2", spin_tick_ms),
      reelspin3(e.scheduler, "reelspin3", spin_tick_ms), spinreel1(e.scheduler, "spinreel1", spin_tick_ms),
      spinreel2(e.scheduler, "spinreel2", spin_tick_ms), spinreel3(e.scheduler, "spinreel3", spin_tick_ms),
      e_(e) {
    for (int n = 1; n <= 3; ++n) {
        reelspin(n).on_tick([this, n] { reelspin_tick(n); });
        spinreel(n).on_tick([this, n] { spinreel_tick(n); });
    }
    e.on_mouse_down("Main", "start", [this] { play(); });
}

void Spin::play() {
    MainState& s = e_.main;
    MainForm& f = e_.main_form;
    // The transfer and New game light START even while a play is under way:
    // a press then would take a second stake for the one play, or clear the
    // win still being paid.
    if (reelspin1.enabled() || reelspin2.enabled() || reelspin3.enabled() ||
        e_.holds.start_spin_in.enabled() || e_.money.wintobank.enabled() || e_.attract.feature_under_way() ||
        e_.nudges.addnudges.enabled() || e_.nudges.nudgetimer.enabled() || e_.nudges.selecting())
        return;
    f.start.enabled = false;
    f.start.picture = "startpiclight";
    const int held = s.held(1) + s.held(2) + s.held(3);
    if (held != 2)
        s.pair_hold_count = 0;

    if (s.credits > Pence{} && s.spin_in_due) {
        e_.holds.begin_spin_in();
        return;
    }
    if (!money::can_stake(s.credits))
        return;
    s.bad_hold_made = false;
    s.dont_hold_call = DontHoldCall::off;
    e_.sounds.play("start");
    s.spin_in_due = false;
    e_.money.take_stake();
    paid_spin_ = true;
    reset_play();
    e_.holds.darken_hold_lamps();
    if (!e_.main_form.trailheld.visible) {
        if (s.held(1) || s.held(2) || s.held(3))
            e_.trail.clear_trail();
        else
            e_.trail.init_trail_timer.start();
    } else {
        e_.trail.finish_flash();
    }
    spin_reels();
}

void Spin::reset_play() {
    MainState& s = e_.main;
    MachineState& m = e_.m;
    if (!e_.main_form.trailheld.visible) {
        s.trail_position = 0;
        s.trailskill_position = 0;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        s.trail_value[i] = 0;
        if (!s.held(static_cast<int>(i) + 1))
            s.held_trail[i] = 0;
    }
    m.win_amount = Pence{};
    s.feature_busy = false;
    m.award_name = "";
    m.feature_mode = FeatureMode::hilo;
    s.holds_offered = false;
    m.winstreak_total = Pence{};
}

void Spin::spin_reels() {
    reelspin1.start();
}

void Spin::show_blur(int timer, int frame, bool unheld_only) {
    // Frame 0 comes only once, on the first spin of a run: it shows nothing.
    if (frame < 1 || frame > 8)
        return;
    const auto& row =
        blur_table[static_cast<std::size_t>(timer - 1)][static_cast<std::size_t>((frame - 1) % 4)];
    for (int n = 1; n <= 3; ++n) {
        const int blur = row[static_cast<std::size_t>(n - 1)];
        if (blur == 0 || (unheld_only && e_.main.held(n)))
            continue;
        e_.main_form.reel(n).picture = blur_pictures[static_cast<std::size_t>(blur - 1)];
    }
}

void Spin::reelspin_tick(int n) {
    MainState& s = e_.main;
    if (n == 1 && s.held(1)) {
        reelspin1.stop();
        s.spin_frame = 1;
        stop_reel1();
        return;
    }
    if (n == 3 && s.held(3))
        return;
    show_blur(n, s.spin_frame, true);
    // The base spin is short in fast and random mode, long in slow mode and
    // with any unknown mode.
    if (s.spin_frame == 4 && (e_.m.reelspin_mode == fast || e_.m.reelspin_mode == random_speed))
        s.spin_frame = 8;
    if (s.spin_frame != 8) {
        ++s.spin_frame;
        return;
    }
    reelspin(n).stop();
    e_.sounds.play("reelstop");
    s.spin_frame = 1;
    if (!s.spin_in_due) {
        n == 1 ? stop_reel1() : n == 2 ? stop_reel2() : stop_reel3();
        return;
    }
    // A LET 'EM SPIN spin-in ends here; the DONT HOLD ANY one turns every reel first.
    if (n == 3 || s.dont_hold_call == DontHoldCall::off)
        s.spin_in_due = false;
    e_.holds.show_spun_in(n);
}

void Spin::spinreel_tick(int n) {
    MainState& s = e_.main;
    if (n == 1 && s.held(1)) {
        ++s.spin_frame;
        return;
    }
    if (s.spin_frame >= 9) {
        spinreel(n).stop();
        e_.sounds.play("reelstop");
        s.spin_frame = 1;
        e_.reel_features.reel_stopped(n);
        return;
    }
    show_blur(n, s.spin_frame, n != 1);
    if (s.spin_frame == 4) {
        const Integer mode = e_.m.reelspin_mode;
        if (mode == fast || (mode == random_speed && e_.random.draw(3) == 3))
            s.spin_frame = 8;
    }
    ++s.spin_frame;
}

void Spin::draw_stop(int n) {
    if (e_.main.held(n))
        return;
    e_.main.trail_value[static_cast<std::size_t>(n - 1)] = 0;
    e_.reels.stop_reel_on(n, e_.random.draw(stops_per_reel));
}

void Spin::stop_reel1() {
    MainState& s = e_.main;
    const MachineState& m = e_.m;
    // A spinning reel 1 never completes a pair held on reels 2 and 3.
    do
        draw_stop(1);
    while (!s.held(1) && s.held(2) && s.held(3) && m.line_symbol2 == m.line_symbol3 &&
           m.line_symbol1 == m.line_symbol2);
    if (!s.held(2))
        reelspin2.start();
    else if (!s.held(3))
        reelspin3.start();
    else
        e_.pay_table.reels_stopped();
}

void Spin::stop_reel2() {
    // Reel 2 has no re-draw rule: it may complete a pair held on reels 1 and 3.
    draw_stop(2);
    if (!e_.main.held(3))
        reelspin3.start();
    else
        e_.pay_table.reels_stopped();
}

void Spin::stop_reel3() {
    MainState& s = e_.main;
    const MachineState& m = e_.m;
    for (;;) {
        draw_stop(3);
        const bool completes_line = m.line_symbol1 == m.line_symbol2 && m.line_symbol3 == m.line_symbol1;
        const bool rule_a = completes_line && s.pair_hold_count != 3 && !s.held(3);
        const bool rule_b = completes_line && !s.held(1) && !s.held(2) && !s.held(3);
        if (!rule_a && !rule_b)
            break;
    }
    e_.pay_table.reels_stopped();
}

} // namespace tb
