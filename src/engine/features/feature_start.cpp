// feature_start.cpp: the light show that hands a win over to the feature board.
#include "features/feature_start.h"

#include "core/concat.h"
#include "engine.h"

#include <array>
#include <cmath>

namespace tb {

namespace {

// The number of light_show rows. Steps 1 to 27 show a row. With the step starting at 0, the
// hand-over comes on the 29th tick.
constexpr int show_steps = 27;
// Step numbers are 1-based, like the index step-1 into light_show.
constexpr int message_step = 2;
constexpr int second_message_step = 15;

// hold1 to hold3 are consecutive, so row.lit - hold1 + 1 gives hold lamp 1 to 3.
enum Lit { none, cancel, hold1, hold2, hold3, start_button };
// keep leaves the trail as the previous step left it.
enum TrailLamps { keep, clear, light };

struct ShowStep {
    Lit lit;
    TrailLamps trail;
    // Whether the trailheld picture is visible during this step.
    bool trailheld;
};

// The light runs along the button row and back twice while the trail blinks.
constexpr std::array<ShowStep, show_steps> light_show = {{
    {cancel, clear, true},        {hold1, keep, false}, {hold2, light, true},         {hold3, keep, false},
    {start_button, clear, true},  {none, keep, false},  {start_button, light, true},  {hold3, keep, false},
    {hold2, clear, true},         {hold1, keep, false}, {cancel, light, true},        {none, keep, false},
    {cancel, clear, true},        {hold1, keep, false}, {hold2, light, true},         {hold3, keep, true},
    {start_button, clear, false}, {none, keep, true},   {start_button, light, false}, {hold3, keep, true},
    {hold2, clear, false},        {hold1, keep, true},  {cancel, light, false},       {none, clear, true},
    {cancel, keep, false},        {hold1, light, true}, {hold2, clear, false},
}};

} // namespace

// Ticks every 120 ms once started.
FeatureStart::FeatureStart(Engine& e) : feature_start(e.scheduler, "feature_start", 120), e_(e) {
    feature_start.on_tick([this] { tick(); });
}

// Leaves feature_start_step as it is. The engine's activate handler for Main sets it to 0.
void FeatureStart::start() {
    feature_start.start();
}

void FeatureStart::tick() {
    MainForm& f = e_.main_form;
    MainState& s = e_.main;
    // Every tick: the whole row dark and no nudges left.
    f.start.enabled = false;
    f.start.picture = "startpicdark";
    e_.m.nudges = 0;
    e_.nudges.clear_nudge_lamps();
    e_.holds.darken_hold_lamps();
    s.pair_hold_count = 0;
    s.spin_in_due = false;
    e_.pay_table.release_holds();

    // Step 28 and beyond hand over. hand_over stops the timer, so this happens once per run.
    if (s.feature_start_step >= show_steps + 1) {
        hand_over();
        return;
    }
    // Step 0 only clears, with no lights.
    if (s.feature_start_step >= 1)
        show_step(s.feature_start_step);
    ++s.feature_start_step;
}

void FeatureStart::show_step(int step) {
    MainForm& f = e_.main_form;
    const MachineState& m = e_.m;
    const int trail = e_.main.trail_position;
    // Later texts win. For £15 at trail 3, the display ends on "J A C K P O T". At trail 9 with a
    // win other than £1 or £15, no text is shown at this step.
    if (step == message_step) {
        e_.sounds.play("back");
        // A later text replaces an earlier one at once.
        if (trail != 9)
            e_.display.show(concat({"    YOU HAVE WON ", e_.display.money(m.win_amount)}));
        if (m.win_amount == pounds(1) && trail == 9)
            e_.display.show("  YOU HAVE A FULL TRAIL");
        if (m.win_amount == pounds(15))
            e_.display.show("      J A C K P O T");
    }
    if (step == second_message_step) {
        e_.display.show("   STARTING TUMBLEBRASS");
        // At this step too, the jackpot text replaces the one just shown.
        if (m.win_amount == pounds(15))
            e_.display.show("     R E P E A T E R");
    }
    // tick only calls this for steps 1 to 27, so the index stays within the table.
    const ShowStep& row = light_show[static_cast<std::size_t>(step - 1)];
    switch (row.lit) {
    case cancel:
        f.cancelbutton.picture = "cancelpiclight";
        break;
    case hold1:
    case hold2:
    case hold3:
        f.hold(row.lit - hold1 + 1).picture = "holdpiclight";
        break;
    case start_button:
        f.start.picture = "startpiclight";
        break;
    case none:
        break;
    }
    if (row.trail == clear)
        e_.trail.clear_trail();
    else if (row.trail == light)
        e_.trail.light_trail();
    f.trailheld.visible = row.trailheld;
}

void FeatureStart::hand_over() {
    MachineState& m = e_.m;
    // The board feature is chosen only for a £1 win at trail 9 or beyond. Any other win goes to
    // hilo.
    m.feature_mode =
        m.win_amount == pounds(1) && e_.main.trail_position >= 9 ? FeatureMode::feature : FeatureMode::hilo;
    e_.display.show_bank_credits();
    // The board is opened before the hold-button timer and this timer are stopped.
    e_.board.open();
    e_.holds.holdbuttontimer.stop();
    feature_start.stop();
}

} // namespace tb
