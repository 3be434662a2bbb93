#include "server/Validation.h"

#include "online/protocol/Requests.h"

namespace scores {

bool IsReservedCrewName(std::string_view crew) {
    const std::string_view prefix = online::protocol::LEVEL_NAME_PREFIX;
    for (std::size_t at = crew.find(prefix); at != std::string_view::npos;
         at = crew.find(prefix, at + 1)) {
        const std::size_t next = at + prefix.size();
        if (next < crew.size() && crew[next] >= '0' && crew[next] <= '9') return true;
    }
    return false;
}

}  // namespace scores
