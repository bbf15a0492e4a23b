// money_belt.cpp: Money Belt and Super Money Belt.
#include "awards/money_belt.h"

#include "core/concat.h"
#include "core/money.h"
#include "engine.h"

#include <array>

namespace tb {

namespace {

using BeltValues = std::array<int, 27>; // pence

// clang-format off
constexpr std::array<BeltValues, 5> money_belts = {{
    {60, 40, 80, 20, 100, 60, 40, 90, 60, 110, 30, 20, 110, 50, 80, 20, 270, 60, 20, 20, 20, 40, 200, 20, 80, 30, 100},
    {20, 80, 100, 100, 60, 100, 40, 20, 40, 130, 30, 40, 120, 30, 80, 100, 160, 40, 80, 20, 40, 40, 200, 220, 80, 30, 200},
    {100, 60, 20, 220, 20, 40, 60, 110, 80, 80, 30, 20, 110, 50, 80, 20, 150, 20, 120, 120, 40, 60, 220, 20, 20, 10, 80},
    {40, 60, 120, 120, 80, 20, 60, 120, 80, 80, 30, 20, 100, 60, 60, 20, 40, 20, 80, 40, 80, 20, 100, 20, 40, 20, 100},
    {80, 20, 160, 20, 80, 120, 60, 90, 20, 300, 40, 40, 120, 20, 80, 40, 60, 80, 80, 40, 80, 20, 40, 20, 300, 20, 300},
}};
// Super Money Belt values, laid out like money_belts; belt() builds these as entries 5 to 9 of its
// cache, after the five ordinary belts.
constexpr std::array<BeltValues, 5> super_belts = {{
    {240, 100, 180, 60, 100, 60, 240, 90, 260, 110, 100, 220, 320, 150, 60, 120, 370, 60, 120, 120, 80, 140, 200, 20, 480, 130, 200},
    {100, 140, 200, 180, 100, 160, 140, 80, 240, 110, 30, 420, 110, 150, 80, 220, 370, 60, 160, 120, 60, 120, 200, 20, 800, 140, 100},
    {200, 120, 220, 40, 200, 260, 220, 70, 200, 140, 160, 200, 120, 300, 60, 320, 370, 160, 120, 120, 80, 400, 160, 20, 480, 130, 20},
    {220, 160, 140, 200, 110, 160, 140, 60, 220, 110, 30, 420, 400, 150, 80, 420, 370, 60, 180, 120, 80, 140, 200, 20, 280, 120, 80},
    {150, 180, 180, 220, 100, 260, 120, 50, 160, 120, 200, 320, 160, 200, 60, 540, 120, 260, 120, 120, 60, 140, 240, 20, 460, 220, 100},
}};
// clang-format on

constexpr int belt_length = 247;
// belt_length matches make_belt's output: 9 blanks and 4 characters for the first value, then 26
// times 5 blanks and 4 characters, so 13 + 234 = 247.
constexpr int display_width = 26;
constexpr int second_tune_at = 130;
// At this step scroll's window is exactly the belt's last 26 characters, so an unstopped belt
// halts while a full display of values still shows.
constexpr int self_stop_at = belt_length - display_width; // 221
constexpr int intro_start = 20;
// pay counts belt_step from 0: EQUALS shows at step 5, the win flashes on steps 10 to 20 and the
// award ends at step 21.
constexpr int pay_equals = 5;
constexpr int pay_flash_from = 10;
constexpr int pay_flash_to = 20;
constexpr int pay_end = 21;

// Formats pence in 0..999 as "d.dd", one digit per place: 270 gives "2.70" and 10 gives "0.10".
std::string four_chars(int pence) {
    return {static_cast<char>('0' + pence / 100), '.', static_cast<char>('0' + pence / 10 % 10),
            static_cast<char>('0' + pence % 10)};
}

// Each value takes four characters and is preceded by five blanks, so every value starts nine
// characters after the one before it.
std::string make_belt(const BeltValues& values) {
    std::string text(9, ' ');
    text += four_chars(values[0]);
    for (std::size_t i = 1; i < values.size(); ++i)
        text += std::string(5, ' ') + four_chars(values[i]);
    return text;
}

// An empty or all-blank string gives an empty string.
std::string without_leading_blanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// Skips the four characters of one "d.dd" value and keeps at most a display's width after them; a
// string of four characters or fewer gives an empty string.
std::string from_fifth(const std::string& s) {
    return s.size() > 4 ? s.substr(4, display_width) : std::string();
}

} // namespace

// The ten belt strings are built once, on the first call, and the returned reference stays valid
// for the rest of the program.
const std::string& belt(bool super, int n) {
    static const auto belts = [] {
        std::array<std::string, 10> all;
        for (std::size_t i = 0; i < 5; ++i) {
            all[i] = make_belt(money_belts[i]);
            all[i + 5] = make_belt(super_belts[i]);
        }
        return all;
    }();
    // n is clamped into 1..5, so 0 gives belt 1 and 9 gives belt 5; n = 3 with super picks cache
    // entry 7.
    const int i = n < 1 ? 0 : n > 5 ? 4 : n - 1;
    return belts[static_cast<std::size_t>(super ? i + 5 : i)];
}

std::optional<int> belt_value_pence(const std::string& text) {
    auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // Only the first four characters are checked, so "2.70     0.60" still reads as 270.
    if (text.size() < 4 || !digit(0) || text[1] != '.' || !digit(2) || !digit(3))
        return std::nullopt;
    return (text[0] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
}

MoneyBelt::MoneyBelt(Engine& e) : moneybelttimer(e.scheduler, "moneybelttimer", 150), e_(e) {
    moneybelttimer.on_tick([this] { tick(); });
    // Starting the award puts the state back to the intro; belt_step is not reset here but by the
    // load hook below.
    e.award_hooks.provide("moneybelttimer", [this] {
        belt_state = 0;
        moneybelttimer.start();
    });
    e.award_hooks.provide_stop("moneybelt", [this] { stop(); });
    e.award_hooks.provide_load([this] { belt_step = 0; });
    e.award_hooks.provide_unload([this] { moneybelttimer.stop(); });
}

// Does what scroll does when the belt reaches self_stop_at, so a player's stop and a self stop
// both lead into state 2.
void MoneyBelt::stop() {
    e_.feature_form.stopfeature->enabled = false;
    e_.m.award_name = "moneybelt";
    belt_state = 2;
    e_.sounds.play("boing");
}

void MoneyBelt::tick() {
    switch (belt_state) {
    case 0:
        intro();
        break;
    case 1:
        scroll();
        break;
    case 2:
        // A window opening with two blanks sits in a gap between values, so scrolling gives way to
        // aligning; otherwise the belt keeps scrolling one character per tick.
        if (belt_window.size() >= 2 && belt_window.compare(0, 2, "  ") == 0)
            belt_state = 3;
        else
            scroll();
        break;
    case 3:
        align();
        break;
    default:
        pay();
        break;
    }
}

void MoneyBelt::intro() {
    // Other steps below 10 show nothing new and only count; after the load hook's reset the intro
    // counts from step 0.
    if (belt_step == 1) {
        e_.board.show(e_.m.award_name == "moneybelt" ? "    * TAKEN MONEY BELT *"
                                                     : "    * SUPER MONEY BELT *");
    } else if (belt_step >= 10 && belt_step < intro_start) {
        e_.board.show(belt_step % 2 == 0 ? "       * GET READY *" : " ");
    } else if (belt_step == intro_start) {
        // belt() clamps its number, so whatever the draw returns selects one of the five belts; an
        // award_name other than "moneybelt" selects a super belt.
        const int r = e_.random.draw(5);
        belt_text = belt(e_.m.award_name != "moneybelt", r);
        // scroll counts from step 1, so its first window already drops the belt's first character.
        belt_step = 1;
        belt_state = 1;
        e_.feature_form.stopfeature->enabled = true;
        e_.sounds.tune(TuneCommand::stop);
        e_.sounds.play("fastcash");
        return;
    }
    ++belt_step;
}

void MoneyBelt::scroll() {
    const int left = belt_length - belt_step;
    belt_window =
        left <= 0 ? std::string() : belt_text.substr(belt_text.size() - static_cast<std::size_t>(left));
    e_.board.show(belt_window);
    if (belt_state == 1) {
        if (belt_step == second_tune_at)
            e_.sounds.play("fastcash");
        if (belt_step == self_stop_at) {
            e_.feature_form.stopfeature->enabled = false;
            belt_state = 2;
            e_.sounds.play("boing");
        }
    }
    ++belt_step;
}

void MoneyBelt::align() {
    // Drops one character per tick until the window is two blanks then a value; "     2.70" takes
    // three ticks to become "  2.70".
    if (belt_window.size() >= 3 && belt_window[2] == ' ') {
        belt_window.erase(0, 1);
        e_.board.show(belt_window);
        ++belt_step;
        return;
    }
    // The window now begins with two blanks and a value: read three values.
    std::string w = without_leading_blanks(belt_window.substr(0, display_width));
    // The first 26 characters hold exactly "  d.dd     d.dd     d.dd  ", three values. For "  2.70
    // 0.60     0.20" the reads give 270, 60 and 20 and a win of 350 pence; a value that does not
    // parse counts as 0.
    const int v1 = belt_value_pence(w).value_or(0);
    w = without_leading_blanks(from_fifth(w));
    const int v2 = belt_value_pence(w).value_or(0);
    w = without_leading_blanks(from_fifth(w));
    const int v3 = belt_value_pence(w).value_or(0);
    const Display& d = e_.display;
    e_.board.show(
        concat({"   ", d.money(Pence{v1}), "  +  ", d.money(Pence{v2}), "  +  ", d.money(Pence{v3})}));
    e_.money.set_win(Pence{v1 + v2 + v3});
    // pay counts its steps from 0, so the step is reset before entering state 4.
    belt_step = 0;
    belt_state = 4;
}

void MoneyBelt::pay() {
    if (belt_step == pay_equals) {
        e_.board.show("           EQUALS");
    } else if (belt_step >= pay_flash_from && belt_step <= pay_flash_to) {
        if (belt_step % 2 == 0)
            e_.board.show(concat({"           ", e_.display.money(e_.m.win_amount)}));
        else
            e_.board.show(" ");
        if (belt_step == pay_flash_from)
            e_.sounds.play("win");
    } else if (belt_step == pay_end) {
        // Returns to the intro state so the next award begins there, and stops the timer so tick
        // no longer runs.
        belt_state = 0;
        belt_step = 0;
        moneybelttimer.stop();
        e_.board_controls.start_exit();
        return;
    }
    ++belt_step;
}

} // namespace tb
