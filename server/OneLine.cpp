/*
 * Holds back each run of breaks and tabs until another character follows, so "\na\r\n\tb\n"
 * becomes "a b".
 */
#include "server/OneLine.h"

namespace scores {

std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    bool gap = false;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t') {
            gap = !line.empty();
            continue;
        }
        if (gap) line += ' ';
        gap = false;
        line += c;
    }
    return line;
}

}  // namespace scores
