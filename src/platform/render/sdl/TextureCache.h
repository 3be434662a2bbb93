// The SDL textures behind the engine's pictures: each decoded once (SVG through SDL_image's
// rasteriser at the quality level's scale, PNG files and downloaded PNG bytes as they are),
// kept while the picture lives and released when the resource goes.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/Texture.h"
#include "platform/render/sdl/RenderQuality.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for a picture, decoded on first use; nullptr when it cannot be decoded
    // (reported once per picture).
    SDL_Texture* Get(const std::shared_ptr<Texture>& texture);

    // A new rasterising scale drops every texture (they decode again on use); a new filter
    // is applied to those kept.
    void SetQuality(float textureScale, TextureFilter filter);
    // Releases the textures whose pictures nothing holds any more.
    void ReleaseUnused();
    void Clear();

    // Whether every pixel of a texture is fully opaque: such pictures are drawn without
    // blending, which SDL's software renderer does many times faster.
    bool IsOpaque(const SDL_Texture* texture) const { return opaque_.count(texture) != 0; }

    size_t textureCount() const { return entries_.size(); }
    // Bytes of pixel memory the kept textures use (four bytes a pixel).
    size_t bytes() const { return bytes_; }

private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        SDL_Texture* texture = nullptr;  // nullptr: decoding failed
        const void* encoded = nullptr;   // the bytes it was decoded from, to see a new download
        size_t bytes = 0;
    };
    SDL_Texture* Decode(const Texture& texture, size_t& bytes);
    void Drop(Entry& entry);

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
    std::unordered_set<const SDL_Texture*> opaque_;
    size_t bytes_ = 0;
    float textureScale_ = 1.0f;
    TextureFilter filter_ = TextureFilter::Linear;
};

// SDL's scale mode for a filter.
int SdlScaleMode(TextureFilter filter);

}  // namespace platform
