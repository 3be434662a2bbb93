#include "platform/core/Resources.h"


#include "platform/core/FileBytes.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneError.h"

namespace platform {

std::shared_ptr<JsonAsset> JsonAsset::LoadResource(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadFileBytes(file);
    if (!text) return nullptr;
    auto asset = std::make_shared<JsonAsset>();
    asset->file = file;
    try {
        asset->json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        throw SceneError(file.string() + ": not valid JSON: " + e.what());
    }
    return asset;
}

std::shared_ptr<Template> Template::LoadResource(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file) || file.parent_path().filename() != "templates") {
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->name = file.stem().string();
    return t;
}

std::filesystem::path Resources::Resolve(std::string_view path) { return AssetDir() / path; }

std::string Resources::PathOf(const void* asset) const {
    for (const auto& [key, value] : cache_) {
        if (value.get() == asset) return key.second;
    }
    return {};
}

void Resources::UnloadUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.use_count() == 1) {
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
