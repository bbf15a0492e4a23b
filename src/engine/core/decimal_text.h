// decimal_text.h: numbers as plain decimal text, the same on every build.
//
// Exact big-number arithmetic, no locale and no floating-point library calls
// beyond ldexp/frexp, so the desktop and the browser read and write the state
// files to the same bits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tb {

// The whole of `text` as a decimal number: an optional minus sign, at least
// one digit with at most one point among them, an optional exponent "e"/"E"
// with an optional sign. Rounded to the nearest
// double, ties to even. Nothing when the text is not such a number, or when
// its value is beyond the largest double or too small to be told from zero;
// then `beyond_double`, when given, says which of the two it was.
std::optional<double> read_decimal(std::string_view text, bool* beyond_double = nullptr);

// `v` with `significant` significant digits (1 to 17), rounded to nearest,
// ties to even, as printf's "%.*g" writes it in the C locale: no trailing
// zeros, an exponent "e+NN" below 1e-4 or from 10^significant on, "inf",
// "nan" and a minus sign for negative values (also "-0").
std::string general_decimal(double v, int significant);

} // namespace tb
