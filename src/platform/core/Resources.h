// Assets loaded by path from the data folder (templates, sprites, clips, materials), each
// loaded once and shared. A type T is loadable when it has
//   static std::shared_ptr<T> LoadResource(const std::filesystem::path& file);
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform {

// A JSON data file (a template or a scene), parsed. Files larger than MAX_BYTES or nested
// deeper than MAX_NESTING (arrays and objects) are refused with a SceneError naming them.
struct JsonAsset {
    static constexpr std::uintmax_t MAX_BYTES = 16u << 20;
    static constexpr int MAX_NESTING = 128;
    std::filesystem::path file;
    nlohmann::json json;
    static std::shared_ptr<JsonAsset> LoadResource(const std::filesystem::path& file);
};

// How deeply the arrays and objects of a JSON text nest (0 for a bare value); brackets
// inside strings do not count. Malformed text gives a number the parser then refuses.
int NestingDepth(std::string_view json);

// A template (templates/<name>.json) as a field value: scene data names it by its path, and
// Engine::Instantiate copies it.
struct Template {
    std::string name;
    static std::shared_ptr<Template> LoadResource(const std::filesystem::path& file);
};

class Resources {
public:
    // `path` is relative to the data folder ("templates/Car0.json"); nullptr when missing.
    // Paths from scene data are checked with StaysInside before they get here; code may
    // name any file.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        Key key{std::type_index(typeid(T)), std::string(path)};
        if (auto it = cache_.find(key); it != cache_.end()) {
            return std::static_pointer_cast<T>(it->second);
        }
        std::shared_ptr<T> loaded = T::LoadResource(Resolve(path));
        if (loaded) cache_.emplace(std::move(key), loaded);
        return loaded;
    }

    // The path an asset was loaded from, or "" for one made in code (for dumps).
    std::string PathOf(const void* asset) const;

    // Drops every asset that nothing but the cache holds.
    void UnloadUnused();
    size_t loadedCount() const { return cache_.size(); }
    static std::filesystem::path Resolve(std::string_view path);
    // Whether path names a file inside the data folder: relative, with no "..".
    static bool StaysInside(std::string_view path);

private:
    using Key = std::pair<std::type_index, std::string>;
    std::map<Key, std::shared_ptr<void>> cache_;
};

}  // namespace platform
