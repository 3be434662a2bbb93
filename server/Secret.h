// The shared hash secret: read from a file or the environment, held only in memory.
#pragma once

#include <string>

#include "server/ServerConfig.h"

namespace scores {

// Reads the secret from config.secretFile, else from KELKKA_SCORES_SECRET (then removed
// from the environment). Trailing line breaks are dropped. Throws std::runtime_error with a
// message that never contains the secret.
std::string LoadSecret(const ServerConfig& config);

// Constant-time comparison of a given hash with the expected one.
bool HashMatches(std::string_view expected, std::string_view given);

}  // namespace scores
