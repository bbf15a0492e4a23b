// statistics.cpp: the statistics window, its live figures and its reset.
#include "windows/statistics.h"

#include "core/concat.h"
#include "core/money.h"
#include "core/money_format.h"
#include "engine.h"

namespace tb {

namespace {

// Every figure box shares this colour and size; only its position differs.
constexpr Rgb box_colour{255, 224, 192};
constexpr int box_w = 1215, box_h = 375;

Control box(const char* name, int x, int y) {
    Control c{ControlKind::textbox, name, {x, y, box_w, box_h}};
    c.back = box_colour;
    return c;
}

// Our captions for the boxes, to the left of each.
struct Caption {
    const char* box;
    const char* text;
};
// Each box name must match one created in the constructor, since the caption loop dereferences
// find() without a check.
constexpr Caption captions[] = {
    {"moneyin", "Money in"}, {"moneyout", "Money out"}, {"text5", "Pool 4"}, {"text2", "Cash box"},
    {"text3", "Overflow"},   {"pcent", "Payout"},       {"hgh", "Target"},   {"difference", "Difference"},
    {"text1", "Last win"},   {"text6", "Pool 16"},
};

// Truncates rather than rounds: "81.2345" gives "81.23"; shorter text comes back whole.
std::string first_five(const std::string& s) {
    return s.substr(0, 5);
}

} // namespace

std::string percent_text(Single payout_percent) {
    return concat({" ", first_five(single_plain_text(payout_percent)), "%"});
}

// The 80 matches the fixed "80%" shown in hgh. E.g. 81.2345 gives d = 1.2345 and " +1.234"; a
// negative d's text brings its own sign, and only an exact 0 gives " 0".
std::string difference_text(Single payout_percent) {
    const Single d = payout_percent - 80;
    if (d == 0)
        return " 0";
    return (d > 0 ? " +" : " ") + first_five(single_plain_text(d));
}

// The boxes form two columns, x 1560 and 4080, with rows every 480 from y 1080; each reference
// binds to the control add() returns.
StatisticsForm::StatisticsForm()
    : moneyin(add(box("moneyin", 1560, 1080))), moneyout(add(box("moneyout", 1560, 1560))),
      text5(add(box("text5", 1560, 2040))), text2(add(box("text2", 1560, 2520))),
      text3(add(box("text3", 1560, 3000))), pcent(add(box("pcent", 4080, 1080))),
      hgh(add(box("hgh", 4080, 1560))), difference(add(box("difference", 4080, 2040))),
      text1(add(box("text1", 4080, 2520))), text6(add(box("text6", 4080, 3000))),
      picture2(add(picture_button("Picture2", {600, 3480, 1695, 615}, "resetlight"))),
      picture1(add(picture_button("Picture1", {3240, 3480, 1695, 615}, "backdark"))) {
    name = "Statistics";
    caption = "Statistics";
    width = 5505;
    height = 4245;
    back_colour = side_window_colour;
    frame = FrameStyle::tool;
    in_taskbar = false;
    // The target is set once here; refresh never changes it.
    hgh.text = "80%";

    Control heading{ControlKind::label, "heading", {0, 240, width, 600}};
    heading.text = "Machine Statistics";
    heading.font = "Arial Black";
    heading.font_points = 16;
    heading.centred = true;
    heading.back = side_window_colour;
    add(heading);
    for (const Caption& c : captions) {
        const Rect b = find(c.box)->rect;
        // The left column's captions take the window's margin, the right
        // column's the gap between the columns.
        const int left = b.x == 1560 ? 120 : 2880;
        Control l{ControlKind::label, std::string(c.box) + "_caption", {left, b.y, b.x - left - 60, b.h}};
        l.text = c.text;
        l.back = side_window_colour;
        add(l);
    }
}

Statistics::Statistics(Engine& e)
    : timer2(e.scheduler, "Timer2", 100), timer1(e.scheduler, "Timer1", 200), e_(e) {
    e.add_form(form);
    // Both timers run only between show() and unload(); timer2 keeps the figures live and timer1
    // swaps the two buttons' pictures.
    timer2.on_tick([this] { refresh(); });
    timer1.on_tick([this] {
        // picture2 starts as "resetlight", so its first tick shows "resetdark".
        form.picture1.picture = form.picture1.picture == "backdark" ? "backlight" : "backdark";
        form.picture2.picture = form.picture2.picture == "resetdark" ? "resetlight" : "resetdark";
    });
    e.on_menu("Main", "gstat", [this] { show(); });
    e.on_mouse_down("Statistics", "Picture1", [this] { unload(); });
    e.on_mouse_down("Statistics", "Picture2", [this] { reset(); });
    // The window is unloaded before agreeing to close, so the form is not left loaded.
    e.on_close("Statistics", [this] {
        unload();
        return true;
    });
    // The question of the reset takes the focus for a moment: that is not the
    // player leaving the window.
    e.on_deactivate("Statistics", [this] {
        if (!asking_)
            unload();
    });
}

void Statistics::show() {
    // Only a first show refreshes and starts the timers; showing an open window just brings it up.
    if (!form.loaded) {
        refresh();
        timer2.start();
        timer1.start();
    }
    form.show();
}

void Statistics::refresh() {
    MachineState& m = e_.m;
    // The percentage is kept from before unless both totals are positive.
    if (m.total_staked > Pence{} && m.total_paid > Pence{})
        m.payout_percent = money::payout_percent(m.total_paid, m.total_staked);
    const std::pair<Control&, Pence> amounts[] = {
        {form.moneyin, m.total_staked}, {form.moneyout, m.total_paid},    {form.text1, m.last_win},
        {form.text2, m.cashbox},        {form.text3, m.cashbox_overflow}, {form.text5, m.pool4},
        {form.text6, m.pool16},
    };
    for (const auto& [box, value] : amounts)
        box.text = concat({" ", currency(value, e_.decimal_point)});
    form.pcent.text = percent_text(m.payout_percent);
    form.difference.text = difference_text(m.payout_percent);
}

void Statistics::reset() {
    // Set around the question so the deactivate handler does not unload the window while the
    // dialog has the focus.
    asking_ = true;
    const bool yes = e_.platform.dialogs.ask_yes_no("Reset Machine Statistics", "Are you sure?");
    asking_ = false;
    if (!yes)
        return;
    MachineState& m = e_.m;
    // Staked £100 and paid £80 make the next refresh show 80% and a difference of " 0"; the last
    // win is left as it was, and the boxes update on timer2's next tick.
    m.total_staked = pounds(100);
    m.total_paid = pounds(80);
    m.cashbox_overflow = Pence{};
    m.cashbox = pounds(125);
    m.pool16 = Pence{};
    m.pool4 = Pence{};
    // Counts resets so code comparing the totals over time can tell a reset from play.
    ++e_.money.ledger.totals_resets;
}

void Statistics::unload() {
    // Both timers stop before the form unloads, so no tick fills boxes of an unloaded window.
    timer2.stop();
    timer1.stop();
    form.unload();
}

} // namespace tb
