// reel_skill.cpp: Reel Skill.
#include "awards/reel_skill.h"

#include "engine.h"
#include "reels/strip.h"

#include <array>

namespace tb {

namespace {
constexpr const char* title = "      * REEL SKILL *";
// The start timer counts feature_start_step up to this step before reel 1 starts.
constexpr int spin_step = 10;
// Reel 1's blur pictures in turn, as its feature spin shows them.
constexpr std::array<int, 4> reel1_blur = {1, 4, 3, 2};
} // namespace

// The intro's action follows the same order as ReelFeatures::leave_board: the start timer runs
// before the board unloads, and START is switched off afterwards.
ReelSkill::ReelSkill(Engine& e)
    : intro(e, "start_reelskill", "      TAKEN REEL SKILL",
            [this] {
                e_.display.show("       * REEL SKILL *");
                e_.money.set_win(Pence{});
                e_.feature.award_step = 0;
                start_reelskill.start();
                e_.board.unload();
                // Closing the board lights START when no win is left; the award still runs.
                e_.main_form.start.enabled = false;
            }),
      start_reelskill(e.scheduler, "start_reelskill", 200), reelskill(e.scheduler, "reelskill", 10),
      reelskill2(e.scheduler, "reelskill2", 200), reelskill3(e.scheduler, "reelskill3", 300), e_(e) {
    // Timer names do not match reels: reelskill drives reel 1, reelskill2 reel 3 and reelskill3
    // reel 2.
    start_reelskill.on_tick([this] { start_tick(); });
    reelskill.on_tick([this] { reel1_tick(); });
    reelskill2.on_tick([this] { reel3_tick(); });
    reelskill3.on_tick([this] { reel2_tick(); });
    e.award_hooks.provide_unload([this] { intro.timer.stop(); });
}

bool ReelSkill::running() const {
    return start_reelskill.enabled() || reelskill.enabled() || reelskill2.enabled() || reelskill3.enabled();
}

void ReelSkill::start_tick() {
    int& step = e_.main.feature_start_step;
    MainForm& f = e_.main_form;
    f.start.enabled = false;
    // Steps 1 to 9 flash the title: odd steps show it with alternate off, even steps switch
    // alternate on.
    if (step >= 1 && step < spin_step) {
        // The title flashes between the display's two looks.
        f.displayline.alternate = step % 2 == 0;
        if (step % 2 == 1)
            e_.display.show(title);
    }
    if (step != spin_step) {
        ++step;
        return;
    }
    e_.sounds.play("fastcash");
    step = 1;
    start_reelskill.stop();
    e_.main.spin_frame = 1;
    reelskill.start();
    f.stopper.enabled = false;
}

void ReelSkill::reel1_tick() {
    MainState& s = e_.main;
    MainForm& f = e_.main_form;
    f.start.enabled = false;
    f.stopper.enabled = false;
    // spin_frame cycles 1..4; a value outside that, as another award may leave, restarts at 1.
    if (s.spin_frame < 1 || s.spin_frame > 4)
        s.spin_frame = 1;
    // Frame 2, for instance, shows reel1_blur[1] = 4, that is blur_pictures[3]; a held reel keeps
    // its picture.
    if (!s.held(1))
        f.reel1.picture = blur_pictures[static_cast<std::size_t>(
            reel1_blur[static_cast<std::size_t>(s.spin_frame - 1)] - 1)];
    s.spin_frame = static_cast<int>(s.spin_frame % 4 + 1);
    // The stop moves on every tick while the picture stays a blur; hold_pressed shows a real stop
    // for reel 1.
    e_.m.reel1_stop = static_cast<Integer>(nudged_stop(e_.m.reel1_stop));
}

void ReelSkill::reel3_tick() {
    e_.sounds.play("dong");
    e_.reels.set_reel(3, nudged_stop(e_.m.reel3_stop));
}

void ReelSkill::reel2_tick() {
    MachineState& m = e_.m;
    const int k = nudged_stop(m.reel2_stop);
    e_.reels.set_reel(2, k);
    // A stop with trail value 0 leaves the recorded trail value as it was.
    if (const int value = strip_stop(k).trail_value; value != 0)
        e_.main.trail_value[1] = static_cast<int>(value);
    e_.sounds.play("addnudge");
    // The symbols are read after set_reel; reel 2 keeps stepping until its line symbol matches
    // reel 3's, which hold_pressed has already matched to reel 1's, and the line is then
    // evaluated.
    if (m.line_symbol2 == m.line_symbol3) {
        reelskill3.stop();
        e_.pay_table.evaluate_line();
    }
}

bool ReelSkill::hold_pressed(int reel) {
    MainForm& f = e_.main_form;
    MachineState& m = e_.m;
    if (reel == 1 && reelskill.enabled()) {
        f.hold1.picture = "holdpicdark";
        // The reel shows the stop it stood on before its last move, and keeps it.
        const int shown = m.reel1_stop >= stops_per_reel ? 1 : m.reel1_stop + 1;
        // Wraps past the strip's end: a reel1_stop of stops_per_reel shows stop 1.
        e_.reels.set_reel(1, shown);
        reelskill.stop();
        e_.main.spin_frame = 1;
        reelskill2.start();
        return true;
    }
    if (reel == 3 && reelskill2.enabled()) {
        reelskill2.stop();
        f.hold3.picture = "holdpicdark";
        // No match between reels 3 and 1 ends the skill with START lit; a match starts reel 2
        // stepping.
        if (m.line_symbol3 != m.line_symbol1)
            f.start.enabled = true;
        else
            reelskill3.start();
        return true;
    }
    // Any other reel, or a press while that reel's timer is off, is left to the caller.
    return false;
}

} // namespace tb
