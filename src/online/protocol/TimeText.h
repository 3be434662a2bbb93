// The text form of a race time on the wire: the general form of a single-precision float.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace online::protocol {

// At most 7 significant digits, no trailing zeros, "." as the decimal separator; the
// scientific form ("1E+07", "1E-05") only from 10^7 up and below 10^-5. 64.5f gives "64.5".
std::string FormatTimeText(float seconds);

// Reads a decimal number with optional sign, fraction and exponent, as a float. A ","
// is taken as the decimal separator too, since devices set to a decimal-comma number
// format write times that way. Anything else, including surrounding text, is refused.
std::optional<float> ParseTimeText(std::string_view text);

}  // namespace online::protocol
