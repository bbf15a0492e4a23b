// shots.cpp: the shots award.
#include "awards/shots.h"

#include "core/concat.h"
#include "core/money.h"
#include "engine.h"

#include <algorithm>

namespace tb {

namespace {
// The intro flashes GET READY from step 10 and starts the shots at step 20.
constexpr int intro_flash_from = 10;
constexpr int intro_start = 20;
// The ladder has ten lamps, numbered 1..10 and reached through ladder[i - 1].
constexpr int lamps = 10;
// A last-shot win on this rung goes to the board jackpot instead of the ordinary exit.
constexpr int jackpot_rung = 9;
} // namespace

Shots::Shots(Engine& e)
    : start_takeshots(e.scheduler, "start_takeshots", 150), shots_timer(e.scheduler, "shots_timer", 60),
      e_(e) {
    start_takeshots.on_tick([this] { intro_tick(); });
    shots_timer.on_tick([this] { flash_tick(); });
    e.award_hooks.provide("start_takeshots", [this] { take(); });
    e.award_hooks.provide_stop("shots", [this] { stop(); });
    // With phase 0 the first flash tick touches no lamp and only moves to phase 1.
    e.award_hooks.provide_load([this] { shots_flash_phase = 0; });
    e.award_hooks.provide_unload([this] {
        start_takeshots.stop();
        shots_timer.stop();
    });
}

void Shots::take() {
    // The intro counts from the start whatever an earlier award left.
    e_.feature.award_step = 0;
    e_.feature.shot_state = ShotState::none;
    start_takeshots.start();
}

void Shots::intro_tick() {
    FeatureState& s = e_.feature;
    int& step = s.award_step;
    if (step == intro_start) {
        e_.money.set_win(Pence{});
        e_.board.reset_ladder_lamps();
        step = 0;
        e_.board.show(concat({"      YOU HAVE ", std::to_string(s.shots_left), " SHOTS"}));
        e_.feature_form.stopfeature->enabled = true;
        start_takeshots.stop();
        shots_timer.start();
        // Fixed here for the whole award, so draw_shot_prize's reach does not shrink as shots are
        // spent.
        shots_awarded = s.shots_left;
        e_.sounds.tune(TuneCommand::stop);
        e_.sounds.play("fastcash");
        return;
    }
    if (step >= intro_flash_from && step < intro_start) {
        if (step % 2 == 0) {
            e_.board.show("       * GET READY *");
        } else {
            e_.board.show(" ");
            // Odd steps also put the ladder lamps out.
            e_.board.reset_ladder_lamps();
        }
    }
    ++step;
}

void Shots::flash_tick() {
    FeatureForm& f = e_.feature_form;
    if (shots_flash_phase == 1 || shots_flash_phase == 2) {
        for (int i = 1; i <= lamps; ++i) {
            Control& lamp = *f.ladder[static_cast<std::size_t>(i - 1)];
            if (lamp.enabled)
                e_.board.set_ladder_lamp(lamp, (i % 2 == 1) == (shots_flash_phase == 1));
        }
    }
    shots_flash_phase = static_cast<int>(shots_flash_phase == 1 ? 2 : 1);
}

void Shots::draw_shot_prize() {
    FeatureForm& f = e_.feature_form;
    int& pick = e_.feature.award_pick;
    // Three shots reach lamps 1 to 4; the clamp keeps the reach within the ten lamps.
    const int reach = std::clamp(shots_awarded + 1, 1, lamps);
    const auto open = [&](int i) { return f.ladder[static_cast<std::size_t>(i - 1)]->enabled; };
    bool any = false;
    for (int i = 1; i <= reach; ++i)
        any = any || open(i);
    // With no open lamp in reach nothing is drawn, so award_pick and the win keep their old
    // values; this check also keeps the loop below from running forever.
    if (!any)
        return;
    // Draws are repeated until an open lamp comes up.
    do
        pick = static_cast<int>(e_.random.draw(reach));
    while (!open(pick));
    const auto i = static_cast<std::size_t>(pick - 1);
    e_.board.set_ladder_lamp(*f.ladder[i], true);
    // rung_pence is indexed from 0, so lamp pick pays rung_pence[pick - 1].
    e_.money.set_win(Pence{rung_pence[i]});
}

void Shots::retire_shot_lamp() {
    const int pick = e_.feature.award_pick;
    if (pick >= 1 && pick <= lamps)
        e_.feature_form.ladder[static_cast<std::size_t>(pick - 1)]->enabled = false;
}

void Shots::stop() {
    FeatureForm& f = e_.feature_form;
    FeatureState& s = e_.feature;
    MachineState& m = e_.m;
    // The first press stops the ladder and spends a shot on a prize; a second press while a prize
    // is offered gives it up and restarts the flashing.
    if (s.shot_state != ShotState::stop) {
        s.shot_state = ShotState::stop;
        shots_timer.stop();
        f.featurecollect->enabled = true;
        --s.shots_left;
        e_.board.reset_board_squares();
        e_.board.reset_ladder_lamps();
        draw_shot_prize();
        e_.board.show(concat({"  TAKE ", e_.display.money(m.win_amount), " OR TRY AGAIN"}));
        e_.sounds.play("boing");
    } else {
        // Trying again gives up the prize on offer.
        s.shot_state = ShotState::start;
        e_.board.reset_ladder_lamps();
        e_.board.show(concat({"   YOU HAVE ", std::to_string(s.shots_left), " SHOTS LEFT"}));
        f.featurecollect->enabled = false;
        retire_shot_lamp();
        e_.sounds.play("fastcash");
        shots_timer.start();
    }
    // Shots are counted after the press, so with one shot left the press draws a prize and the
    // award ends on it with no chance to try again.
    if (s.shots_left > 0) {
        f.stopfeature->enabled = true;
    } else if (rung_of(m.win_amount) == jackpot_rung) {
        e_.board_controls.board_jackpot();
    } else {
        s.shot_state = ShotState::none;
        f.stopfeature->enabled = false;
        e_.board.show(concat({"     YOU HAVE WON ", e_.display.money(m.win_amount)}));
        e_.board_controls.start_exit();
    }
}

} // namespace tb
