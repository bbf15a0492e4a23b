// nudges.cpp: nudge offers, selections, the adding animation and nudging.
#include "features/nudges.h"

#include "engine.h"
#include "reels/strip.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace tb {

namespace {

constexpr std::array<const char*, 5> counter_pictures = {"nudge1", "nudge12", "nudge123", "nudge1234",
                                                         "nudge12345"};
constexpr std::array<const char*, 5> lamp_pictures = {"nudge1", "nudge2", "nudge3", "nudge4", "nudge5"};

enum Mode { plain = 1, random_lamp = 2, skill = 3 };

constexpr int bonus_lamp = 4;
constexpr int last_numbered_lamp = 8;
constexpr int start_lamp = 9;

// Which kind of offer the payout percentage makes: the less the machine has
// paid, the more skill. Between and beyond the bands the nearest one counts.
int offer_mode(Single p, Random& random) {
    if (p < 69.5f)
        return skill; // 0..69, and below 0
    if (p < 85.5f)
        return random.draw(3); // 70..85
    return plain;              // 86..1000, and above
}

} // namespace

const char* nudge_counter_picture(int count) {
    return count >= 1 && count <= 5 ? counter_pictures[static_cast<std::size_t>(count - 1)] : nullptr;
}

const char* nudge_lamp_picture(int lamp) {
    return lamp >= 1 && lamp <= 5 ? lamp_pictures[static_cast<std::size_t>(lamp - 1)] : nullptr;
}

Nudges::Nudges(Engine& e)
    : addnudges(e.scheduler, "addnudges", 350), nudgetimer(e.scheduler, "nudgetimer", 150),
      pseudo_nudges(e.scheduler, "pseudo_nudges", 120), skill_nudges(e.scheduler, "skill_nudges", 120),
      e_(e) {
    addnudges.on_tick([this] { add_tick(); });
    nudgetimer.on_tick([this] { nudge_tick(); });
    pseudo_nudges.on_tick([this] { random_tick(); });
    skill_nudges.on_tick([this] { skill_tick(); });
}

void Nudges::hold_faces(const char* picture) {
    for (int n = 1; n <= 3; ++n)
        e_.main_form.hold(n).picture = picture;
}

void Nudges::offer_nudges() {
    MainState& s = e_.main;
    MachineState& m = e_.m;
    MainForm& f = e_.main_form;
    if (s.holds_offered)
        return; // holds and nudges are never offered together
    // The die is only rolled when it can matter; a refused offer takes any nudges left.
    const bool may_offer = m.win_amount == Pence{} && s.trail_position != bonus_lamp &&
                           s.credits > money::price_of_play && s.trail_position <= last_numbered_lamp;
    if (may_offer)
        nudge_roll_ = static_cast<int>(e_.random.draw(6));
    if (!may_offer || nudge_roll_ != 3) {
        // A nudge that climbs the trail ends the game again: the nudges the
        // player still has (being spent, or still being added to the panel)
        // stay his unless a new offer replaces them.
        if (!nudgetimer.enabled() && !addnudges.enabled())
            m.nudges = 0;
        return;
    }
    ++offered_;
    e_.pay_table.release_holds();
    // A trail held moments ago is let go again, and its flash must not bring the sign back.
    f.trailheld.visible = false;
    e_.trail.finish_flash();

    const Single p = m.payout_percent;
    s.nudge_mode = static_cast<int>(offer_mode(p, e_.random));
    switch (s.nudge_mode) {
    case random_lamp:
    case skill:
        e_.display.show(s.nudge_mode == skill ? "       SKILL NUDGES" : "      RANDOM NUDGES");
        f.stopper.enabled = true;
        (s.nudge_mode == skill ? skill_nudges : pseudo_nudges).start();
        for (int n = 1; n <= 3; ++n)
            f.hold(n).enabled = false;
        return;
    case plain:
        break;
    default:
        return;
    }
    if (p >= 70 && p <= 80)
        m.nudges = static_cast<int>(e_.random.draw(5));
    else if (p >= 81 && p <= 90)
        m.nudges = static_cast<int>(e_.random.draw(3));
    else if (p > 90 && p <= 100)
        m.nudges = static_cast<int>(e_.random.draw(2));
    else if (p > 100)
        m.nudges = 1;
    addnudges.start();
    hold_faces("nudgepiclight");
}

// A selection is left only by STOP. A bonus game reached meanwhile takes
// the first press and darkens STOP when its feature is picked: the
// selection lights it again, or it would turn for ever.
void Nudges::keep_stop_lit() {
    MainForm& f = e_.main_form;
    f.start.enabled = false;
    if (!e_.stoppers.bonus_timer.enabled())
        f.stopper.enabled = true;
}

void Nudges::random_tick() {
    MainState& s = e_.main;
    MachineState& m = e_.m;
    check_busy();
    keep_stop_lit();
    if (!s.feature_busy)
        e_.main_form.picture1.picture = "nudge0";
    // The lamp now lit is remembered even while the trail is busy, so the
    // next one is always another.
    s.nudge_mode = m.nudges;
    int lamp = e_.random.draw(5);
    while (lamp == s.nudge_mode)
        lamp = e_.random.draw(5);
    m.nudges = static_cast<int>(lamp);
    e_.main_form.picture1.picture = nudge_lamp_picture(lamp);
    e_.sounds.play("ping");
}

void Nudges::skill_tick() {
    MainState& s = e_.main;
    check_busy();
    keep_stop_lit();
    if (s.nudge_mode < 1 || s.nudge_mode > 5)
        s.nudge_mode = 1;
    e_.m.nudges = s.nudge_mode;
    if (!s.feature_busy)
        e_.main_form.picture1.picture = nudge_lamp_picture(s.nudge_mode);
    s.nudge_mode = static_cast<int>(s.nudge_mode == 5 ? 1 : s.nudge_mode + 1);
    e_.sounds.play("ping");
}

void Nudges::take_selection() {
    if (skill_nudges.enabled())
        skill_nudges.stop();
    if (pseudo_nudges.enabled())
        pseudo_nudges.stop();
    addnudges.start();
    for (int n = 1; n <= 3; ++n) {
        e_.main_form.hold(n).picture = "nudgepiclight";
        e_.main_form.hold(n).enabled = true;
    }
}

void Nudges::add_tick() {
    MainState& s = e_.main;
    MainForm& f = e_.main_form;
    int& step = s.addnudge_step;
    if (e_.m.nudges == 0) {
        addnudges.stop();
        const bool filling = step != 1;
        step = 1;
        // A new offer's selection takes over: its stop starts the adding again.
        if (selecting())
            return;
        if (filling) {
            // Every nudge was used while the panel filled: the nudging phase
            // ends on its first tick, as usual.
            nudgetimer.start();
            return;
        }
        // Nothing was given. A bonus game took START and the transfer away:
        // the machine gives them back rather than wait for nudges that never come.
        f.transfer.enabled = true;
        if (!f.start.enabled) {
            e_.display.show_bank_credits();
            if (money::can_stake(s.credits))
                f.start.enabled = true;
            else
                f.start.picture = "startpicdark";
        }
        if (money::empty_machine(e_.m, e_.main))
            e_.attract.watch();
        return;
    }
    f.start.enabled = false;
    e_.display.show("   ** ADDING NUDGES **");
    if (step == 6) {
        step = 1;
        addnudges.stop();
        nudgetimer.start();
        e_.sounds.play("nudgenow");
        return;
    }
    if (const char* face = nudge_counter_picture(step)) {
        f.picture1.picture = face;
        e_.sounds.play("addnudge");
    }
    step = static_cast<int>(step == e_.m.nudges || step >= 5 || step < 1 ? 6 : step + 1);
}

void Nudges::nudge_tick() {
    MainState& s = e_.main;
    MainForm& f = e_.main_form;
    const int nudges = e_.m.nudges;
    f.start.enabled = false;
    // A new offer made while nudging (the trail they moved ended the play
    // again) has the panel until its nudges are added.
    if (selecting() || addnudges.enabled())
        return;
    check_busy();
    const bool busy = s.feature_busy;
    if (busy) {
        hold_faces("nudgepicdark");
    } else {
        if (f.picture1.picture == "nudge0") {
            if (const char* face = nudge_counter_picture(nudges))
                f.picture1.picture = face;
        } else {
            f.picture1.picture = "nudge0";
        }
        const std::string& face = f.hold1.picture;
        if (face == "holdpicdark") {
            hold_faces("nudgepiclight");
        } else if (face == "nudgepicdark") {
            f.nudgenow.picture = "nudgenowpiclight";
            hold_faces("nudgepiclight");
        } else if (face == "nudgepiclight") {
            f.nudgenow.picture = "nudgenowpicdark";
            hold_faces("nudgepicdark");
        }
        if (nudge_message_step_ == 1)
            e_.display.show(nudges <= 1 ? "     YOU HAVE 1 NUDGE"
                                        : "    YOU HAVE " + std::to_string(nudges) + " NUDGES");
        else if (nudge_message_step_ == 5)
            e_.display.show("       * NUDGE NOW *");
        nudge_message_step_ = static_cast<int>(nudge_message_step_ >= 8 ? 1 : nudge_message_step_ + 1);
    }
    // The phase ends on the first tick after the last nudge, while the trail
    // it moved may still be climbing: the after-nudge hold offer comes first,
    // and the end of the play the climb brings can only add to it. A climb
    // headed for BONUS or START, and the bonus game it reaches, have the
    // machine: an offer made under them would outlive them with START dark,
    // so the phase ends after them.
    if (nudges != 0)
        return;
    const int position = s.trail_position;
    const bool climbing = e_.trail.numbers2.enabled();
    const bool climbing_to_feature = climbing && (position == bonus_lamp || position >= start_lamp);
    if (!e_.feature_start.feature_start.enabled() && (reels_taken() || climbing_to_feature))
        return;
    end_nudging(climbing);
}

void Nudges::end_nudging(bool trail_climbing) {
    MainForm& f = e_.main_form;
    nudge_message_step_ = 1;
    e_.display.show_bank_credits();
    // A win made by a nudge is on its way to be paid, and a trail still
    // climbing ends the play again: each lights START when it is done.
    if (!trail_climbing && !e_.money.wintobank.enabled() && !e_.feature_start.feature_start.enabled() &&
        money::can_stake(e_.main.credits))
        f.start.enabled = true;
    f.transfer.enabled = true;
    clear_nudge_lamps();
    hold_faces("holdpicdark");
    e_.sounds.play("trail");
    nudgetimer.stop();
    if (e_.m.win_amount == Pence{})
        e_.holds.call_dont_hold();
    if (money::empty_machine(e_.m, e_.main))
        e_.attract.watch();
}

bool Nudges::reels_taken() const {
    const Spin& spin = e_.spin;
    const Stoppers& st = e_.stoppers;
    for (const Timer* t : std::initializer_list<const Timer*>{
             &spin.reelspin1, &spin.reelspin2, &spin.reelspin3, &st.start_bonus, &st.bonus_timer,
             &st.selector, &st.trailskill, &st.trailclimb, &st.bonusnumbers, &e_.feature_start.feature_start})
        if (t->enabled())
            return true;
    return false;
}

void Nudges::nudge_reel(int reel) {
    if (reel < 1 || reel > 3 || reels_taken())
        return;
    MainState& s = e_.main;
    MachineState& m = e_.m;
    const auto i = static_cast<std::size_t>(reel - 1);
    s.trail_value[i] = 0;
    e_.reels.stop_reel_on(reel, nudged_stop(e_.reels.stop(reel)));
    --m.nudges;
    ++taken_;
    s.trail_position = static_cast<int>(s.trail_position + s.trail_value[i]);
    e_.pay_table.evaluate_line();
    if (!(m.win_amount > Pence{}) && s.trail_value[i] > 0)
        e_.trail.advance_trail();
}

// feature_busy: set while the trail or the bonus game has the lamps.
void Nudges::check_busy() {
    const Stoppers& st = e_.stoppers;
    const Trail& t = e_.trail;
    e_.main.feature_busy = false;
    for (const Timer* timer : std::initializer_list<const Timer*>{
             &st.trailclimb, &st.selector, &st.trailskill, &st.bonus_timer, &t.trail_flash, &st.bonusnumbers,
             &t.numbers2, &e_.feature_start.feature_start, &st.start_bonus})
        if (timer->enabled())
            e_.main.feature_busy = true;
}

void Nudges::clear_nudge_lamps() {
    e_.main_form.nudgenow.picture = "nudgenowpicdark";
    e_.main_form.picture1.picture = "nudge0";
}

bool Nudges::selecting() const {
    return skill_nudges.enabled() || pseudo_nudges.enabled();
}

} // namespace tb
