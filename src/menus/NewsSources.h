// What the news ticker and the recommended-games row share with the engine: their download
// addresses from the "news" settings, and opening an entry of a downloaded link list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
}

namespace kelkka {

// The "news.<name>" setting; empty, and logged, when it is missing. An empty address (the
// shipped settings leave them so until the game has a news server) means no download.
std::string NewsAddress(std::string_view name);
// "news.image_url_0", "news.image_url_1", ... as far as they go.
std::vector<std::string> NewsImageAddresses();

// A web entry opens in the browser; a store package opens as the main menu's store button
// does, which needs the scene's MenuTools; anything else is logged and ignored.
void OpenListedLink(platform::Engine& engine, const std::string& link);

}  // namespace kelkka
