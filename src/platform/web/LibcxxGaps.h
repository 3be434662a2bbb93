// What the browser build's libc++ 13 lacks of C++20 and the game uses: coroutines outside
// std::experimental, std::bit_cast, and floating-point to_chars / from_chars. The build
// includes this header in every translation unit; with a complete library it is not used.
// The number text must be byte-for-byte what the desktop writes and reads, so the cases in
// tests/web are run through both.
#pragma once

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <experimental/coroutine>
#include <system_error>
#include <type_traits>

namespace std {

using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
             is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

namespace web_gaps {

// printf's conversions are what the standard defines these formats by.
template <class Number>
to_chars_result Format(char* first, char* last, Number value, chars_format format, int precision) {
    const char* spec = format == chars_format::scientific ? "%.*e"
                       : format == chars_format::fixed    ? "%.*f"
                                                          : "%.*g";
    const int length = snprintf(nullptr, 0, spec, precision, static_cast<double>(value));
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    char buffer[512];
    if (length >= static_cast<int>(sizeof buffer)) return {last, errc::value_too_large};
    snprintf(buffer, sizeof buffer, spec, precision, static_cast<double>(value));
    memcpy(first, buffer, static_cast<size_t>(length));
    return {first + length, errc{}};
}

inline bool StartsWithWord(const char* first, const char* last, const char* word) {
    for (; *word; ++word, ++first) {
        if (first == last || (*first | 0x20) != *word) return false;
    }
    return true;
}

// strtod after from_chars' own rules: no leading space or "+", no hexadecimal, the value
// left alone when the text is no number or out of range.
template <class Number>
from_chars_result Parse(const char* first, const char* last, Number& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const bool word = StartsWithWord(p, last, "inf") || StartsWithWord(p, last, "nan");
    const bool digitOrPoint = p != last && ((*p >= '0' && *p <= '9') || *p == '.');
    if (!word && !digitOrPoint) return {first, errc::invalid_argument};
    char buffer[512];
    size_t length = 0;
    for (const char* q = first; q != last && length + 1 < sizeof buffer; ++q, ++length) {
        const char c = *q;
        const bool decimal = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' ||
                             c == '-' || c == '+';
        if (!word && !decimal) break;
        buffer[length] = c;
    }
    buffer[length] = '\0';
    char* end = nullptr;
    errno = 0;
    const double parsed = is_same_v<Number, float> ? strtof(buffer, &end) : strtod(buffer, &end);
    if (end == buffer) return {first, errc::invalid_argument};
    const char* stop = first + (end - buffer);
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = static_cast<Number>(parsed);
    return {stop, errc{}};
}

}  // namespace web_gaps

inline to_chars_result to_chars(char* first, char* last, float value, chars_format format,
                                int precision) {
    return web_gaps::Format(first, last, value, format, precision);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    return web_gaps::Format(first, last, value, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return web_gaps::Parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return web_gaps::Parse(first, last, value);
}

}  // namespace std
