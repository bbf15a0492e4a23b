// display.h: the one-line LED display and the money lines it shows.
#pragma once

#include "core/state.h"
#include "windows/controls.h"

#include <optional>
#include <string>

namespace tb {

class Engine;

// The six colours of the display option, 1..6; nothing for other values.
std::optional<Rgb> display_rgb(int display_colour);

// A blank, the bank, blanks so that the credit starts in column 22, the credit.
std::string bank_credits_line(Pence bank, Pence credits, char point = '.');
// A blank, the bank, five blanks, the win, blanks by the bank alone, the credit.
std::string bank_win_credits_line(Pence bank, Pence win, Pence credits, char point = '.');

class Display {
  public:
    explicit Display(Engine& e) : e_(e) {}
    // Shows a whole line; "" blanks the display.
    void show(const std::string& line);
    void show_bank_credits();
    void show_bank_win_credits();
    // An amount in the "fixed" format with the player's decimal separator.
    std::string money(Pence v) const;

  private:
    Engine& e_;
};

} // namespace tb
