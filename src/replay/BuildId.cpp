/*
 * Gives the build id as a view of the text KELKKA_BUILD_ID names.
 */
#include "replay/BuildId.h"

#include "BuildIdText.h"

namespace replay {

std::string_view BuildId() { return KELKKA_BUILD_ID; }

}  // namespace replay
