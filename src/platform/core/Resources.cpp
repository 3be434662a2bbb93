#include "platform/core/Resources.h"

#include <algorithm>

#include "platform/core/FileBytes.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneError.h"

namespace platform {

int NestingDepth(std::string_view json) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character, a quote included
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::shared_ptr<JsonAsset> JsonAsset::LoadResource(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > MAX_BYTES) {
        throw SceneError(file.string() + ": " + std::to_string(size) + " bytes, more than the " +
                         std::to_string(MAX_BYTES) + " a data file may have");
    }
    const std::optional<std::string> text = ReadFileBytes(file);
    if (!text) return nullptr;
    // Everything that walks the result recurses, so nesting past the limit is refused before
    // parsing. Counted in one pass over the bytes: the parser's own per-event callback would
    // cost a quarter of the parse.
    if (NestingDepth(*text) > MAX_NESTING) {
        throw SceneError(file.string() + ": nested more than " + std::to_string(MAX_NESTING) +
                         " levels deep");
    }
    auto asset = std::make_shared<JsonAsset>();
    asset->file = file;
    try {
        asset->json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        // Also the numbers too large for a double (1e400), which are not parse errors.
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

bool Resources::StaysInside(std::string_view path) {
    const std::filesystem::path p(path);
    if (path.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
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
