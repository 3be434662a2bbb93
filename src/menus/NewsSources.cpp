/*
 * Supplies download addresses from the game settings and routes a link from a downloaded list to
 * whatever can open it. NewsAddress turns a settings error into an empty string, so callers test
 * for empty instead of catching.
 */
#include "menus/NewsSources.h"

#include "menus/LinkList.h"
#include "menus/MenuTools.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/settings/Settings.h"
#include "platform/services/sharing/ExternalLinks.h"

namespace kelkka {

std::string NewsAddress(std::string_view name) {
    const std::string setting = "news." + std::string(name);
    try {
        return platform::Settings::Game().GetString(setting);
    } catch (const platform::SettingsError& e) {
        platform::LogError(std::string("News settings: ") + e.what());
        return {};
    }
}

std::vector<std::string> NewsImageAddresses() {
    std::vector<std::string> urls;
    const platform::Settings& settings = platform::Settings::Game();
    for (int i = 0;; ++i) {
        const std::string setting = "news.image_url_" + std::to_string(i);
        // The first missing number ends the list: with 0, 1 and 3 set, only 0 and 1 are returned.
        // A setting that is present but blank keeps its place in the order.
        if (!settings.Has(setting)) break;
        // Cutting the five characters of "news." leaves "image_url_0", to which NewsAddress puts
        // the prefix back.
        urls.push_back(NewsAddress(setting.substr(5)));
    }
    return urls;
}

void OpenListedLink(platform::Engine& engine, const std::string& link) {
    switch (ClassifyLink(link)) {
        case LinkKind::Web:
            if (auto* links = engine.GetSystem<platform::ExternalLinks>()) links->Open(link);
            return;
        case LinkKind::StorePackage:
            if (MenuTools* menu = engine.FindObjectOfType<MenuTools>()) {
                menu->OpenGooglePlay(link);
            } else {
                platform::LogWarning("Links: no MenuTools in the scene, store page not opened: \"" + link + "\"");
            }
            return;
        case LinkKind::Refused:
            platform::LogWarning("Links: not a web address or store package, not opened: \"" + link + "\"");
            return;
    }
}

}  // namespace kelkka
