// The error every crypto and encoding wrapper raises on input it cannot turn back, so
// callers that read stored data can catch exactly that and nothing else.
#pragma once

#include <stdexcept>

namespace platform {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
