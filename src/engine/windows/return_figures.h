// return_figures.h: Return to Player: the return this build's simulator
// measured, beside the player's session and the machine's overall return.
// Every front end draws these figures and texts as they are.
#pragma once

#include "core/pence.h"

#include <string>
#include <string_view>

namespace tb {

class Engine;

// The simulator's figures as the build wrote them: `key: value` lines.
struct MeasuredReturn {
    double percent = 0;  // return_percent
    long long games = 0; // games
    std::string
        error; // why the figures could not be read ("measured return, line N: ..."), if they could not
};
MeasuredReturn read_measured_return(std::string_view text);

// Paid as a share of staked, in per cent; nothing staked returns nothing.
double return_percent(Pence staked, Pence paid);
// "79.47 %", with the machine's decimal point.
std::string return_percent_text(double percent, char point);

struct ReturnFigures {
    double measured = 0, session = 0, overall = 0; // the three bars
    std::string measured_text, session_text, overall_text;
};
ReturnFigures return_figures(const Engine& e, const MeasuredReturn& measured);

} // namespace tb
