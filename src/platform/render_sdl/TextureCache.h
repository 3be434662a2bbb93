// The SDL textures behind the engine's pictures: each decoded once (SVG through SDL_image's
// rasteriser, PNG files and downloaded PNG bytes as they are), kept while the picture lives
// and released when the resource goes. An SVG is rasterised at the quality level's scale
// until it has been drawn, then at the size it is drawn on this screen (the largest seen),
// never finer than the level's scale: a picture drawn at a third of its size is sampled from
// a third as many texels, sharper and cheaper than a large one squeezed. Pictures up to 3/8 of
// an atlas page a side share atlas pages, so a sled's body, tracks and rider, or a course's
// coins, trees and rocks, draw from one texture and batch into few calls.
#pragma once

#include "platform/render_sdl/AtlasPage.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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

// The scale an SVG is rasterised at, as a multiple of its own size: the level's scale, or
// the smallest of the level's scale times 2^(-k/4) not below the largest scale it was drawn
// at (screen pixels per picture pixel), so a picture is never drawn magnified by more than
// the quarter step, and small changes of zoom keep the same size. At least a sixteenth
// of the level's scale; the level's scale when it has not been drawn yet (drawn <= 0).
float RasterScaleFor(float levelScale, float drawn);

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
    // it cannot be decoded (reported once per picture). `drawn`, asked only when the picture
    // is decoded, says the size it is about to be drawn at (screen pixels per picture pixel,
    // 0 when not known), which sizes an SVG not drawn before.
    TextureRegion Get(const std::shared_ptr<Texture>& texture,
                      const std::function<float()>& drawn = {});

    // A new rasterising scale or screen size drops every texture and what was learnt of the
    // sizes pictures are drawn at (they decode again on use); a new filter is applied to
    // those kept.
    void SetQuality(float textureScale, TextureFilter filter, int screenWidth = 0,
                    int screenHeight = 0);
    // A picture was drawn at `scale` screen pixels per picture pixel (the larger of its two
    // axes).
    void Drawn(const Texture& texture, float scale);
    // After a frame: drops the SVG pictures whose raster size no longer fits the largest
    // size they were drawn at (finer once, when first seen drawn smaller; coarser whenever
    // drawn larger), to decode again at the size that fits on their next use.
    void FitToDrawn();
    // Releases the pictures nothing holds any more, and atlas pages left empty.
    void ReleaseUnused();
    void Clear();

    size_t textureCount() const { return entries_.size(); }
    // Bytes of pixel memory in use (four bytes a pixel): whole atlas pages and the textures
    // of large pictures.
    size_t bytes() const;

private:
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
        float scale = 0.0f;    // an SVG's rasterising scale; 0 for other pictures
        bool fitted = false;   // rasterised for a drawn size already
    };
    SDL_Surface* Decode(const Texture& texture, float scale) const;
    float DrawnScale(const Texture& texture) const;
    Entry Upload(SDL_Surface* surface);
    bool Place(int w, int h, int& page, int& x, int& y);
    void Drop(Entry& entry);
    void ApplyFilter(SDL_Texture* texture) const;

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
    std::vector<Page> pages_;  // an emptied page stays as a slot with no texture
    size_t ownBytes_ = 0;
    float textureScale_ = 1.0f;
    int screenWidth_ = 0, screenHeight_ = 0;
    // The largest scale each SVG file was drawn at on this screen and level, kept across
    // scenes so that a picture seen before decodes at its size at once. Keyed by the path's
    // own text, which every draw looks up without building a string.
    std::unordered_map<std::filesystem::path::string_type, float> drawn_;
    // Pages of 1024 pixels: pictures are rasterised at the size they are drawn, so most are
    // small, and a larger page would mostly hold nothing.
    static constexpr int kPageSize = 1024;
    TextureFilter filter_ = TextureFilter::Linear;
};

// SDL's scale mode for a filter.
int SdlScaleMode(TextureFilter filter);

}  // namespace platform
