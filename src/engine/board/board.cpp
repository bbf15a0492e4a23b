// board.cpp: opening and closing the feature board, and its colours.
#include "board/board.h"

#include "core/money.h"
#include "engine.h"

#include <array>
#include <cmath>

namespace tb {

namespace {

// One losing layout: the stop for each of reels 1 to 3, and the worth of each nudge count in the
// order 2, 3, 5, 7, 9.
struct LosingLayout {
    std::array<int, 3> stops;
    // The prize of 2, 3, 5, 7 and 9 nudges, in pence.
    std::array<int, 5> nudge_prize;
};

// set_losing_reels chooses a row by reel_layout - 1, so it relies on reel_layout being 1 to 10.
// nudge_prize_for reads the same row later in the visit.
constexpr std::array<LosingLayout, 10> losing_layouts = {{
    {{3, 12, 7}, {0, 100, 600, 600, 600}},
    {{14, 10, 5}, {0, 0, 200, 200, 800}},
    {{5, 2, 7}, {0, 0, 200, 200, 200}},
    {{5, 11, 8}, {0, 0, 500, 500, 500}},
    {{5, 16, 2}, {200, 200, 200, 200, 200}},
    {{11, 14, 1}, {0, 0, 0, 800, 800}},
    {{3, 9, 10}, {0, 100, 200, 600, 800}},
    {{5, 1, 2}, {0, 0, 1500, 1500, 1500}},
    {{6, 4, 11}, {500, 500, 500, 500, 500}},
    {{11, 13, 2}, {0, 0, 100, 100, 500}},
}};

// Ladder lamp colours: dark red when off and full red when lit. board_form builds the lamps in the
// dark colour.
constexpr Rgb lamp_dark{192, 0, 0};
constexpr Rgb lamp_lit{255, 0, 0};
constexpr Rgb black{0, 0, 0};
constexpr Rgb yellow{255, 255, 0};
constexpr Rgb unlit_number{255, 0, 0};

} // namespace

// Only green has its own colour for the moving shade. Red and pink treat moving as bright, and
// yellow treats anything but dark as bright.
Rgb square_colour(SquareGroup group, Shade shade) {
    switch (group) {
    case SquareGroup::red:
        return shade == Shade::dark ? Rgb{128, 0, 0} : Rgb{255, 0, 0};
    case SquareGroup::green:
        return shade == Shade::dark     ? Rgb{0, 128, 0}
               : shade == Shade::moving ? Rgb{128, 255, 128}
                                        : Rgb{0, 255, 0};
    case SquareGroup::pink:
        return shade == Shade::dark ? Rgb{128, 0, 128} : Rgb{255, 128, 255};
    case SquareGroup::yellow:
        break;
    }
    // Yellow falls out of the switch to here. Its dark shade is black.
    return shade == Shade::dark ? Rgb{0, 0, 0} : Rgb{255, 255, 0};
}

// For example, layout 7 with 5 nudges: count 5 is index 2, and row 6's prizes {0, 100, 200, 600,
// 800} give 200 pence. A layout outside 1 to 10, or a count not in the list such as 4, gives zero.
Pence nudge_prize_for(int reel_layout, int nudge_count) {
    static constexpr std::array<int, 5> counts = {2, 3, 5, 7, 9};
    if (reel_layout < 1 || reel_layout > 10)
        return Pence{};
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] == nudge_count)
            return Pence{losing_layouts[static_cast<std::size_t>(reel_layout - 1)].nudge_prize[i]};
    return Pence{};
}

Board::Board(Engine& e) : e_(e) {
    e.add_form(e.feature_form);
    e.on_activate("Feature", [this] { activate(); });
    // The board has no close box: only its own sequences close it.
    e.on_close("Feature", [] { return false; });
    // Clicking the question panel reveals the hidden el picture.
    e.on_click("Feature", "qpanel", [this] { e_.feature_form.el->visible = true; });
}

bool Board::is_open() const {
    return e_.feature_form.loaded;
}

void Board::show(const std::string& text) {
    e_.feature_form.displayline.text = text;
}

const std::string& Board::shown() const {
    return e_.feature_form.displayline.text;
}

// load sets loaded before activate runs, so activate's is_open check passes and the squares are
// lit.
void Board::open() {
    load();
    e_.feature_form.show();
    activate();
}

void Board::load() {
    FeatureForm& f = e_.feature_form;
    FeatureState& s = e_.feature;
    MachineState& m = e_.m;
    // The design is restored before anything else, so pictures, texts and enabled states left from
    // the last visit are cleared.
    f.restore_design();
    f.loaded = true;
    e_.gamble.win_timer.start();
    e_.gamble.hitimer.set_interval(200);
    e_.gamble.hitimer.start();
    e_.board_controls.change_display.set_interval(1500);
    e_.board_controls.butflash.start();

    if (auto rgb = display_rgb(m.display_colour))
        f.displayline.fore = *rgb;
    s.continue_choice = 1;
    // Exchange label n shows only when rung n - 1 pays more than the current win. For a £1 win,
    // every label whose rung is worth more than £1 shows.
    for (int n = 2; n <= 9; ++n)
        f.exchange_label(n).visible = Pence{rung_pence[static_cast<std::size_t>(n - 1)]} > m.win_amount;

    f.toplogo.picture = "title2";
    f.jackpotsquare.picture = "jpot";
    f.qpanel->picture = "qpaneldark";
    f.shotbutton->picture = "shotspicdark";
    f.cashbutton->picture = "cashpicdark";
    f.exchangebutton->picture = "exchangepicdark";
    f.featurecollect->picture = "collectpicdark";
    f.hibutton->picture = "hipicdark";
    f.lobutton->picture = "lopicdark";
    // The main window's own dark buttons, until the first flash gives the board's.
    f.nudgebutton->picture = "nudgepicdark";
    f.startbutton->picture = "startpicdark";
    f.stopfeature->picture = "stoppicdark";
    f.picture2->picture = "buttonpanel";

    s.die_value = static_cast<int>(e_.random.draw(6));
    show_die(s.die_value);
    light_die_labels(s.die_value, true);

    s.gamble_step = 1;
    s.first_gamble = true;
    f.exchangebutton->enabled = false;
    s.exchange_flash = 0;
    m.award_name = "";
    s.board_pos = 1;
    s.exit_step = 0;
    m.fastcash_direction = Direction::up;
    // The awards reset before the losing reels and squares are set, and before the mode and
    // jackpot checks below.
    e_.award_hooks.board_loaded();
    set_losing_reels();
    reset_board_squares();
    e_.trail.numbers2.stop();
    e_.feature_start.feature_start.stop();
    e_.board_controls.flashing_lights.stop();
    s.lights_count = 1;
    s.ladder_value = pounds(1);
    // A visit with no win starts at £1 so that there is a ladder rung to stand on.
    if (m.win_amount == Pence{})
        e_.money.set_win(pounds(1));
    light_ladder_value();
    // A win already on rung 9, the jackpot rung, goes straight to the jackpot show. It is never a
    // lucky board, and the mode setup below is skipped.
    if (rung_of(m.win_amount) == 9) {
        m.lucky_board = false;
        e_.board_controls.board_jackpot();
        return;
    }
    // The draw is made on every non-jackpot load, but a lucky board also needs a payout below 75.
    // So with payout at 75 or more, no board is lucky.
    const int lucky_draw = e_.random.draw(2);
    m.lucky_board = m.payout_percent < 75 && lucky_draw == 2;
    if (m.lucky_board)
        f.toplogo.picture = "title";
    // Feature mode goes straight to the exchange. Any other mode is turned into hi-lo.
    if (m.feature_mode == FeatureMode::feature) {
        e_.gamble.start_exchange();
        e_.sounds.play("feature");
        return;
    }
    m.feature_mode = FeatureMode::hilo;
    e_.sounds.play("hilo");
    e_.gamble.gambletimer.start();
    f.featurecollect->enabled = true;
    // No lower guess on a 1 and no higher guess on a 6.
    f.lobutton->enabled = s.die_value != 1;
    f.hibutton->enabled = s.die_value != 6;
}

void Board::activate() {
    // A call while the window is not loaded does nothing, which covers activation events that
    // arrive after unload.
    if (!is_open())
        return;
    light_board_squares();
    e_.feature_start.feature_start.stop();
}

void Board::unload() {
    FeatureForm& f = e_.feature_form;
    MainForm& main = e_.main_form;
    e_.sounds.tune(TuneCommand::stop);
    e_.board_controls.flashing_lights.stop();
    main.trailheld.visible = false;
    e_.trail.trail_flash.stop();
    e_.trail.clear_trail();
    e_.holds.holdbuttontimer.start();
    e_.feature.board_pos = 0;
    e_.feature.exchange_step = 0;
    // The main start button is re-enabled only when the visit ends with nothing won.
    if (e_.m.win_amount == Pence{})
        main.start.enabled = true;
    // The window's timers end with it.
    e_.gamble.stop_timers();
    e_.dice.stop_timers();
    e_.board_controls.stop_timers();
    e_.award_hooks.stop_timers();
    f.unload();
    // The main window becomes the active one again.
    e_.activated("Main");
}

void Board::paint_square(int square, Shade shade) {
    Control& c = e_.feature_form.square(square);
    c.back = square_colour(square_info(square).group, shade);
    // The captions stay readable on both shades: ink on the bright ones,
    // a pale tint of the square's colour on the dark ones.
    c.fore = shade == Shade::dark ? Rgb{235, 225, 190} : black;
}

void Board::reset_board_squares() {
    for (int n = 1; n <= board_squares; ++n)
        paint_square(n, Shade::dark);
    e_.feature_form.jackpotsquare.picture = "jpot";
}

void Board::light_board_squares() {
    for (int n = 1; n <= board_squares; ++n)
        paint_square(n, Shade::bright);
    e_.feature_form.jackpotsquare.picture = "jpotlit";
}

void Board::light_current_square() {
    const int pos = e_.feature.board_pos;
    // Positions outside the board, such as the 0 that unload sets, paint nothing.
    if (pos >= 1 && pos <= board_squares)
        paint_square(pos, Shade::bright);
}

void Board::set_ladder_lamp(Control& lamp, bool lit) {
    lamp.back = lit ? lamp_lit : lamp_dark;
    lamp.fore = lit ? yellow : black;
}

void Board::reset_ladder_lamps() {
    FeatureForm& f = e_.feature_form;
    set_ladder_lamp(*f.losegamble, false);
    for (Control* lamp : f.ladder)
        set_ladder_lamp(*lamp, false);
}

void Board::light_ladder_value() {
    const int rung = rung_of(e_.m.win_amount);
    // Only rungs 0 to 8 light. Rung 9, the jackpot, and -1, an amount that is not a rung, light
    // nothing here.
    if (rung >= 0 && rung <= 8)
        set_ladder_lamp(*e_.feature_form.ladder[static_cast<std::size_t>(rung)], true);
}

void Board::show_die(int face) {
    // For example, face 3 shows the picture "dice3pic".
    e_.feature_form.dicepic->picture = "dice" + std::to_string(face) + "pic";
}

void Board::light_die_labels(int face, bool lit) {
    FeatureForm& f = e_.feature_form;
    // The face is taken as 1 to 6 and used directly as an index with no check.
    const auto i = static_cast<std::size_t>(face - 1);
    f.die_left[i]->fore = lit ? yellow : unlit_number;
    f.die_right[i]->fore = lit ? yellow : unlit_number;
}

void Board::set_losing_reels() {
    FeatureState& s = e_.feature;
    // reel_layout is kept in feature state because nudge_prize_for needs it later in the visit.
    s.reel_layout = static_cast<int>(e_.random.draw(10));
    const LosingLayout& layout = losing_layouts[static_cast<std::size_t>(s.reel_layout - 1)];
    for (int n = 1; n <= 3; ++n)
        e_.reels.set_reel(n, layout.stops[static_cast<std::size_t>(n - 1)]);
}

} // namespace tb
