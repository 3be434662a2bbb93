// A broken scene or template file: the message names the file, the object path and the fault.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
