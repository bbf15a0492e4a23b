// board_form.cpp: where every control of the feature board sits, and what
// each square is.
#include "board/board_form.h"

#include <cmath>

namespace tb {

namespace {

using K = SquareKind;
using G = SquareGroup;

// clang-format off
constexpr std::array<SquareInfo, board_squares> squares_table = {{
    {"Start\n",            G::red,    K::start,      "",               0, "        TUMBLEBRASS",      "     PRESS START TO GO",   14},
    {"Seven Spinner\n",    G::yellow, K::award,      "luckysevens",    0, "       SEVEN SPINNER",     "    COLLECT, OR MOVE ON?", 9},
    {"\xC2\xA3" "1\n",     G::green,  K::cash,       "money",          1, "        COLLECT 1.00",     "       OR MOVE ON?",       26.25},
    {"Cash Shot\n",        G::yellow, K::award,      "cashclimber",    0, "        CASH SHOT",        "      OR GO FOR MORE?",    11},
    {"1 Shot",             G::pink,   K::shots,      "shots",          1, "       COLLECT 1 SHOT",    "       OR GO FOR MORE?",   12},
    {"Fast Cash\n",        G::yellow, K::award,      "fastcash",       0, "        TRY FASTCASH",     "         OR GO AGAIN",     11},
    {"?\n",                G::yellow, K::deep_water, "",               0, nullptr,                    nullptr,                    26.25},
    {"2 Shots",            G::pink,   K::shots,      "shots",          2, "      COLLECT 2 SHOTS",    "        OR GAMBLE?",       12},
    {"Cash Ladder\n",      G::yellow, K::award,      "CASHladder",     0, "    CASH LADDER REPEATER", "        OR CARRY ON",      10},
    {"\xC2\xA3" "2\n",     G::green,  K::cash,       "",               2, "         COLLECT 2.00",    "         OR GAMBLE ?",     26.25},
    {"All or\nNothing\n",  G::yellow, K::award,      "allornothing",   0, "       ALL OR NOTHING",    "     TAKE THE GAMBLE..?",  9},
    {"2 Nudges\n",         G::red,    K::nudges,     "nudges",         2, "          2 NUDGES",       nullptr,                    11},
    {"?\n",                G::yellow, K::deep_water, "",               0, nullptr,                    nullptr,                    26.25},
    {"Money Belt\n",       G::yellow, K::award,      "moneybelt",      0, "         MONEY BELT",      "          LUCKY ?",        10},
    {"3 Nudges\n",         G::red,    K::nudges,     "nudges",         3, "          3 NUDGES",       nullptr,                    11},
    {"Cash\nLadder\n",     G::yellow, K::award,      "CASHladder",     0, "    CASH LADDER REPEATER", "        OR CARRY ON",      10},
    {"\xC2\xA3" "3\n",     G::green,  K::cash,       "",               3, "         COLLECT 3.00",    "       OR GO FOR MORE",    26.25},
    {"Jackpot Dash\n",     G::yellow, K::award,      "powergamble",    0, "        JACKPOT DASH",     "    JACKPOT OR A POUND?",  9},
    {"3 Shots",            G::pink,   K::shots,      "shots",          3, "      COLLECT 3 SHOTS",    "        OR CARRY ON",      12},
    {"Cash\nStoppa\n",     G::yellow, K::award,      "CASHstopper",    0, "        CASH STOPPA",      "     HOW FAST ARE YOU?",   10},
    {"?\n",                G::yellow, K::deep_water, "",               0, nullptr,                    nullptr,                    26.25},
    {"5 Shots",            G::pink,   K::shots,      "shots",          5, "      COLLECT 5 SHOTS",    "      OR GO FOR MORE?",    12},
    {"Cash Dash\n",        G::yellow, K::award,      "CASHdash",       0, "     COLLECT CASH DASH",   "        OR GO AGAIN",      11},
    {"\xC2\xA3" "5\n",     G::green,  K::cash,       "",               5, "         COLLECT 5.00",    "        ? ? ? ? ? ?",      26.25},
    {"Reel Skill\n",       G::yellow, K::award,      "reelskill",      0, "         REEL SKILL",      "        OR CARRY ON",      11},
    {"5 Nudges\n",         G::red,    K::nudges,     "nudges",         5, "          5 NUDGES",       nullptr,                    11},
    {"Pick a Win\n",       G::yellow, K::award,      "pickawin",       0, nullptr,                    nullptr,                    10},
    {"?\n",                G::yellow, K::deep_water, "",               0, nullptr,                    nullptr,                    26.25},
    {"7 Nudges\n",         G::red,    K::nudges,     "nudges",         7, "          7 NUDGES",       nullptr,                    11},
    {"Win Spins\n",        G::yellow, K::award,      "winspins",       0, nullptr,                    nullptr,                    11},
    {"\xC2\xA3" "6\n",     G::green,  K::cash,       "",               6, "         COLLECT 6.00",    "        OR CARRY ON",      26.25},
    {"Super Money\n",      G::yellow, K::award,      "supermoneybelt", 0, "      SUPER MONEY BELT",   "        IF YOU DARE",      10},
    {"7 Shots",            G::pink,   K::shots,      "shots",          7, "      COLLECT 7 SHOTS",    "        OR CARRY ON",      12},
    {"?\n",                G::yellow, K::deep_water, "",               0, nullptr,                    nullptr,                    26.25},
    {"Lets Spin\n",        G::yellow, K::award,      "rollem",         0, "         LET'S SPIN",      "       GOT THE SKILL?",    11},
    {"9 Shots",            G::pink,   K::shots,      "shots",          9, "      COLLECT 9 SHOTS",    "        OR CARRY ON",      12},
    {"?\n",                G::yellow, K::deep_water, "",               0, nullptr,                    nullptr,                    26.25},
    {"\xC2\xA3" "8\n",     G::green,  K::cash,       "",               8, "         COLLECT 8.00",    "       BEFORE YOU LOSE",   26.25},
    {"Win Streak\n",       G::yellow, K::award,      "winstreak",      0, "         WIN STREAK",      "        OR CARRY ON",      10},
    {"9\nNudges\n",        G::red,    K::nudges,     "nudges",         9, "          9 NUDGES",       nullptr,                    11},
    {"Super Repeater\n",   G::yellow, K::award,      "superrepeater",  0, "       SUPER REPEATER",    "       FEELING LUCKY?",    9},
    {"?\n",                G::yellow, K::deep_water, "",               0, nullptr,                    nullptr,                    26.25},
}};
// clang-format on

constexpr std::array<int, 7> column_left = {2280, 3240, 4200, 5160, 6120, 7080, 8040};
// Squares are 975 by 735 twips. Rows are 840 apart, which leaves a 105-twip gap that corner_extra
// bridges.
constexpr int square_width = 975;
constexpr int square_height = 735;
// The square at each turn of the snake reaches up to the row above.
constexpr int corner_extra = 120;

// Where square n sits: the snake climbs from the bottom row, turning at
// each end; the square at each turn reaches up to the row above.
Rect square_rect(int n) {
    // These defaults apply only to the last square, n == board_squares: the rightmost column in
    // the top row.
    int column = 6;
    int top = 1680;
    // Squares 1 to 6 run right to left along the bottom row: square 1 is in column 5 and square 6
    // in column 0.
    if (n <= 6) {
        column = 6 - n;
        top = 6720;
    } else if (n < board_squares) {
        // For example, square 7 is row 1, pos 0, column 0 and top 5880. Square 14 is row 2, pos 0,
        // so column 6 (6 - 0) and top 5040. Rows alternate direction.
        const int row = (n - 7) / 7 + 1;
        const int pos = (n - 7) % 7;
        column = row % 2 == 1 ? pos : 6 - pos;
        top = 6720 - 840 * row;
    }
    Rect rect{column_left[static_cast<std::size_t>(column)], top, square_width, square_height};
    // Squares 6, 13, 20, 27, 34 and 41 are the turns. Each grows upward by corner_extra toward the
    // square above it.
    if (n % 7 == 6) {
        rect.y -= corner_extra;
        rect.h += corner_extra;
    }
    return rect;
}

// Index i names the lamp for rung i, from £1.00 at rung 0 to the jackpot at rung 9.
constexpr std::array<const char*, 10> ladder_names = {"m1", "m160", "m2", "m240", "m360",
                                                      "m4", "m5",   "m6", "m8",   "m10"};
constexpr std::array<const char*, 10> ladder_texts = {"\xC2\xA3"
                                                      "1.00",
                                                      "\xC2\xA3"
                                                      "1.60",
                                                      "\xC2\xA3"
                                                      "2.00",
                                                      "\xC2\xA3"
                                                      "3.00",
                                                      "\xC2\xA3"
                                                      "3.60",
                                                      "\xC2\xA3"
                                                      "4.00",
                                                      "\xC2\xA3"
                                                      "5.00",
                                                      "\xC2\xA3"
                                                      "6.00",
                                                      "\xC2\xA3"
                                                      "8.00",
                                                      "\xC2\xA3"
                                                      "15.00"};
constexpr int ladder_left = 10440;
constexpr int ladder_width = 1575;
constexpr int ladder_height = 480;
// Rung 0 (m1) sits just above LOSE; the rungs climb 545 twips apart.
int ladder_top(std::size_t rung) {
    // For example, rung 0 is at 6535 and rung 8 at 2175. Rung 9 does not use this and is placed at
    // 1200.
    return 6535 - 545 * static_cast<int>(rung);
}

// Lamps start unlit: black text on dark red, the same colours Board::set_ladder_lamp uses for off.
Control lamp(const char* name, Rect r, const char* text, double points) {
    Control c{ControlKind::label, name, r};
    c.text = text;
    c.fore = {0, 0, 0};
    c.back = {192, 0, 0};
    c.font = "Arial Black";
    c.font_points = points;
    c.border = true;
    return c;
}

// Transparent and centred, so only the text shows over the board background.
Control text_label(std::string name, Rect r, const char* text, Rgb fore, double points) {
    Control c{ControlKind::label, std::move(name), r};
    c.text = text;
    c.fore = fore;
    c.font = "Arial Black";
    c.font_points = points;
    c.transparent = true;
    c.centred = true;
    return c;
}

// Board buttons start disabled. Board and BoardControls enable them as offers arise.
Control board_button(const char* name, Rect r, const char* pic) {
    Control c = picture_button(name, r, pic);
    c.enabled = false;
    return c;
}

} // namespace

const SquareInfo& square_info(int square) {
    // The square must be 1 to board_squares. There is no check here, and 0 or a larger number
    // indexes outside the table.
    return squares_table[static_cast<std::size_t>(square - 1)];
}

// Only an exact match counts. For example, £1.70 is no rung and gives -1, which the ladder helpers
// treat as nothing to light.
int rung_of(Pence amount) {
    for (std::size_t i = 0; i < rung_pence.size(); ++i)
        if (Pence{rung_pence[i]} == amount)
            return static_cast<int>(i);
    return -1;
}

// The three references are bound from add in the initializer list, before the body adds the rest.
// Every later control is reached through a pointer that add returns.
FeatureForm::FeatureForm()
    : toplogo(add(picture_box("toplogo", {0, 0, 12015, 1095}, "title2"))),
      displayline(add(Control{ControlKind::display, "displayline", {2280, 1200, 6735, 405}})),
      jackpotsquare(add(picture_box("jackpotsquare", {2280, 1680, 5775, 855}, "jpot"))) {
    name = "Feature";
    caption = "Tumblebrass Feature Board";
    width = 12000;
    height = 8715;
    background = "boardback";
    back_colour = {0, 0, 0};
    frame = FrameStyle::fixed;
    no_close_box = true;
    displayline.text = " ";
    displayline.fore = {255, 0, 0};

    for (int n = 1; n <= board_squares; ++n) {
        const SquareInfo& info = square_info(n);
        Control sq{ControlKind::label, "square" + std::to_string(n), square_rect(n)};
        sq.text = info.caption;
        // Square 11's two-line caption uses plain bold Arial where every other square uses Arial
        // Black.
        sq.font = n == 11 ? "Arial" : "Arial Black";
        sq.bold = n == 11;
        sq.font_points = info.font_points;
        sq.border = true;
        squares[static_cast<std::size_t>(n - 1)] = &add(sq);
    }
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        const bool top = i == 9;
        // The jackpot rung sits at the top, level with the display line, and is taller (855) to
        // hold its caption and figures.
        const Rect r{ladder_left, top ? 1200 : ladder_top(i), ladder_width, top ? 855 : ladder_height};
        ladder[i] = &add(lamp(ladder_names[i], r, ladder_texts[i], 12));
    }
    // The jackpot rung's figures sit low, under its own caption.
    ladder[9]->text = std::string("\n") + ladder_texts[9];
    losegamble = &add(lamp("losegamble", {ladder_left, 7080, ladder_width, ladder_height}, "LOSE", 12));
    label1 = &add(text_label("Label1", {ladder_left, 1260, ladder_width, 360}, "JACKPOT", {255, 255, 0}, 11));
    for (int n = 2; n <= 9; ++n) {
        // Exchange label n sits beside rung n - 1 at ladder_top(n - 1). Label 2, for example, is
        // level with rung 1.
        Control& x = add(text_label("exchange" + std::to_string(n),
                                    {9240, ladder_top(static_cast<std::size_t>(n - 1)), 1170, ladder_height},
                                    "Exchange", {255, 255, 0}, 9));
        x.visible = false;
        exchange[static_cast<std::size_t>(n - 2)] = &x;
    }

    dicepic = &add(picture_box("dicepic", {480, 1560, 1455, 1455}, "dice1pic"));
    for (int face = 1; face <= 6; ++face) {
        // Faces stack with 6 on top: face 6 at 1575 and face 1 at 2775.
        const int top = 1575 + 240 * (6 - face);
        const std::string digit = std::to_string(face);
        Control l = text_label("die" + digit, {240, top, 225, 240}, "", {255, 0, 0}, 9);
        l.text = digit;
        die_left[static_cast<std::size_t>(face - 1)] = &add(l);
        Control r = text_label("die_" + digit, {2040, top, 225, 240}, "", {255, 0, 0}, 9);
        r.text = digit;
        die_right[static_cast<std::size_t>(face - 1)] = &add(r);
    }
    hibutton = &add(board_button("hibutton", {480, 3000, 735, 735}, "hipicdark"));
    lobutton = &add(board_button("lobutton", {1200, 3000, 735, 735}, "lopicdark"));
    qpanel = &add(picture_box("qpanel", {240, 3960, 1905, 2625}, "qpaneldark"));
    el = &add(picture_box("el", {240, 6840, 1905, 660}, "el"));
    el->visible = false;

    picture2 = &add(picture_box("picture2", {0, 7560, 12015, 1335}, "buttonpanel"));
    constexpr int bw = 1215, bh = 1050, by = 7640;
    featurecollect = &add(board_button("featurecollect", {480, by, bw, bh}, "collectpicdark"));
    shotbutton = &add(board_button("shotbutton", {3120, by, bw, bh}, "shotspicdark"));
    cashbutton = &add(board_button("cashbutton", {5040, by, bw, bh}, "cashpicdark"));
    nudgebutton = &add(board_button("nudgebutton", {6960, by, bw, bh}, "fnudgepicdark"));
    // The exchange button covers the stop button until an exchange hides it.
    stopfeature = &add(board_button("stopfeature", {8880, by, bw, bh}, "fstoppicdark"));
    // The exchange button is added after the stop button at the same rectangle, so it sits over
    // it.
    exchangebutton = &add(board_button("exchangebutton", {8880, by, bw, bh}, "exchangepicdark"));
    startbutton = &add(board_button("startbutton", {10440, by, bw, bh}, "fstartpicdark"));
    // The snapshot is taken after every control is added, so restore_design brings back this exact
    // first state.
    design_ = controls;
}

void FeatureForm::restore_design() {
    // Element by element, so that every reference to a control stays valid.
    for (std::size_t i = 0; i < controls.size(); ++i)
        controls[i] = design_[i];
    caption = "Tumblebrass Feature Board";
    background = "boardback";
}

} // namespace tb
