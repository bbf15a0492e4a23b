// pay_table.h: the end of a spin: the line looked up in the pay table, the
// holds released, the totals counted and the play closed.
#pragma once

#include "core/state.h"

#include <array>
#include <string>

namespace tb {

class Engine;

// A line pays only with three of a kind, or with three sevens of both colours.
struct PayLine {
    const char* symbol; // all three line symbols; nullptr for the mixed sevens
    Pence win;
};

// In the order the machine tests them; at most one matches.
inline constexpr std::array<PayLine, 8> pay_table = {{
    {"cherry", pounds(2)},
    {"bell", pounds(15)},
    {"rseven", pounds(8)},
    {"bseven", pounds(6)},
    {"pound", pounds(1)},
    {"melon", pounds(4)},
    {"bar", pounds(5)},
    {nullptr, pounds(1)},
}};

// What the line pays, 0 when it pays nothing.
Pence line_win(const std::string& s1, const std::string& s2, const std::string& s3);

class PayTable {
  public:
    explicit PayTable(Engine& e) : e_(e) {}

    // The last reel of a paid play has stopped.
    void reels_stopped();
    // Sets win_amount from the line when it pays; a win of 1.00 or more is
    // handed on to be paid.
    void evaluate_line();
    void release_holds();
    // Closes a play: holds may be offered and START lights again while there is credit.
    void end_of_game();

  private:
    Engine& e_;
};

} // namespace tb
