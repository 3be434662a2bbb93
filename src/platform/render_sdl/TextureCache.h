// The SDL textures behind the engine's pictures: each decoded once (SVG through SDL_image's
// rasteriser at the quality level's scale, PNG files and downloaded PNG bytes as they are),
// kept while the picture lives and released when the resource goes. Pictures up to 3/8 of
// an atlas page a side share atlas pages, so a sled's body, tracks and rider, or a course's
// coins, trees and rocks, draw from one texture and batch into few calls.
#pragma once

#include "platform/render_sdl/AtlasPage.h"

#include <array>
#include <cstddef>
#include <future>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/LoadWorkers.h"
#include "platform/render/Texture.h"
#include "platform/render_sdl/RenderQuality.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace platform {

// A picture cut into upright strips of equal width: in each, the rows above `clearTo` are
// fully see-through and the rows from `solidFrom` down fully opaque (fractions of the
// picture's height from its top), a row and a column to spare so that filtering at the
// edges reads the same. A mountain range is drawn without its empty sky, and its body
// without blending.
inline constexpr int kProfileStrips = 32;
struct StripProfile {
    float clearTo = 0.0f;
    float solidFrom = 1.0f;
};

// An opaque picture whose every row is one colour, changing smoothly from top to bottom (a
// sky): its colours at evenly spaced heights, from the top row to the bottom row, close
// enough that drawing it as plain colours blended between them looks the same.
inline constexpr int kGradientStops = 17;

// Where a picture lies: its texture and the part of it that is the picture, as fractions
// of the texture with v counting down from the top.
struct TextureRegion {
    SDL_Texture* texture = nullptr;  // nullptr: nothing to sample (no picture, or undecodable)
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
    glm::vec2 texel{0.0f};                 // one texture pixel, in the same fractions
    bool opaque = false;                   // every pixel fully opaque: drawn without blending
    // From this fraction of the picture's height (from its top) down, every row is fully
    // opaque, one row to spare so that filtering at the edge never reads a see-through row;
    // 1 when there is no such band. That band can be drawn without blending.
    float opaqueFrom = 1.0f;
    glm::vec4 average{1.0f};               // the picture's mean colour, 0 to 1
    std::array<StripProfile, kProfileStrips> strips{};
    bool gradient = false;
    std::array<glm::vec4, kGradientStops> stops{};  // when it is a gradient, 0 to 1
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The region of a picture, decoded on first use; an empty region when there is none or
    // it cannot be decoded (reported once per picture).
    TextureRegion Get(const std::shared_ptr<Texture>& texture);
    // Starts decoding, on the load workers, the pictures of `textures` that are neither
    // decoded nor on their way: read or rasterised, surveyed and framed, so that their Get
    // only uploads them. A new scene's first frame decodes dozens of pictures, which took
    // longer than the rest of the game's start.
    void Prepare(const std::vector<std::shared_ptr<Texture>>& textures);

    // A new rasterising scale drops every texture (they decode again on use); a new filter
    // is applied to those kept.
    void SetQuality(float textureScale, TextureFilter filter);
    // Releases the pictures nothing holds any more, and atlas pages left empty.
    void ReleaseUnused();
    void Clear();

    size_t textureCount() const { return entries_.size(); }
    // Bytes of pixel memory in use (four bytes a pixel): whole atlas pages and the textures
    // of large pictures.
    size_t bytes() const;

private:
    // A picture decoded and surveyed, ready to upload.
    struct Decoded {
        SDL_Surface* surface = nullptr;  // ARGB, owned; nullptr when it could not be decoded
        TextureRegion survey;            // opaque, bands, strips, gradient
        std::vector<std::uint32_t> framed;  // the picture with its padding, when it fits a page
        std::string error;                  // SDL's message when it could not be decoded
        Decoded() = default;
        Decoded(const Decoded&) = delete;
        Decoded& operator=(const Decoded&) = delete;
        ~Decoded();
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        ShelfPacker shelves;
        int users = 0;
    };
    struct Entry {
        std::weak_ptr<Texture> owner;
        const void* encoded = nullptr;  // the bytes it was decoded from, to see a new download
        TextureRegion region;
        int page = -1;     // its atlas page, or -1 for a texture of its own
        size_t bytes = 0;  // of its own texture
    };
    // A picture rasterised at `scale`, surveyed, and framed when it fits a page of
    // `pageSize`: safe off the main thread for pictures read from files.
    static SDL_Surface* Decode(const Texture& texture, float scale);
    static std::shared_ptr<Decoded> DecodeAll(const Texture& texture, float scale, int pageSize);
    Entry Upload(Decoded& decoded);
    bool Place(int w, int h, int& page, int& x, int& y);
    void Drop(Entry& entry);
    void ApplyFilter(SDL_Texture* texture) const;

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
    std::vector<Page> pages_;  // an emptied page stays as a slot with no texture
    size_t ownBytes_ = 0;
    float textureScale_ = 1.0f;
    // Pages of 2048 pixels, or 1024 when pictures are rasterised at half size, so that low
    // quality levels also keep less memory.
    int pageSize_ = 2048;
    TextureFilter filter_ = TextureFilter::Linear;
    std::unordered_map<const Texture*, std::shared_future<std::shared_ptr<Decoded>>> preparing_;
    std::unique_ptr<LoadWorkers> workers_;  // last: its threads stop before the maps go
};

// SDL's scale mode for a filter.
int SdlScaleMode(TextureFilter filter);

}  // namespace platform
