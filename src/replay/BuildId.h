// Which build this is: a replay re-simulates exactly only on the build that recorded it.
#pragma once

#include <string_view>

namespace replay {

std::string_view BuildId();

}  // namespace replay
