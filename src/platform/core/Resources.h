// Assets loaded by path from the data folder (templates, sprites, clips, materials), each
// loaded once and shared. A type T is loadable when it has
//   static std::shared_ptr<T> LoadResource(const std::filesystem::path& file);
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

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
    // The file's text, checked for size; nothing when it cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    static std::shared_ptr<JsonAsset> Parse(const std::filesystem::path& file, std::string_view text);
};

// How deeply the arrays and objects of a JSON text nest (0 for a bare value); brackets
// inside strings do not count. Malformed text gives a number the parser then refuses.
int NestingDepth(std::string_view json);

// The asset paths a scene or template file's text names, in the order they appear: the
// templates its copies are made from ({"template": "Name"} gives "templates/Name.json"), and
// every string that begins with one of `prefixes` ("templates/", "sounds/"). A guess made
// without parsing: what it names need not exist.
std::vector<std::string> FilesNamedIn(std::string_view json, const std::vector<std::string>& prefixes);

// A template (templates/<name>.json) as a field value: scene data names it by its path, and
// Engine::Instantiate copies it.
struct Template {
    std::string name;
    static std::shared_ptr<Template> LoadResource(const std::filesystem::path& file);
};

class LoadWorkers;

class Resources {
public:
    Resources();
    ~Resources();

    // `path` is relative to the data folder ("templates/Car0.json"); nullptr when missing.
    // Paths from scene data are checked with StaysInside before they get here; code may
    // name any file. Main thread only.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        Key key{std::type_index(typeid(T)), std::string(path)};
        std::shared_ptr<Fetch> ahead;
        {
            std::lock_guard lock(mutex_);
            if (auto it = cache_.find(key); it != cache_.end()) {
                return std::static_pointer_cast<T>(it->second);
            }
            if (auto it = ahead_.find(key); it != ahead_.end()) {
                ahead = std::move(it->second);
                ahead_.erase(it);
            }
        }
        // Loaded ahead: its result, or the error it met, is what loading now would give.
        std::shared_ptr<T> loaded = ahead ? std::static_pointer_cast<T>(ahead->Claim())
                                          : T::LoadResource(Resolve(path));
        std::lock_guard lock(mutex_);
        if (loaded) cache_.emplace(std::move(key), loaded);
        return loaded;
    }

    // Starts reading and parsing a scene or template file on the load workers, and with it
    // the templates and assets its text names (FilesNamedIn), recursively: the scene's build
    // then finds them loaded or waits for them instead of loading them in turn. Work left
    // unclaimed when the next one is asked for is dropped. Does nothing where there are no
    // threads.
    void PrefetchDataFile(std::string_view path);
    // Lets PrefetchDataFile load assets of type T ahead, those named by paths that begin
    // with `prefix` ("sounds/"). T::LoadResource must be safe off the main thread: a read of
    // the file and nothing else.
    template <class T>
    static void PrefetchFolder(std::string prefix) {
        AddFolder(std::move(prefix), std::type_index(typeid(T)),
                  [](const std::filesystem::path& file) -> Loaded { return T::LoadResource(file); });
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
    using Loaded = std::shared_ptr<void>;
    using Loader = std::function<Loaded(const std::filesystem::path&)>;
    // One load on its way: run by a worker, or by the main thread when it wants the result
    // before a worker has begun it.
    struct Fetch {
        std::packaged_task<Loaded()> task;
        std::shared_future<Loaded> result;
        std::atomic<bool> begun = false;
        void RunOnce() {
            if (!begun.exchange(true)) task();
        }
        Loaded Claim() {
            RunOnce();
            return result.get();
        }
    };
    static void AddFolder(std::string prefix, std::type_index type, Loader load);
    // Queues a load of `path` unless it is loaded or on its way; the caller holds mutex_.
    void FetchLocked(std::string path, const std::filesystem::path& assetDir);

    mutable std::mutex mutex_;  // the workers add to ahead_ as they find files named
    std::map<Key, Loaded> cache_;
    std::map<Key, std::shared_ptr<Fetch>> ahead_;
    bool closing_ = false;  // set before the workers stop
    std::unique_ptr<LoadWorkers> workers_;  // last, so its threads stop before the maps go
};

}  // namespace platform
