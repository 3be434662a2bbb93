// The text forms of stored numbers. Floats always use "." whatever the device locale, so a
// save stays readable when the player changes the phone's language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace savedstate {

// Decimal digits, "-" when negative, no grouping.
std::string FormatInt(int value);
// General form with at most 7 significant digits and no trailing zeros ("0.75", "12.5");
// scientific with "E", a sign and at least two exponent digits when the decimal exponent is
// 7 or more or -5 or less ("1E+07", "1E-05"); "NaN", "Infinity", "-Infinity".
std::string FormatFloat(float value);

// Optional surrounding white space and sign; nullopt for anything else or out of range.
std::optional<int> ParseInt(std::string_view text);
// Optional surrounding white space, sign, fraction and exponent; with allowGroupSeparators
// also "," between the digits before the point ("1,000.5"). nullopt for anything else or a
// value beyond float range.
std::optional<float> ParseFloat(std::string_view text, bool allowGroupSeparators);

}  // namespace savedstate
