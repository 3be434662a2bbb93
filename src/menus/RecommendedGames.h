// The row of recommended games in the menu: downloads the list of game links and one
// picture per tile, shows the tiles one by one as their pictures arrive, and opens a
// tile's link when it is tapped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class Image;
class Object;
class Texture;
}  // namespace platform

namespace kelkka {

class RecommendedGames : public platform::Component {
public:
    std::vector<platform::Handle<platform::Image>> targetSprite;  // the tiles, in order
    std::vector<std::string> ImagesURL;  // empty: the "news.image_url_<i>" settings
    std::string gameLinks;               // empty: the "news.game_links_url" setting
    std::vector<std::string> LinksURL;   // tile i opens entry i
    std::vector<std::shared_ptr<platform::Texture>> textures;
    platform::Handle<platform::Object> Loading;
    int loaded = 0;

    void Reload();
    void LoadAd(int id);

    void Start() override;
    void Reflect(platform::Reflector& r) override;

private:
    platform::Routine DownloadLinks();
    platform::Routine DownloadPictures();
};

}  // namespace kelkka
