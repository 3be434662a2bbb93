/*
 * Records a request's outcome; services go through Finish because HttpRequest befriends only Http.
 */
#include "platform/services/http/Http.h"

namespace platform {

void Http::Finish(HttpRequest& request, long status, std::string body, std::string error) {
    request.status_ = status;
    request.body_ = std::move(body);
    request.error_ = std::move(error);
    request.done_ = true;
}

}  // namespace platform
