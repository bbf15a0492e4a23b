// attract.cpp: attract mode.
#include "features/attract.h"

#include "engine.h"

#include <initializer_list>

namespace tb {

namespace {

constexpr Millis steady_ms = 1000;
constexpr Millis flicker_ms = 50;

// A feature's name stands for a second, flickers three times and stands again.
constexpr std::array<const char*, 7> advertised = {
    "    * SUPER REPEATER *", "      * REEL SKILL *", "       * SPIN 'EM *",  "      * WIN SPINS *",
    "    * SEVEN STEPPER *",  "      * CASH DASH *",  "      * PICK A WIN *",
};
constexpr const char* jackpot_repeater = "   * JACKPOT REPEATER *";

std::array<AttractLine, 82> build_lines() {
    std::array<AttractLine, 82> lines{};
    std::size_t i = 0;
    const auto add = [&](const char* text, Millis interval = 0) { lines[i++] = {text, interval}; };
    add("    MORROWGATE");
    add("         PRESENT");
    add("       TUMBLEBRASS");
    add("        25P PLAY");
    add("       \xC2\xA3"
        "15 JACKPOT");
    add("");
    add("   HAVE YOU PLAYED ALL");
    add("       MY FEATURES");
    add("        SUCH AS");
    for (const char* name : advertised) {
        add(name);
        add("", flicker_ms);
        add(name);
        add("");
        add(name);
        add("");
        add(name, steady_ms);
    }
    add("        OR THE BIG");
    add(jackpot_repeater, flicker_ms);
    // It flickers seven times, then stands.
    for (int k = 0; k < 7; ++k) {
        add("");
        if (k < 6)
            add(jackpot_repeater);
    }
    add(jackpot_repeater, steady_ms);
    add("          IT CAN");
    add("          REPEAT");
    add("        ON AND ON");
    add("          AND ON");
    add("         AND ON .");
    add("        AND ON . .");
    add("       AND ON . . .");
    add("");
    return lines;
}

// The chase of the lamps: on the even steps one more trail lamp lights
// while the nudge panel counts up to five lamps and back.
constexpr std::array<const char*, 9> chase_panel = {
    "nudge1", "nudge12", "nudge123", "nudge1234", "nudge12345", "nudge1234", "nudge123", "nudge12", "nudge1"};

} // namespace

const std::array<AttractLine, 82>& attract_lines() {
    static const std::array<AttractLine, 82> lines = build_lines();
    return lines;
}

Attract::Attract(Engine& e)
    : startattract(e.scheduler, "startattract", 1000), scrolltimer(e.scheduler, "scrolltimer", steady_ms),
      attracthold(e.scheduler, "attracthold", 60), e_(e) {
    startattract.on_tick([this] { watch_tick(); });
    scrolltimer.on_tick([this] { scroll_tick(); });
    attracthold.on_tick([this] { chase_tick(); });
}

void Attract::watch() {
    startattract.start();
}

void Attract::stop() {
    scrolltimer.stop();
    attracthold.stop();
    e_.options.flashtimer.stop();
}

// An empty machine can still be busy with the last of its money's work: a
// bonus game or nudges won on the last stake. The chase waits for them.
bool Attract::machine_at_rest() const {
    const Spin& spin = e_.spin;
    const Nudges& n = e_.nudges;
    for (const Timer* t : std::initializer_list<const Timer*>{
             &spin.reelspin1, &spin.reelspin2, &spin.reelspin3, &n.addnudges, &n.nudgetimer, &n.pseudo_nudges,
             &n.skill_nudges, &e_.trail.numbers2, &e_.money.wintobank, &e_.holds.start_spin_in})
        if (t->enabled())
            return false;
    return !feature_under_way() && e_.m.nudges == 0;
}

// A bonus game, the feature start, a board visit, an award on the reels or
// a repeat chance: each holds or is making a win that a new play would wipe.
bool Attract::feature_under_way() const {
    const Stoppers& st = e_.stoppers;
    for (const Timer* t : std::initializer_list<const Timer*>{
             &st.start_bonus, &st.bonus_timer, &st.selector, &st.trailskill, &st.trailclimb, &st.bonusnumbers,
             &e_.feature_start.feature_start, &e_.lets_spin.rollem, &e_.repeat_chance.start_repeatchance,
             &e_.repeat_chance.yes_no})
        if (t->enabled())
            return true;
    return e_.feature_form.loaded || st.busy() || e_.reel_features.running() || e_.reel_skill.running();
}

void Attract::watch_tick() {
    if (!money::empty_machine(e_.m, e_.main) || !machine_at_rest())
        return;
    scrolltimer.start();
    e_.options.flashtimer.start();
    attracthold.start();
}

void Attract::scroll_tick() {
    int& step = e_.main.scroll_step;
    if (step < 1 || step > 82)
        step = 1;
    const AttractLine& line = attract_lines()[static_cast<std::size_t>(step - 1)];
    e_.display.show(line.text);
    if (line.interval != 0)
        scrolltimer.set_interval(line.interval);
    step = static_cast<int>(step == 82 ? 1 : step + 1);
}

void Attract::chase_tick() {
    MainForm& f = e_.main_form;
    const int step = attract_step_;
    if (step >= 2 && step <= 18 && step % 2 == 0) {
        const int lamp = step / 2;
        e_.trail.set_lamp(lamp, true);
        f.picture1.picture = chase_panel[static_cast<std::size_t>(lamp - 1)];
    } else if (step == 20) {
        e_.trail.clear_trail();
    }

    // The button lights sweep left to right, then back.
    if (step >= 1 && step <= 20) {
        const bool lit = step <= 5 || (step >= 11 && step <= 15);
        const int place = (step - 1) % 5; // 0 is CANCEL, 4 is START going right
        const int button = step <= 10 ? place : 4 - place;
        const char* const light[] = {"cancelpiclight", "holdpiclight", "holdpiclight", "holdpiclight",
                                     "startpiclight"};
        const char* const dark[] = {"cancelpicdark", "holdpicdark", "holdpicdark", "holdpicdark",
                                    "startpicdark"};
        Control& c = button == 0 ? f.cancelbutton : button == 4 ? f.start : f.hold(button);
        c.picture = lit ? light[button] : dark[button];
    }
    attract_step_ = static_cast<int>(step >= 20 ? 1 : step + 1);
}

} // namespace tb
