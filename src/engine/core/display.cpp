// display.cpp: the money lines of the display.
#include "core/display.h"

#include "core/concat.h"
#include "core/money_format.h"
#include "engine.h"

#include <array>

namespace tb {

std::optional<Rgb> display_rgb(int display_colour) {
    static constexpr std::array<Rgb, 6> colours = {{
        led_design_colour, // red
        {255, 128, 255},   // purple
        {255, 128, 128},   // pink
        {0, 255, 255},     // blue
        {255, 255, 0},     // yellow
        {128, 255, 128},   // green
    }};
    // Option values 1 to 6 map to the table's indexes 0 to 5.
    if (display_colour < 1 || display_colour > 6)
        return std::nullopt;
    return colours[static_cast<std::size_t>(display_colour - 1)];
}

namespace {
// Wider banks take fewer blanks so that the credit keeps its column.
std::size_t blanks_for_bank(Pence bank, std::size_t base) {
    // A bank of £100 or more is one character wider than one of £10, and two wider than one under
    // £10.
    if (bank >= pounds(100))
        return base - 2;
    if (bank >= pounds(10))
        return base - 1;
    return base;
}
} // namespace

// The bank's width decides the blanks, so a bank of £5 gets all 16 blanks and one of £150 gets 14.
std::string bank_credits_line(Pence bank, Pence credits, char point) {
    return concat(
        {" ", fixed(bank, point), std::string(blanks_for_bank(bank, 16), ' '), fixed(credits, point)});
}

// Only the bank's width sets the blanks here; the win's width is not counted.
std::string bank_win_credits_line(Pence bank, Pence win, Pence credits, char point) {
    return concat({" ", fixed(bank, point), "     ", fixed(win, point),
                   std::string(blanks_for_bank(bank, 6), ' '), fixed(credits, point)});
}

// The text replaces the whole display line, and nothing else on the form changes.
void Display::show(const std::string& line) {
    e_.main_form.displayline.text = line;
}

// Uses the engine's current decimal separator, so the text follows the player's option each time
// it is called.
std::string Display::money(Pence v) const {
    return fixed(v, e_.decimal_point);
}

void Display::show_bank_credits() {
    show(bank_credits_line(e_.m.bank, e_.main.credits, e_.decimal_point));
}

void Display::show_bank_win_credits() {
    show(bank_win_credits_line(e_.m.bank, e_.m.win_amount, e_.main.credits, e_.decimal_point));
}

} // namespace tb
