// stoppers.cpp: the bonus game and its six features.
#include "features/stoppers.h"

#include "engine.h"

#include <algorithm>
#include <utility>

namespace tb {

namespace {

// These are trail lamp numbers. The trail runs from 1 to 9, lamp 4 is BONUS and lamp 9 is START.
constexpr int bonus_lamp = 4;
constexpr int start_lamp = 9;

// Each slow_trailskill adds 30 ms to the starting 40: 70, 100 and so on up to 400 after 12 slows.
// Another slow would make 430, so it is refused.
constexpr Millis trailskill_ms = 40;
constexpr Millis trailskill_slower_ms = 30;
// CANCEL slows the runner down to this and no further.
constexpr Millis trailskill_slowest_ms = 400;

// The selector settles itself after ten draws if STOP has not ended it first.
constexpr int selector_draws = 10;

// The texts are indexed by Feature minus one, and bonus_timer_tick indexes them with draw(6) minus
// one.
const std::array<const char*, 6> feature_texts = {
    "     * TRAIL SKILL *", "       * SELECTOR *",    "     * TRAIL CLIMBER *",
    "        * RESPIN *",   "     * BONUS NUMBERS *", "        * NUDGES *",
};
const char* const bonus_text = "     *  B O N U S  *";

enum Feature { trail_skill = 1, selector_feature, trail_climber, respin, bonus_numbers, nudges_feature };

// The Trail Climber's stages: the pair of lamps it flashes; the second is the one tested.
struct ClimbStage {
    int first, second;
    int failed_position; // where the trail stands when the stop misses
};
// Stage 5 flashes START alone. A miss at stage 3 leaves the trail on 4, which is BONUS, and
// settle_trailclimb turns that into a new bonus game.
constexpr std::array<ClimbStage, 5> climb_stages = {{
    {1, 2, 0},
    {3, 4, 2},
    {5, 6, 4},
    {7, 8, 6},
    {9, 9, 8},
}};

// The step is clamped to 1..5, so a step of 0 reads stage 1 and a step of 7 reads stage 5.
std::size_t climb_index(int climb_step) {
    return static_cast<std::size_t>(std::clamp(static_cast<int>(climb_step), 1, 5) - 1);
}

} // namespace

Stoppers::Stoppers(Engine& e)
    : start_bonus(e.scheduler, "start_bonus", 100), bonus_timer(e.scheduler, "bonus_timer", 120),
      selector(e.scheduler, "selector", 500), trailskill(e.scheduler, "trailskill", trailskill_ms),
      trailclimb(e.scheduler, "trailclimb", 150), bonusnumbers(e.scheduler, "bonusnumbers", 200), e_(e) {
    start_bonus.on_tick([this] { start_bonus_tick(); });
    bonus_timer.on_tick([this] { bonus_timer_tick(); });
    selector.on_tick([this] { selector_tick(); });
    trailskill.on_tick([this] { trailskill_tick(); });
    trailclimb.on_tick([this] { trailclimb_tick(); });
    bonusnumbers.on_tick([this] { bonusnumbers_tick(); });
    e.on_mouse_down("Main", "stopper", [this] { stopper_mouse_down(); });
}

bool Stoppers::busy() const {
    return start_bonus.enabled() || bonus_timer.enabled() || selector.enabled() || trailskill.enabled() ||
           trailclimb.enabled() || bonusnumbers.enabled();
}

// The bonus game is entered only with no win and the trail on BONUS. The trail skill speed is
// reset here, so slowdowns from an earlier game do not carry over.
void Stoppers::enter_bonus() {
    if (e_.m.win_amount != Pence{} || e_.main.trail_position != bonus_lamp)
        return;
    MainForm& f = e_.main_form;
    f.start.enabled = false;
    e_.sounds.play("bonus");
    f.trailheld.visible = false;
    e_.trail.set_lamps_up_to(bonus_lamp, true);
    ++bonus_games_;
    start_bonus.start();
    trailskill.set_interval(trailskill_ms);
}

// bonus_feature_ is set to 1 on every tick, so a STOP that comes before bonus_timer's first pick
// starts TRAIL SKILL. Odd steps blank the display and even steps show BONUS; step 9 lights STOP
// and starts the pick.
void Stoppers::start_bonus_tick() {
    e_.main_form.transfer.enabled = false;
    bonus_feature_ = 1;
    switch (start_bonus_step_) {
    case 1:
    case 3:
    case 5:
    case 7:
        e_.display.show("");
        break;
    case 2:
    case 4:
    case 6:
    case 8:
        e_.display.show(bonus_text);
        break;
    case 9:
        e_.main_form.stopper.enabled = true;
        bonus_timer.start();
        start_bonus.stop();
        start_bonus_step_ = 1;
        return;
    default:
        break;
    }
    ++start_bonus_step_;
}

// The draw is repeated until it differs from the last feature shown, so the text changes on every
// tick. last_bonus_feature_ is never reset, so the first pick of a game also differs from the
// previous game's last.
void Stoppers::bonus_timer_tick() {
    e_.sounds.play("pick");
    do
        bonus_feature_ = static_cast<int>(e_.random.draw(6));
    while (bonus_feature_ == last_bonus_feature_);
    e_.display.show(feature_texts[static_cast<std::size_t>(bonus_feature_ - 1)]);
    last_bonus_feature_ = bonus_feature_;
}

// The order matters. The bonus pick takes the press alone, and then the repeat chance does. Every
// other feature is told of the press, and each one acts only if it is running.
void Stoppers::stopper_mouse_down() {
    MainForm& f = e_.main_form;
    if (bonus_timer.enabled()) {
        e_.sounds.play("dong");
        bonus_timer.stop();
        f.stopper.enabled = false;
        start_feature(bonus_feature_);
        return;
    }
    // While the repeat chance alternates, STOP only settles it.
    if (e_.repeat_chance.stop_pressed())
        return;
    if (e_.nudges.selecting())
        e_.nudges.take_selection();
    e_.reel_features.stop_pressed();
    e_.lets_spin.stop_pressed();
    if (selector.enabled()) {
        f.stopper.enabled = false;
        selector.stop();
        const int p = e_.main.trail_position;
        settle_selector();
        // A selector landing on BONUS or START returns here, which skips the final darkening of
        // STOP.
        if (p == bonus_lamp || p == start_lamp)
            return;
    }
    if (trailskill.enabled())
        settle_trailskill();
    // False means a miss at stage 3 has entered the bonus game and relit STOP, so that STOP must
    // stay lit.
    if (trailclimb.enabled() && !settle_trailclimb())
        return;
    // While the climber runs, STOP stays lit for its next stage.
    if (!trailclimb.enabled())
        f.stopper.enabled = false;
}

void Stoppers::start_feature(int feature) {
    MainState& s = e_.main;
    Trail& trail = e_.trail;
    // The index is clamped so that played_ is never indexed outside 1..6; the switch below still
    // ignores such values.
    const auto index = static_cast<std::size_t>(std::clamp(feature, 1, 6) - 1);
    const char* text = feature_texts[index];
    ++played_[index];
    switch (feature) {
    case trail_skill:
        e_.display.show(text);
        s.trail_position = 0;
        trail.clear_trail();
        trail.trail_flash.stop();
        trail.numbers2.stop();
        trailskill.start();
        e_.main_form.stopper.enabled = true;
        break;
    case selector_feature:
        s.trail_position = 0;
        selector_tick_ = 0;
        e_.display.show(text);
        trail.clear_trail();
        selector.start();
        e_.main_form.stopper.enabled = true;
        break;
    case trail_climber:
        e_.display.show(text);
        s.trail_position = 0;
        trail.numbers2.stop();
        trail.trail_flash.stop();
        trail.clear_trail();
        trailclimb.start();
        e_.main_form.stopper.enabled = true;
        break;
    case respin:
        // A free spin from BONUS: no stake is taken or counted, and only the
        // numbers it lands on move the trail.
        e_.display.show(text);
        // The trail values are cleared so that only this spin's numbers count.
        s.trail_value = {};
        s.held_trail = {};
        e_.spin.spin_reels();
        break;
    case bonus_numbers:
        e_.display.show(text);
        choose_bonus_numbers();
        // The position moves by the whole count at once, and bonusnumbers_tick then lights the
        // lamps one at a time. For example, a count of 3 from BONUS makes the position 7.
        s.trail_position = static_cast<int>(s.trail_position + bonus_numbers_count_);
        bonusnumbers.start();
        break;
    case nudges_feature:
        e_.display.show(text);
        // The nudges are chosen and added only once the pause ends.
        pause_to_next_second([this] {
            choose_nudges();
            e_.nudges.addnudges.start();
        });
        break;
    default:
        break;
    }
}

void Stoppers::choose_bonus_numbers() {
    const Single p = e_.m.payout_percent;
    // draw(5) is made every time, even when a band below overrides it. At 80% its result stands;
    // at 60% it becomes 5; at 95% it is replaced by draw(4).
    bonus_numbers_count_ = static_cast<int>(e_.random.draw(5));
    if (p >= 1 && p <= 75)
        bonus_numbers_count_ = 5;
    else if (p >= 90.1f && p <= 1000)
        bonus_numbers_count_ = static_cast<int>(e_.random.draw(4));
}

void Stoppers::choose_nudges() {
    const Single p = e_.m.payout_percent;
    int& nudges = e_.m.nudges;
    // Between and beyond the bands a payout takes the nearest band (below 1
    // the most generous, above 1000 the meanest; between 69.9 and 70, or 84.9
    // and 85, whichever bound is nearer), so the feature always gives nudges.
    constexpr Single between_five_and_draw = 69.95f;
    constexpr Single between_draw_and_one = 84.95f;
    // At 69.9% this gives 5 nudges, at 75% it gives draw(5), and at 90% it gives 1.
    if (p < between_five_and_draw)
        nudges = 5;
    else if (p < between_draw_and_one)
        nudges = static_cast<int>(e_.random.draw(5));
    else
        nudges = 1;
}

void Stoppers::collect() {
    e_.main_form.transfer.enabled = true;
    relight_start();
    e_.display.show_bank_credits();
}

// A feature that ends in a collect lights START only for a credit that can
// play; with nothing left at all the machine goes on to attract mode.
void Stoppers::relight_start() {
    if (money::can_stake(e_.main.credits))
        e_.main_form.start.enabled = true;
    else if (money::empty_machine(e_.m, e_.main))
        e_.attract.watch();
}

// With pause_seconds at 1 and the clock at 12345 ms, the target is 13000, a wait of 655 ms. With
// pause_seconds at 0 the target is 12000, and the negative wait is clamped to none.
void Stoppers::pause_to_next_second(std::function<void()> then) {
    Scheduler& clock = e_.scheduler;
    const Millis now = clock.time_of_day();
    const Millis seconds = e_.main.pause_seconds > 0 ? 1 : 0;
    // The wait ends when the whole second changes; in the last second of a
    // day that is midnight, when the clock goes back to 0.
    const Millis target = (now / 1000 + seconds) * 1000;
    clock.freeze_until(clock.now() + std::max<Millis>(target - now, 0), std::move(then));
}

void Stoppers::slow_trailskill() {
    const Millis slower = trailskill.interval() + trailskill_slower_ms;
    if (slower <= trailskill_slowest_ms)
        trailskill.set_interval(slower);
}

// The previous lamps go dark, and a new lamp from 1 to 9 is drawn that differs from the old one.
// At 90% payout or more, START becomes 8, which may equal the previous lamp. After ten draws, lamp
// 4 lit without lamp 5 means the trail is exactly on BONUS.
void Stoppers::selector_tick() {
    MainState& s = e_.main;
    Trail& trail = e_.trail;
    selector_previous_ = s.trail_position;
    trail.set_lamps_up_to(selector_previous_, false);
    do
        s.trail_position = static_cast<int>(e_.random.draw(9));
    while (s.trail_position == selector_previous_);
    if (e_.m.payout_percent >= 90 && s.trail_position == start_lamp)
        s.trail_position = start_lamp - 1;
    trail.set_lamps_up_to(s.trail_position, true);
    e_.sounds.play("boing");
    if (++selector_tick_ < selector_draws)
        return;
    selector_tick_ = 0;
    selector.stop();
    e_.main_form.stopper.enabled = false;
    if (trail.lamp_lit(start_lamp))
        trail.reach_start();
    else if (trail.lamp_lit(bonus_lamp) && !trail.lamp_lit(bonus_lamp + 1))
        enter_bonus();
    else
        collect();
}

void Stoppers::settle_selector() {
    const int p = e_.main.trail_position;
    if (p == bonus_lamp)
        enter_bonus();
    else if (p == start_lamp)
        e_.trail.reach_start();
    else
        collect();
}

// The step cycles through 1..9; lamp 1 puts out lamp 9. The position is written on every tick, so
// settle_trailskill reads where the runner stood.
void Stoppers::trailskill_tick() {
    MainState& s = e_.main;
    e_.sounds.play("trail");
    if (s.trailskill_step < 1 || s.trailskill_step >= 10)
        s.trailskill_step = 1;
    s.trail_position = s.trailskill_position = s.trailskill_step;
    e_.trail.set_lamp(s.trailskill_step == 1 ? start_lamp : s.trailskill_step - 1, false);
    e_.trail.set_lamp(s.trailskill_step, true);
    ++s.trailskill_step;
}

// The trail is cleared and handed to numbers2. Credits are shown only when BONUS or START will not
// take the display.
void Stoppers::settle_trailskill() {
    e_.main_form.transfer.enabled = true;
    trailskill.stop();
    e_.trail.clear_trail();
    e_.trail.numbers2.start();
    // START lights only when the trail has settled and the play has ended,
    // so no new play can start while the lamps are still climbing.
    const int p = e_.main.trailskill_position;
    if (p != bonus_lamp && p != start_lamp)
        e_.display.show_bank_credits();
}

// The first lamp's state decides whether the pair lights or goes dark, so both lamps always flash
// together; STOP's face flashes with them.
void Stoppers::trailclimb_tick() {
    Trail& trail = e_.trail;
    const ClimbStage& stage = climb_stages[climb_index(e_.main.climb_step)];
    Control& stop = e_.main_form.stopper;
    if (!trail.lamp_lit(stage.first)) {
        e_.sounds.play("trail");
        stop.picture = "stoppiclight";
        trail.set_lamp(stage.first, true);
        trail.set_lamp(stage.second, true);
    } else {
        stop.picture = "stoppicdark";
        trail.set_lamp(stage.first, false);
        trail.set_lamp(stage.second, false);
    }
}

// A hit on stages 1 to 4 moves to the next stage, and a hit on stage 5 reaches START. A miss ends
// the climber. A miss at stage 2 leaves the trail on 2, relights START, shows credits and offers
// holds.
bool Stoppers::settle_trailclimb() {
    MainState& s = e_.main;
    const std::size_t index = climb_index(s.climb_step);
    const int step = static_cast<int>(index) + 1;
    const ClimbStage& stage = climb_stages[index];
    if (e_.trail.lamp_lit(stage.second)) {
        if (step < 5) {
            s.climb_step = static_cast<int>(step + 1);
            return true;
        }
        s.climb_step = 1;
        trailclimb.stop();
        s.trail_position = start_lamp;
        e_.trail.reach_start();
        return true;
    }
    s.climb_step = 1;
    trailclimb.stop();
    e_.main_form.transfer.enabled = true;
    if (step > 1)
        s.trail_position = stage.failed_position;
    if (step == 3) {
        enter_bonus();
        e_.main_form.stopper.enabled = true;
        return false;
    }
    relight_start();
    e_.display.show_bank_credits();
    if (step == 2 || step == 4)
        e_.holds.offer_holds();
    return true;
}

void Stoppers::bonusnumbers_tick() {
    Trail& trail = e_.trail;
    if (!trail.lamp_lit(start_lamp))
        e_.sounds.play("trail");
    // A count of 3 gives a last lamp of 7, so ticks light 5, 6 and 7 and then collect. A count of
    // 5 is capped at 9 and reaches START.
    const int last = std::min(bonus_lamp + bonus_numbers_count_, start_lamp);
    int lamp = bonus_lamp + 1;
    // The search stops at last even if that lamp is lit, so the tick that reaches it always
    // finishes.
    while (lamp < last && trail.lamp_lit(lamp))
        ++lamp;
    trail.set_lamp(lamp, true);
    if (lamp != last)
        return;
    bonusnumbers.stop();
    if (last == start_lamp) {
        trail.reach_start();
    } else {
        collect();
    }
}

} // namespace tb
