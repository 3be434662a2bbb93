// What the rules answer to one request, before it becomes an HTTP response.
#pragma once

#include <functional>
#include <string>

#include "server/Refusal.h"

namespace scores {

struct Reply {
    unsigned status = 200;
    std::string body;
    Refusal refusal = Refusal::None;
};

// Receives an answer that had to wait for the database; may run on any thread.
using ReplyHandler = std::function<void(Reply)>;

}  // namespace scores
