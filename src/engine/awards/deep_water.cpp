// deep_water.cpp: Deep Water, Thin Ice and the extra life.
#include "awards/deep_water.h"

#include "engine.h"

#include <array>

namespace tb {

namespace {

enum Outcome { game_over = 1, boost = 2, thin_ice = 3, life_jacket = 4, evaporated = 5 };

constexpr std::array<const char*, 5> outcome_texts = {
    "        * GAME OVER *",  "          * BOOST *",    "         * THIN ICE *",
    "       * LIFE JACKET *", "        * EVAPORATED *",
};
constexpr Single no_life_jacket_from = 85;
constexpr int pause_ticks = 10;
constexpr int saved_game_over = 1;
constexpr int saved_extra_life = 25;
constexpr int saved_carry_on = 50;

} // namespace

DeepWater::DeepWater(Engine& e)
    : shock_timer(e.scheduler, "shock_timer", 70), shock_trueskill(e.scheduler, "shock_trueskill", 500),
      start_boost(e.scheduler, "start_boost", 50), start_thin_ice(e.scheduler, "start_thin_ice", 50),
      yesorno(e.scheduler, "yesorno", 200), savedbyextra(e.scheduler, "savedbyextra", 50), e_(e) {
    shock_timer.on_tick([this] { random_tick(); });
    shock_trueskill.on_tick([this] { fixed_tick(); });
    start_boost.on_tick([this] { boost_tick(); });
    start_thin_ice.on_tick([this] { thin_ice_tick(); });
    yesorno.on_tick([this] { yesorno_tick(); });
    savedbyextra.on_tick([this] { saved_tick(); });
    e.award_hooks.provide("shock_timer", [this] { shock_timer.start(); });
    e.award_hooks.provide("shock_trueskill", [this] { shock_trueskill.start(); });
    e.award_hooks.provide_stop("electricshock", [this] { stop(); });
    e.award_hooks.provide_stop("continue", [this] { thin_ice_stop(); });
    // A fresh board: the panel's intro runs in full and any outcome may come
    // first; the YES/NO selector starts at its own pace, which each of its
    // ticks then sets for the next, on into a later Thin Ice of the visit.
    e.award_hooks.provide_load([this] {
        e_.feature.award_pick = 0;
        last_shock_outcome = 0;
        yesorno.set_interval(200);
    });
    e.award_hooks.provide_unload([this] {
        for (Timer* t :
             {&shock_timer, &shock_trueskill, &start_boost, &start_thin_ice, &yesorno, &savedbyextra})
            t->stop();
    });
}

bool DeepWater::extra_life_held() const {
    return e_.feature_form.el->visible;
}

void DeepWater::show_outcome(int outcome) {
    e_.feature_form.qpanel->picture = "qpanel" + std::to_string(outcome);
    e_.board.show(outcome_texts[static_cast<std::size_t>(outcome - 1)]);
}

void DeepWater::random_tick() {
    // While the selector turns, STOP is the player's one way on.
    e_.feature_form.stopfeature->enabled = true;
    e_.feature_form.qpanel->picture = "qpaneldark";
    int o = 0;
    do
        o = e_.random.draw(5);
    while (o == last_shock_outcome);
    if (o == life_jacket && (e_.m.payout_percent >= no_life_jacket_from || extra_life_held()))
        o = thin_ice;
    show_outcome(o);
    e_.feature.award_pick = static_cast<int>(o);
    last_shock_outcome = static_cast<int>(o);
    e_.sounds.play("ping");
}

void DeepWater::fixed_tick() {
    // While the selector turns, STOP is the player's one way on.
    e_.feature_form.stopfeature->enabled = true;
    e_.feature_form.qpanel->picture = "qpaneldark";
    int& pick = e_.feature.award_pick;
    pick = static_cast<int>(pick >= 1 && pick < 5 ? pick + 1 : 1);
    if (pick == life_jacket && extra_life_held())
        pick = evaporated;
    show_outcome(pick);
    e_.sounds.play("ping");
}

void DeepWater::start_saving() {
    // The saving sequence counts from its first step whatever an earlier award left.
    e_.feature.award_step = saved_game_over;
    // The sequence darkens START on its first tick; a die thrown before then
    // would start another award that takes the step counter over.
    e_.feature_form.startbutton->enabled = false;
    savedbyextra.start();
}

void DeepWater::lose_or_save(bool show_game_over) {
    if (extra_life_held()) {
        start_saving();
        return;
    }
    e_.sounds.play("gameover");
    if (show_game_over)
        e_.board.show("         GAME OVER");
    e_.money.set_win(Pence{});
    e_.board_controls.start_exit();
}

void DeepWater::stop() {
    FeatureForm& f = e_.feature_form;
    MachineState& m = e_.m;
    m.award_name = "";
    f.startbutton->enabled = true;
    shock_timer.stop();
    shock_trueskill.stop();
    switch (e_.feature.award_pick) {
    case game_over:
        lose_or_save(true);
        break;
    case boost:
        e_.sounds.play("boost");
        f.stopfeature->enabled = false;
        // The free throw is the boost's own: a start press before its first
        // tick would throw a second die alongside it.
        f.startbutton->enabled = false;
        start_boost.start();
        break;
    case thin_ice:
        e_.sounds.tune(TuneCommand::stop);
        e_.sounds.play("thinice");
        f.startbutton->enabled = false;
        // Stop waits for the YES/NO selector: a press during the pause
        // would settle the ice before it is shown.
        f.stopfeature->enabled = false;
        m.award_name = "continue";
        e_.board.show("      * MISS THE ICE *");
        start_thin_ice.start();
        break;
    case life_jacket:
        m.award_name = "nothing";
        e_.sounds.play("ext_life");
        e_.stoppers.pause_to_next_second([this] {
            e_.feature_form.el->visible = true;
            e_.feature_form.stopfeature->enabled = false;
        });
        break;
    case evaporated:
        lose_or_save(false);
        break;
    default:
        break;
    }
}

void DeepWater::boost_tick() {
    e_.feature_form.startbutton->enabled = false;
    if (++pause_step != pause_ticks)
        return;
    pause_step = 0;
    start_boost.stop();
    e_.dice.start_board_roll();
}

void DeepWater::thin_ice_tick() {
    if (++pause_step != pause_ticks)
        return;
    pause_step = 0;
    e_.sounds.play("repeat");
    yesorno.start();
    e_.feature_form.stopfeature->enabled = true;
    start_thin_ice.stop();
}

void DeepWater::yesorno_tick() {
    int& choice = e_.feature.continue_choice;
    yesorno.set_interval(e_.m.lucky_board ? 500 : 100);
    e_.board.show(choice == 1 ? "  YES     CONTINUE" : "          CONTINUE      NO");
    choice = static_cast<int>(choice == 1 ? 2 : 1);
}

void DeepWater::thin_ice_stop() {
    FeatureForm& f = e_.feature_form;
    MachineState& m = e_.m;
    yesorno.stop();
    f.stopfeature->enabled = false;
    // The selector has already moved on: 2 means YES is on the display.
    if (e_.feature.continue_choice == 2) {
        f.startbutton->enabled = true;
        m.award_name = "";
        e_.sounds.play("yeah");
        e_.board.show("         GOOD SHOT");
        e_.sounds.tune(TuneCommand::play_from_start);
        return;
    }
    if (extra_life_held()) {
        start_saving();
        return;
    }
    f.startbutton->enabled = false;
    e_.sounds.play("gameover");
    e_.board.show("       *** LOSER ***");
    e_.money.set_win(Pence{});
    e_.board_controls.start_exit();
}

void DeepWater::saved_tick() {
    FeatureForm& f = e_.feature_form;
    int& step = e_.feature.award_step;
    if (step == saved_game_over) {
        e_.sounds.play("gameover");
        e_.board.show("       * GAME OVER *");
        f.stopfeature->enabled = false;
        f.startbutton->enabled = false;
    } else if (step == saved_extra_life) {
        e_.sounds.play("lucky2");
        e_.board.show("      !! EXTRA LIFE !!");
    } else if (step >= saved_carry_on) {
        e_.board.show("   PRESS START TO CONTINUE");
        if (e_.m.award_name == "continue")
            e_.sounds.tune(TuneCommand::play_from_start);
        f.el->visible = false;
        f.startbutton->enabled = true;
        f.stopfeature->enabled = false;
        step = 1;
        savedbyextra.stop();
        return;
    }
    ++step;
}

} // namespace tb
