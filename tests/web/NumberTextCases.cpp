// Prints how the stored-number and time text functions write and read a table of awkward
// values. The desktop and browser builds run it and their outputs must be identical, since
// the browser's C++ library writes and reads floats through a different path.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "online/protocol/TimeText.h"
#include "savedstate/NumberText.h"

namespace {

std::string Bits(std::optional<float> value) {
    if (!value) return "none";
    std::uint32_t bits = 0;
    std::memcpy(&bits, &*value, sizeof bits);
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(bits));
    return text;
}

}  // namespace

int main() {
    const float inf = std::numeric_limits<float>::infinity();
    const float written[] = {0.0f, -0.0f, 0.75f, 12.5f, 64.5f, 1.0f / 3.0f, 2.0f / 3.0f,
                             9999999.0f, 10000000.0f, 1e7f, 12345678.0f, 0.0001f, 0.00001f,
                             0.000012345f, 1e-38f, 1e-45f, 3.4028235e38f, -123.456f, 59.99995f,
                             0.1f, 0.2f, 1234.5675f, 99.99999f, inf, -inf,
                             std::numeric_limits<float>::quiet_NaN()};
    for (float value : written) {
        std::printf("write %s | %s | %s\n", Bits(value).c_str(),
                    savedstate::FormatFloat(value).c_str(),
                    online::protocol::FormatTimeText(value).c_str());
    }
    const char* read[] = {"0", "-0", "0.75", "+1.5", " 2.5 ", "1E+07", "1e-05", "1E-5", ".5",
                          "5.", "-.5", "1,000.5", "1,0,0", ",5", "1,,0", "0x10", "0x1p3",
                          "inf", "-Infinity", "nan", "NaN", "1e39", "-1e39", "1e-50", "1e-45",
                          "1.17549435e-38", "3.4028235e38", "3.4028236e38", "++1", "+-1",
                          "-", "+", "", "e5", "1e", "1e+", "1.5x", "12,5", "0.1", "59.999950",
                          "123456789012345678901234567890", "0.000000000000000000000000001"};
    for (const char* text : read) {
        std::printf("read \"%s\" | %s | %s | %s\n", text,
                    Bits(savedstate::ParseFloat(text, false)).c_str(),
                    Bits(savedstate::ParseFloat(text, true)).c_str(),
                    Bits(online::protocol::ParseTimeText(text)).c_str());
    }
    return 0;
}
