/*
 * Fills a row of picture tiles from the network and opens the matching link on request. Start
 * takes missing addresses from the settings, sizes the per-tile lists and calls Reload, which runs
 * DownloadLinks and, from its end, DownloadPictures, one request at a time. Tile, texture, picture
 * address and link belong together by index. The counter loaded carries the progress of the
 * picture pass from one Reload to the next.
 */
#include "menus/RecommendedGames.h"

#include <algorithm>

#include "menus/LinkList.h"
#include "menus/NewsSources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/http/Http.h"
#include "platform/ui/Image.h"

namespace kelkka {

namespace {
constexpr int kPlaceholderSize = 4;
constexpr const char* kLinksError = "There was an error loading the game links: ";
constexpr const char* kPictureError = "There was an error loading a game picture: ";
}  // namespace

void RecommendedGames::Reflect(platform::Reflector& r) {
    r.Field("targetSprite", targetSprite);
    r.Field("ImagesURL", ImagesURL);
    r.Field("gameLinks", gameLinks);
    r.Field("LinksURL", LinksURL);
    r.Field("Loading", Loading);
    r.Field("loaded", loaded);
    r.Operation("Reload", [this] { Reload(); });
    r.Operation("LoadAd", [this](int id) { LoadAd(id); });
}

void RecommendedGames::Start() {
    // Values set beforehand win; the settings fill in only what was left empty.
    if (ImagesURL.empty()) ImagesURL = NewsImageAddresses();
    if (gameLinks.empty()) gameLinks = NewsAddress("game_links_url");
    textures.clear();
    for (std::size_t i = 0; i < targetSprite.size(); ++i) {
        // Each tile gets a texture of its own for its picture to be decoded into, so no two tiles
        // share pixels.
        textures.push_back(std::make_shared<platform::Texture>(kPlaceholderSize, kPlaceholderSize));
    }
    LinksURL.resize(targetSprite.size());
    Reload();
}

void RecommendedGames::Reload() {
    // Both stages are stopped, as the links routine may already have ended and left the picture
    // routine running; two picture passes at once would both advance loaded.
    StopRoutine("DownloadLinks");
    StopRoutine("DownloadPictures");
    if (Loading) Loading->SetActive(true);
    StartRoutine("DownloadLinks", DownloadLinks());
}

platform::Routine RecommendedGames::DownloadLinks() {
    auto* http = engine().GetSystem<platform::Http>();
    if (!http) co_return;
    // No address, no list: the pictures, if any have addresses, still come.
    if (gameLinks.empty()) {
        StartRoutine("DownloadPictures", DownloadPictures());
        co_return;
    }
    std::shared_ptr<platform::HttpRequest> request = http->Get(gameLinks);
    co_await *request;
    if (request->failed()) {
        platform::Log(kLinksError + request->error());
        // After a failure LoadAd has no links to open, while the pictures are still fetched below.
        LinksURL.clear();
    } else {
        LinksURL = ParseLinkList(request->text());
    }
    request.reset();
    StartRoutine("DownloadPictures", DownloadPictures());
}

platform::Routine RecommendedGames::DownloadPictures() {
    auto* http = engine().GetSystem<platform::Http>();
    // A tile without an address, or an address without a tile, has nothing to show.
    const int count = static_cast<int>(std::min({ImagesURL.size(), targetSprite.size(), textures.size()}));
    // Resumes at the first tile not yet dealt with: with three tiles and loaded at 2, only the
    // last is handled. Skipped and failed tiles count as dealt with.
    for (int i = loaded; http && i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (ImagesURL[at].empty()) {  // a tile left unset stays hidden
            ++loaded;
            continue;
        }
        std::shared_ptr<platform::HttpRequest> request = http->Get(ImagesURL[at]);
        co_await *request;
        // A failed or undecodable picture leaves its tile hidden: nothing is shown of a failure.
        if (request->failed()) {
            platform::Log(kPictureError + request->error());
        } else if (std::span<const std::uint8_t> bytes = request->bytes();
                   !textures[at]->LoadImage({bytes.begin(), bytes.end()})) {
            platform::Log(std::string(kPictureError) + ImagesURL[at] + " is not a PNG picture");
        } else if (platform::Image* tile = targetSprite[at]) {
            // The size is read after decoding, so the sprite covers the whole picture: 0, 0, 64,
            // 32 for one of 64 by 32.
            platform::Texture& picture = *textures[at];
            tile->sprite = platform::Sprite::Create(
                textures[at], {0.0f, 0.0f, static_cast<float>(picture.width), static_cast<float>(picture.height)},
                {0.0f, 0.0f});
            tile->object().SetActive(true);
        }
        request.reset();
        ++loaded;
    }
    if (Loading) Loading->SetActive(false);
}

void RecommendedGames::LoadAd(int id) {
    if (auto link = LinkAt(LinksURL, id)) OpenListedLink(engine(), *link);
}

}  // namespace kelkka
