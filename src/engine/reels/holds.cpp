// holds.cpp: hold offers, hold and cancel presses, the lamp flashing, the
// letter-by-letter messages and the free spin-in.
#include "reels/holds.h"

#include "engine.h"

#include <array>

namespace tb {

namespace {

// One letter of a typed message: the line with the new letter, sometimes one
// more frame, then four frames of a turning bar behind `bar_after`. Texts
// follow the message's seven leading blanks.
struct TypingGroup {
    const char* shown; // nullptr: the group starts with its bar
    const char* extra; // one more frame before the bar, or nullptr
    const char* bar_after;
};

constexpr const char* message_indent = "       ";
constexpr std::array<const char*, 4> turning_bar = {"\\", "-", "/", "-"};

constexpr std::array<TypingGroup, 11> dontholdany_typing = {{
    {nullptr, nullptr, ""},
    {"D", nullptr, "D"},
    {"DO", nullptr, "DO"},
    {"DON", "DON ", "DON"},
    {"DONT", nullptr, "DONT "},
    {"DONT H", nullptr, "DONT H"},
    {nullptr, nullptr, "DONT HO"},
    {"DONT HOL", nullptr, "DONT HOL"},
    {nullptr, nullptr, "DONT HOLD "},
    {"DONT HOLD A", nullptr, "DONT HOLD A"},
    {"DONT HOLD AN", nullptr, "DONT HOLD AN"},
}};

constexpr std::array<TypingGroup, 10> letemspin_typing = {{
    {nullptr, nullptr, ""},
    {"L", nullptr, "L"},
    {"LE", nullptr, "LE"},
    {"LET", "LET ", "LET "},
    {"LET '", nullptr, "LET '"},
    {"LET 'E", nullptr, "LET 'E"},
    {"LET 'EM ", nullptr, "LET 'EM "},
    {"LET 'EM S", nullptr, "LET 'EM S"},
    {"LET 'EM SP", nullptr, "LET 'EM SP"},
    {"LET 'EM SPI", nullptr, "LET 'EM SPI"},
}};

template <std::size_t N> std::vector<std::string> typed_frames(const std::array<TypingGroup, N>& groups) {
    std::vector<std::string> frames;
    const std::string indent = message_indent;
    for (const TypingGroup& g : groups) {
        if (g.shown)
            frames.push_back(indent + g.shown);
        if (g.extra)
            frames.push_back(indent + g.extra);
        for (const char* bar : turning_bar)
            frames.push_back(indent + g.bar_after + bar);
    }
    return frames;
}

} // namespace

// After the typing: the whole text (interval 100 ms), then a run of frames
// flashing it (blank on odd frames), then the money line and the end.
struct MessagePlan {
    const std::vector<std::string>& typing;
    const char* whole;
    int flash_first, flash_last;
    int last; // shows the bank and credit, then the timer stops
};

static const MessagePlan& dontholdany_plan() {
    static const MessagePlan plan{dontholdany_frames(), "       DONT HOLD ANY", 55, 70, 72};
    return plan;
}

static const MessagePlan& letemspin_plan() {
    static const MessagePlan plan{letemspin_frames(), "       LET 'EM SPIN", 53, 68, 70};
    return plan;
}

namespace {

constexpr int message_typing_ms = 10;
constexpr int message_flash_ms = 100;

const char* const bad_hold_text = "     *** BAD HOLD ***";
const char* const boys_clever_text = "   * THE BOYS CLEVER *";

// Two symbols pair for the held-pair count and the spin-in when their keys
// end alike, so a blue and a red seven pair there.
bool same_ending(const std::string& a, const std::string& b) {
    const auto tail = [](const std::string& s) { return s.size() >= 3 ? s.substr(s.size() - 3) : s; };
    return tail(a) == tail(b);
}

int count_of(const MachineState& m, const char* key) {
    return (m.line_symbol1 == key) + (m.line_symbol2 == key) + (m.line_symbol3 == key);
}

} // namespace

const std::vector<std::string>& dontholdany_frames() {
    static const std::vector<std::string> frames = typed_frames(dontholdany_typing);
    return frames;
}

const std::vector<std::string>& letemspin_frames() {
    static const std::vector<std::string> frames = typed_frames(letemspin_typing);
    return frames;
}

Holds::Holds(Engine& e)
    : holdbuttontimer(e.scheduler, "holdbuttontimer", 100),
      dontholdany(e.scheduler, "dontholdany", message_typing_ms),
      letemspin(e.scheduler, "letemspin", message_typing_ms),
      start_spin_in(e.scheduler, "start_spin_in", 700), e_(e) {
    holdbuttontimer.on_tick([this] { lamp_tick(); });
    dontholdany.on_tick([this] { message_tick(dontholdany, dontholdany_plan()); });
    letemspin.on_tick([this] { message_tick(letemspin, letemspin_plan()); });
    start_spin_in.on_tick([this] {
        int& step = e_.main.nudge_mode;
        if (step != 3) {
            ++step;
            return;
        }
        step = 1;
        start_spin_in.stop();
        spin_in_pair();
    });
    for (int n = 1; n <= 3; ++n)
        e.on_mouse_down("Main", "hold" + std::to_string(n), [this, n] { hold(n); });
    e.on_mouse_down("Main", "cancelbutton", [this] { cancel(); });
}

void Holds::offer_holds() {
    MainState& s = e_.main;
    const MachineState& m = e_.m;
    constexpr int bonus_lamp = 4;
    if (m.win_amount != Pence{} || s.trail_position == bonus_lamp || s.credits <= money::price_of_play)
        return;
    const int roll = e_.random.draw(6);
    const bool offered = m.payout_percent > 90 ? roll == 1 : roll <= 3;
    if (offered)
        s.holds_offered = true;
    if ((s.pair_hold_count == 1 || s.pair_hold_count == 2) && count_of(m, "pound") >= 2)
        s.holds_offered = true;
    if (s.pair_hold_count == 1 && (count_of(m, "cherry") >= 2 || count_of(m, "melon") >= 2))
        s.holds_offered = true;
}

// Once START has taken the spin-in the holds are locked until its reels
// have turned: a late BAD HOLD would leave no reel to turn and the play
// would never end.
bool Holds::spin_in_under_way() const {
    return start_spin_in.enabled() || (reels_turning() && e_.main.spin_in_due);
}

// A reel held while it turns would never stop.
bool Holds::reels_turning() const {
    const Spin& spin = e_.spin;
    return spin.reelspin1.enabled() || spin.reelspin2.enabled() || spin.reelspin3.enabled() ||
           spin.spinreel1.enabled() || spin.spinreel2.enabled() || spin.spinreel3.enabled();
}

void Holds::hold(int reel) {
    if (spin_in_under_way())
        return;
    MainState& s = e_.main;
    Control& lamp = e_.main_form.hold(reel);
    // Nudges won after a BAD HOLD (a bonus game's, the board's) are spent
    // with these buttons: the bad hold must not swallow every press.
    if (e_.m.nudges >= 1 && e_.nudges.nudgetimer.enabled()) {
        e_.nudges.nudge_reel(reel);
        return;
    }
    if (s.dont_hold_call == DontHoldCall::on || s.bad_hold_made) {
        s.hold_state(reel) = true;
        lamp.picture = "holdpiclight";
        s.dont_hold_call = DontHoldCall::after_bad_hold;
        s.bad_hold_made = true;
        s.spin_in_due = false;
        e_.display.show(bad_hold_text);
        e_.sounds.play("badhold");
        return;
    }
    if (e_.m.nudges >= 1) {
        e_.nudges.nudge_reel(reel);
        return;
    }
    if (e_.reel_skill.hold_pressed(reel)) {
        // Reel Skill's reels stop with HOLD 1 and HOLD 3.
    } else if (s.holds_offered && !s.held(reel) && !reels_turning()) {
        e_.sounds.play("hold");
        s.hold_state(reel) = true;
        lamp.picture = "holdpiclight";
        const auto i = static_cast<std::size_t>(reel - 1);
        if (s.held_trail[i] == 0)
            s.held_trail[i] = s.trail_value[i];
        check_held_pair();
    }
    advance_restart_sequence(reel);
}

// With no credit left, HOLD 3, 2, 1, 2, 3, 1 starts a new game. An empty
// machine's few pence of credit count as none.
void Holds::advance_restart_sequence(int reel) {
    int& seq = e_.main.restart_sequence;
    if (reel == 3) {
        seq = seq == 4 ? 5 : 1;
    } else if (reel == 2) {
        seq = seq == 1 ? 2 : seq == 3 ? 4 : 0;
    } else if (e_.main.credits == Pence{} || money::empty_machine(e_.m, e_.main)) {
        if (seq == 2)
            seq = 3;
        else if (seq == 5)
            e_.lifecycle.new_game();
    }
}

void Holds::check_held_pair() {
    MainState& s = e_.main;
    const MachineState& m = e_.m;
    if (s.dont_hold_call == DontHoldCall::on || s.pair_hold_count == 3) {
        e_.display.show(bad_hold_text);
        e_.sounds.play("badhold");
        s.spin_in_due = false;
        return;
    }
    const bool h1 = s.held(1), h2 = s.held(2), h3 = s.held(3);
    if ((h1 && h2 && !h3 && same_ending(m.line_symbol1, m.line_symbol2)) ||
        (h1 && !h2 && h3 && same_ending(m.line_symbol1, m.line_symbol3)) ||
        (!h1 && h2 && h3 && same_ending(m.line_symbol2, m.line_symbol3)))
        ++s.pair_hold_count;
    if (s.pair_hold_count == 3) {
        s.spin_in_due = true;
        letemspin.start();
        s.holds_offered = true;
        e_.sounds.play("okeydoke");
        s.dont_hold_call = DontHoldCall::off;
    }
}

void Holds::cancel() {
    if (spin_in_under_way())
        return;
    MainState& s = e_.main;
    if (e_.stoppers.trailskill.enabled()) {
        e_.stoppers.slow_trailskill();
    } else if (s.held(1) || s.held(2) || s.held(3)) {
        e_.main_form.cancelbutton.picture = "cancelpicdark";
        e_.sounds.play("cancel");
        if (s.pair_hold_count > 0) {
            --s.pair_hold_count;
            s.spin_in_due = false;
        }
        if (s.bad_hold_made) {
            s.dont_hold_call = DontHoldCall::on;
            s.spin_in_due = true;
            s.bad_hold_made = false;
            dontholdany.start();
            e_.sounds.play("okeydoke");
        }
    }
    // The lamps are left to holdbuttontimer.
    for (int n = 1; n <= 3; ++n)
        s.hold_state(n) = false;
}

void Holds::darken_hold_lamps() {
    MainForm& f = e_.main_form;
    f.cancelbutton.picture = "cancelpicdark";
    for (int n = 1; n <= 3; ++n)
        if (!e_.main.hold_state(n))
            f.hold(n).picture = "holdpicdark";
}

void Holds::call_dont_hold() {
    MainState& s = e_.main;
    const MachineState& m = e_.m;
    const int roll = e_.random.draw(6);
    const Single pp = m.payout_percent;
    if (pp >= 75 && pp <= 85) {
        if (roll > 2) {
            s.holds_offered = false;
            return;
        }
        s.holds_offered = true;
    } else if (pp >= 85.1f && pp <= 9999) {
        if (roll != 1) {
            s.holds_offered = false;
            return;
        }
        s.holds_offered = true;
    }
    const bool offered = s.holds_offered;
    if ((m.line_symbol2 == m.line_symbol3 && offered) || (m.line_symbol1 == m.line_symbol2 && offered) ||
        m.line_symbol1 == m.line_symbol3) {
        s.dont_hold_call = DontHoldCall::on;
        e_.m.nudges = 0;
        s.holds_offered = true;
        dontholdany.start();
        e_.sounds.play("okeydoke");
        s.spin_in_due = true;
    } else {
        s.dont_hold_call = DontHoldCall::off;
    }
}

void Holds::begin_spin_in() {
    MainState& s = e_.main;
    s.holds_offered = false;
    for (Timer* t : {&letemspin, &dontholdany}) {
        t->stop();
        t->set_interval(message_typing_ms);
    }
    s.message_frame = 0;
    e_.sounds.play("like-it");
    e_.display.show(boys_clever_text);
    s.nudge_mode = 0;
    start_spin_in.start();
}

void Holds::spin_in_pair() {
    MainState& s = e_.main;
    MachineState& m = e_.m;
    std::string& l1 = m.line_symbol1;
    std::string& l2 = m.line_symbol2;
    std::string& l3 = m.line_symbol3;
    Spin& spin = e_.spin;
    if (s.dont_hold_call == DontHoldCall::on) {
        // DONT HOLD ANY: all three reels turn and the odd one comes in.
        for (int n = 1; n <= 3; ++n)
            s.hold_state(n) = false;
        if (same_ending(l2, l3))
            l1 = l2;
        else if (same_ending(l1, l3))
            l2 = l1;
        else if (same_ending(l1, l2))
            l3 = l1;
        else
            return abandon_spin_in();
        spin.reelspin1.start();
        return;
    }
    // LET 'EM SPIN: only the reel that is not held turns.
    if (!s.held(1) && same_ending(l2, l3)) {
        l1 = l2;
        spin.reelspin1.start();
    } else if (!s.held(2) && same_ending(l1, l3)) {
        l2 = l1;
        spin.reelspin2.start();
    } else if (!s.held(3) && same_ending(l1, l2)) {
        l3 = l1;
        spin.reelspin3.start();
    } else {
        abandon_spin_in();
    }
}

// The pair the spin-in was called over is gone (a bonus game played in
// between moved the reels): nothing can come in, and the free play ends
// as a play with no win, rather than with START dark for good.
void Holds::abandon_spin_in() {
    MainState& s = e_.main;
    s.dont_hold_call = DontHoldCall::off;
    s.spin_in_due = false;
    s.pair_hold_count = 0;
    e_.pay_table.release_holds();
    e_.display.show_bank_credits();
    if (money::can_stake(s.credits))
        e_.main_form.start.enabled = true;
}

void Holds::show_spun_in(int reel) {
    MainState& s = e_.main;
    e_.reels.show_spun_in(reel);
    if (reel == 3)
        s.dont_hold_call = DontHoldCall::off;
    if (reel < 3 && s.dont_hold_call == DontHoldCall::on)
        e_.spin.reelspin(reel + 1).start();
    else
        e_.pay_table.evaluate_line();
}

bool Holds::paired(int reel) const {
    if (e_.main.held(reel))
        return false;
    const MachineState& m = e_.m;
    const std::string& own = reel == 1 ? m.line_symbol1 : reel == 2 ? m.line_symbol2 : m.line_symbol3;
    return (reel != 1 && own == m.line_symbol1) || (reel != 2 && own == m.line_symbol2) ||
           (reel != 3 && own == m.line_symbol3);
}

void Holds::lamp_tick() {
    MainState& s = e_.main;
    MainForm& f = e_.main_form;
    const int phase = s.lamp_phase;
    const bool no_nudges = e_.m.nudges == 0;

    if (!no_nudges || !f.start.enabled || e_.money.wintobank.enabled() || f.stopper.enabled)
        f.start.picture = "startpicdark";
    else if (phase == 1)
        f.start.picture = "startpiclight";
    else if (phase == 4)
        f.start.picture = "startpicdark";

    const bool offered = s.holds_offered;
    if (offered && no_nudges) {
        for (int n = 1; n <= 3; ++n) {
            Control& lamp = f.hold(n);
            const bool pair = paired(n);
            switch (phase) {
            case 1:
                lamp.picture = "holdpiclight";
                break;
            case 2:
            case 6:
                if (pair)
                    lamp.picture = "holdpicdark";
                break;
            case 3:
            case 5:
                if (pair)
                    lamp.picture = "holdpiclight";
                break;
            case 4:
                if (!s.held(n))
                    lamp.picture = "holdpicdark";
                break;
            default:
                break;
            }
        }
    }

    if (offered && (s.held(1) || s.held(2) || s.held(3))) {
        if (phase == 1)
            f.cancelbutton.picture = "cancelpiclight";
        else if (phase == 4)
            f.cancelbutton.picture = "cancelpicdark";
    }

    if (f.stopper.enabled) {
        if (phase == 1)
            f.stopper.picture = "stoppiclight";
        else if (phase == 4)
            f.stopper.picture = "stoppicdark";
    } else if (f.stopper.picture != "stoppicdark") {
        f.stopper.picture = "stoppicdark";
    }

    // Reel Skill's running reel stops with its hold button, which flashes as STOP does.
    for (int n : {1, 3}) {
        if ((n == 1 ? e_.reel_skill.reelskill : e_.reel_skill.reelskill2).enabled()) {
            if (phase == 1)
                f.hold(n).picture = "stoppiclight";
            else if (phase == 4)
                f.hold(n).picture = "stoppicdark";
        }
    }

    e_.money.show_transfer_lamp(phase);

    s.lamp_phase = static_cast<int>(phase >= 6 ? 1 : phase + 1);
}

void Holds::message_tick(Timer& timer, const MessagePlan& plan) {
    int& frame = e_.main.message_frame;
    const int typed = static_cast<int>(plan.typing.size());
    if (frame >= 1 && frame <= typed) {
        e_.display.show(plan.typing[static_cast<std::size_t>(frame - 1)]);
    } else if (frame == typed + 1) {
        e_.display.show(plan.whole);
        timer.set_interval(message_flash_ms);
    } else if (frame >= plan.flash_first && frame <= plan.flash_last) {
        e_.display.show(frame % 2 == 1 ? "" : plan.whole);
    } else if (frame == plan.last) {
        e_.display.show_bank_credits();
        timer.set_interval(message_typing_ms);
        timer.stop();
        frame = 1;
        return;
    }
    ++frame;
}

} // namespace tb
