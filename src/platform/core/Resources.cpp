#include "platform/core/Resources.h"

#include <algorithm>

#include "platform/core/FileBytes.h"
#include "platform/core/LoadWorkers.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneError.h"

namespace platform {

namespace {

// Enough to read a scene, its big templates and its music side by side; the builds that
// wait for them run on the main thread.
constexpr int kLoadThreads = 3;

struct Folder {
    std::string prefix;
    std::type_index type;
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> load;
};

std::vector<Folder>& Folders() {
    static std::vector<Folder> folders;
    return folders;
}

// What FilesNamedIn looks for: template fields' paths and the folders loaded ahead.
std::vector<std::string> NamedPrefixes() {
    std::vector<std::string> prefixes = {"templates/"};
    for (const Folder& f : Folders()) prefixes.push_back(f.prefix);
    return prefixes;
}

}  // namespace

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

std::vector<std::string> FilesNamedIn(std::string_view json,
                                      const std::vector<std::string>& prefixes) {
    std::vector<std::string> files;
    bool afterTemplateKey = false;  // the last string was the key "template"
    for (size_t i = 0; i < json.size(); ++i) {
        if (json[i] != '"') continue;
        size_t end = i + 1;
        bool escaped = false;
        while (end < json.size() && json[end] != '"') {
            escaped |= json[end] == '\\';
            end += json[end] == '\\' ? 2 : 1;
        }
        if (end >= json.size()) break;
        const std::string_view text = json.substr(i + 1, end - i - 1);
        i = end;
        size_t next = end + 1;
        while (next < json.size() && (json[next] == ' ' || json[next] == '\n' ||
                                      json[next] == '\t' || json[next] == '\r')) {
            ++next;
        }
        const bool isKey = next < json.size() && json[next] == ':';
        if (escaped) {  // no path we load ahead is written with escapes
            afterTemplateKey = false;
            continue;
        }
        if (afterTemplateKey && !isKey) {
            files.push_back("templates/" + std::string(text) + ".json");
        } else if (!isKey) {
            for (const std::string& prefix : prefixes) {
                if (text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix) {
                    files.emplace_back(text);
                    break;
                }
            }
        }
        afterTemplateKey = isKey && text == "template";
    }
    return files;
}

std::optional<std::string> JsonAsset::ReadText(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > MAX_BYTES) {
        throw SceneError(file.string() + ": " + std::to_string(size) + " bytes, more than the " +
                         std::to_string(MAX_BYTES) + " a data file may have");
    }
    return ReadFileBytes(file);
}

std::shared_ptr<JsonAsset> JsonAsset::LoadResource(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadText(file);
    return text ? Parse(file, *text) : nullptr;
}

std::shared_ptr<JsonAsset> JsonAsset::Parse(const std::filesystem::path& file, std::string_view text) {
    // Everything that walks the result recurses, so nesting past the limit is refused before
    // parsing. Counted in one pass over the bytes: the parser's own per-event callback would
    // cost a quarter of the parse.
    if (NestingDepth(text) > MAX_NESTING) {
        throw SceneError(file.string() + ": nested more than " + std::to_string(MAX_NESTING) +
                         " levels deep");
    }
    auto asset = std::make_shared<JsonAsset>();
    asset->file = file;
    try {
        asset->json = nlohmann::json::parse(text);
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

Resources::Resources() = default;

Resources::~Resources() {
    // The workers go first: a job still running adds what it finds to ahead_, and from now
    // on queues nothing more.
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    workers_.reset();
}

void Resources::AddFolder(std::string prefix, std::type_index type, Loader load) {
    for (const Folder& f : Folders()) {
        if (f.prefix == prefix && f.type == type) return;
    }
    Folders().push_back({std::move(prefix), type, std::move(load)});
}

void Resources::PrefetchDataFile(std::string_view path) {
    std::lock_guard lock(mutex_);
    ahead_.clear();
    if (!workers_) workers_ = std::make_unique<LoadWorkers>(kLoadThreads);
    if (!workers_->available()) return;
    FetchLocked(std::string(path), AssetDir());
}

void Resources::FetchLocked(std::string path, const std::filesystem::path& assetDir) {
    if (closing_) return;
    const Folder* folder = nullptr;
    for (const Folder& f : Folders()) {
        if (path.compare(0, f.prefix.size(), f.prefix) == 0) folder = &f;
    }
    const bool data = path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0;
    if (!folder && !data) return;
    Key key{folder && !data ? folder->type : std::type_index(typeid(JsonAsset)), path};
    if (cache_.count(key) || ahead_.count(key)) return;
    auto fetch = std::make_shared<Fetch>();
    fetch->task = std::packaged_task<Loaded()>(
        [this, file = assetDir / path, assetDir, load = folder && !data ? folder->load : Loader{}] {
            if (load) return load(file);
            const std::optional<std::string> text = JsonAsset::ReadText(file);
            if (!text) return Loaded{};
            {
                // What it names is queued before it is parsed, so that those loads run
                // beside its parse.
                std::lock_guard lock(mutex_);
                for (std::string& named : FilesNamedIn(*text, NamedPrefixes())) {
                    if (StaysInside(named)) FetchLocked(std::move(named), assetDir);
                }
            }
            return Loaded(JsonAsset::Parse(file, *text));
        });
    fetch->result = fetch->task.get_future().share();
    ahead_.emplace(std::move(key), fetch);
    workers_->Post([fetch] { fetch->RunOnce(); });
}

std::string Resources::PathOf(const void* asset) const {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : cache_) {
        if (value.get() == asset) return key.second;
    }
    return {};
}

void Resources::UnloadUnused() {
    std::lock_guard lock(mutex_);
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.use_count() == 1) {
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
