// What the replay reader throws: the message says what is wrong with the file.
#pragma once

#include <stdexcept>

namespace replay {

class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace replay
