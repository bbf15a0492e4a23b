// money_format.h: how amounts read on the display and in the side windows.
#pragma once

#include "core/state.h"

#include <string>

namespace tb {

// Both money formats take the decimal separator of the player's regional
// settings as `point`.
//
// "fixed": at least one digit before the point and exactly two after (0.25,
// 10.00, 125.50, -0.60). Every amount reads in full, however large
// (12345680.00, 46116860184273879.04).
std::string fixed(Pence v, char point = '.');

// The currency format of the side windows: "£1,234.50", "-£0.60"; with a
// decimal comma the thousands take points ("£1.234,50").
std::string currency(Pence v, char point = '.');

// Whole pounds, halves to even (12.50 -> 12, 13.50 -> 14), held within the
// 16-bit range of the high-score table.
Integer whole_score(Pence v);

// The shortest text of a Single (up to seven significant digits, no trailing
// zeros): 81.23457, 80, -0.5.
std::string single_plain_text(Single v);

} // namespace tb
