/*
 * Decodes pictures on first use and keeps them as SDL textures, looked up by the address of their
 * Texture object. Get decodes, and Upload surveys the pixels and puts the picture either on a
 * shared atlas page or in a texture of its own. SVG files are rasterised at a scale that follows
 * how large they were last recorded as drawn: Drawn records it, and FitToDrawn discards rasters of
 * the wrong size so that the next Get makes them anew. Entries are released through Drop, which
 * keeps the page user counts and the byte total right, so the renderer must outlive the cache's
 * contents.
 */
#include "platform/render_sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/FileBytes.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render_sdl/RasterCache.h"

namespace platform {

namespace {

// Each atlased picture is framed by copies of its own edge pixels, so that filtering and
// the rasteriser's rounding at a picture's edge read the picture, never a neighbour or
// blank page.
constexpr int kPadding = 2;

// The picture with its edge rows and columns repeated kPadding times outwards.
std::vector<Uint32> Extruded(const SDL_Surface& argb) {
    // A 10 × 6 picture becomes 14 × 10. Output columns 0, 1 and 2 all read source column 0, since
    // the clamp pins whatever lies outside the picture to its nearest edge.
    const int w = argb.w + 2 * kPadding;
    const int h = argb.h + 2 * kPadding;
    std::vector<Uint32> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - kPadding, 0, argb.h - 1);
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb.pixels) +
                                                          sy * argb.pitch);
        for (int x = 0; x < w; ++x) {
            out[static_cast<size_t>(y * w + x)] = row[std::clamp(x - kPadding, 0, argb.w - 1)];
        }
    }
    return out;
}

// Whether every pixel is fully opaque, where the opaque band at the bottom starts, the mean
// colour, and the strips' see-through tops and opaque bottoms.
bool Survey(const SDL_Surface& argb, TextureRegion& region) {
    // At least 1 each, so the divisions below hold for an empty surface.
    const int w = std::max(1, argb.w), h = std::max(1, argb.h);
    // Per column: the first row with anything in it, the last row not fully opaque.
    std::vector<int> firstSeen(static_cast<size_t>(w), h), lastSeeThrough(static_cast<size_t>(w), -1);
    int lastSeeThroughRow = -1;
    glm::dvec4 sum(0.0);
    for (int y = 0; y < argb.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb.pixels) +
                                                          y * argb.pitch);
        for (int x = 0; x < argb.w; ++x) {
            const Uint32 p = row[x];
            const Uint32 alpha = p >> 24;
            if (alpha != 0xff) {
                lastSeeThroughRow = y;
                lastSeeThrough[static_cast<size_t>(x)] = y;
            }
            if (alpha != 0 && firstSeen[static_cast<size_t>(x)] == h) firstSeen[static_cast<size_t>(x)] = y;
            sum += glm::dvec4((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, alpha);
        }
    }
    const double count = static_cast<double>(w) * h;
    // A plain mean over all pixels, scaled to 0..1; colours are not weighted by their alpha.
    region.average = glm::vec4(sum / (count * 255.0));
    const bool opaque = lastSeeThroughRow < 0;
    const float rows = static_cast<float>(h);
    // One row past the last see-through row would be the first opaque one; the second row added
    // keeps filtering from mixing see-through pixels into the opaque band. With 10 rows and row 3
    // the last see-through, the band starts at 0.5.
    region.opaqueFrom = opaque ? 0.0f : std::min(1.0f, static_cast<float>(lastSeeThroughRow + 2) / rows);
    for (int k = 0; k < kProfileStrips; ++k) {
        // Each strip also looks one column into its neighbours, as filtering at its border reads
        // them too.
        const int c0 = std::max(0, k * w / kProfileStrips - 1);
        const int c1 = std::min(w, (k + 1) * w / kProfileStrips + 1);
        int seen = h, seeThrough = -1;
        for (int c = c0; c < c1; ++c) {
            seen = std::min(seen, firstSeen[static_cast<size_t>(c)]);
            seeThrough = std::max(seeThrough, lastSeeThrough[static_cast<size_t>(c)]);
        }
        StripProfile& strip = region.strips[static_cast<size_t>(k)];
        // Both bounds err towards blending: the clear part ends a row before the first visible
        // pixel, and the solid part starts a row late. In 10 rows with the first pixel in row 3,
        // clearTo is 0.2.
        strip.clearTo = std::clamp(static_cast<float>(seen - 1) / rows, 0.0f, 1.0f);
        strip.solidFrom =
            seeThrough < 0 ? 0.0f : std::min(1.0f, static_cast<float>(seeThrough + 2) / rows);
    }
    return opaque;
}

// Whether an opaque picture's rows are each one colour and its column follows straight
// lines between kGradientStops evenly spaced rows; if so, fills in those rows' colours.
bool SurveyGradient(const SDL_Surface& argb, TextureRegion& region) {
    // Within what a channel's rounding and a rasteriser's dithering leave.
    constexpr int kTolerance = 2;
    // With fewer rows than stops, several stops would fall on the same row.
    if (argb.h < kGradientStops || argb.w < 1) return false;
    const auto rowAt = [&](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb.pixels) + y * argb.pitch);
    };
    // Channels 0, 1 and 2 are red, green and blue of an ARGB pixel. Alpha is not compared, because
    // Upload calls this just for pictures that Survey found opaque.
    const auto channel = [](Uint32 p, int c) { return static_cast<int>((p >> (16 - 8 * c)) & 0xff); };
    std::vector<Uint32> column(static_cast<size_t>(argb.h));
    for (int y = 0; y < argb.h; ++y) {
        const Uint32* row = rowAt(y);
        for (int x = 1; x < argb.w; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Compared with the row's first pixel rather than the one before, so a slow drift
                // across the row cannot slip through.
                if (std::abs(channel(row[x], c) - channel(row[0], c)) > kTolerance) return false;
            }
        }
        column[static_cast<size_t>(y)] = row[0];
    }
    const float last = static_cast<float>(argb.h - 1);
    for (int i = 0; i < kGradientStops; ++i) {
        // The first stop is the top row and the last stop the bottom row, with the others rounded
        // to the nearest row between them.
        const int y = static_cast<int>(std::lround(last * static_cast<float>(i) / (kGradientStops - 1)));
        const Uint32 p = column[static_cast<size_t>(y)];
        region.stops[static_cast<size_t>(i)] =
            glm::vec4(channel(p, 0), channel(p, 1), channel(p, 2), 255.0f) / 255.0f;
    }
    for (int y = 0; y < argb.h; ++y) {
        const float t = static_cast<float>(y) / last * (kGradientStops - 1);
        // On the bottom row t equals kGradientStops - 1; the cap keeps it in the last segment with
        // a fraction of 1, so stop i + 1 exists.
        const int i = std::min(static_cast<int>(t), kGradientStops - 2);
        const glm::vec4 want = glm::mix(region.stops[static_cast<size_t>(i)],
                                        region.stops[static_cast<size_t>(i + 1)], t - static_cast<float>(i));
        for (int c = 0; c < 3; ++c) {
            // The extra half level allows for the stored channel being a whole number while the
            // mixed value is not.
            if (std::abs(want[c] * 255.0f - static_cast<float>(channel(column[static_cast<size_t>(y)], c))) >
                static_cast<float>(kTolerance) + 0.5f) {
                return false;
            }
        }
    }
    return true;
}

// Encoded bytes win over the file name, in the same order as Decode, so a picture with bytes in
// memory is never given a raster scale.
bool IsSvg(const Texture& texture) {
    return texture.encoded.empty() && texture.file.extension() == ".svg";
}

// The SVG file rasterised at w × h, through the player's raster cache.
SDL_Surface* RasteriseSvg(const std::filesystem::path& file, int w, int h) {
    const std::optional<std::string> source = ReadFileBytes(file);
    if (!source) return nullptr;
    const Raster raster = CachedRaster(PlayerCacheDir() / "rasters", file, *source, w, h, [&] {
        Raster r;
        SDL_RWops* rw = SDL_RWFromConstMem(source->data(), static_cast<int>(source->size()));
        SDL_Surface* svg = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        // The sized SVG loader leaves the stream open, so it is closed here whether or not loading
        // worked.
        if (rw) SDL_RWclose(rw);
        // An empty raster stands for failure and is what the check after the call looks for.
        if (!svg) return r;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(svg, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(svg);
        if (!argb) return r;
        r.width = argb->w;
        r.height = argb->h;
        r.pixels.resize(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
        // Copied row by row, since a surface's pitch may be wider than its pixels while the raster
        // is tightly packed.
        for (int y = 0; y < r.height; ++y) {
            std::memcpy(r.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(r.width),
                        static_cast<const Uint8*>(argb->pixels) + y * argb->pitch,
                        static_cast<size_t>(r.width) * 4);
        }
        SDL_FreeSurface(argb);
        return r;
    });
    if (raster.pixels.empty()) return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, raster.width, raster.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < raster.height; ++y) {
        std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch,
                    raster.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(raster.width),
                    static_cast<size_t>(raster.width) * 4);
    }
    return out;
}

}  // namespace

// Steps down from the level's scale by a factor of about 0.841 while the next step still covers
// the drawn size. From 1 with 0.6 drawn it passes 0.841 and stops at 0.707, because 0.595 would be
// too coarse. The result never exceeds levelScale, even for a picture drawn larger, nor falls
// below a sixteenth of it.
float RasterScaleFor(float levelScale, float drawn) {
    if (drawn <= 0.0f) return levelScale;
    // Quarter steps of two: the sizes repeat from run to run, so the raster cache keeps them.
    constexpr int kSteps = 16;
    const float step = std::exp2(-0.25f);
    float scale = levelScale;
    for (int k = 0; k < kSteps && scale * step >= drawn; ++k) scale *= step;
    return scale;
}

int SdlScaleMode(TextureFilter filter) {
    switch (filter) {
        case TextureFilter::Nearest:
            return SDL_ScaleModeNearest;
        case TextureFilter::Linear:
            return SDL_ScaleModeLinear;
        case TextureFilter::Best:
            return SDL_ScaleModeBest;
    }
    return SDL_ScaleModeLinear;
}

TextureCache::~TextureCache() { Clear(); }

// A live page counts in full however little of it is filled; pictures with their own texture are
// summed in ownBytes_.
size_t TextureCache::bytes() const {
    size_t pages = 0;
    for (const Page& p : pages_) pages += p.texture ? 1 : 0;
    const auto side = static_cast<size_t>(kPageSize);
    return ownBytes_ + pages * side * side * 4;
}

void TextureCache::ApplyFilter(SDL_Texture* texture) const {
    SDL_SetTextureScaleMode(texture, static_cast<SDL_ScaleMode>(SdlScaleMode(filter_)));
}

// A page's texture is destroyed with its last picture. The emptied slot stays in pages_, because
// other entries refer to pages by index and erasing it would shift them. Callers remove the map
// entry themselves.
void TextureCache::Drop(Entry& entry) {
    if (entry.page >= 0) {
        Page& page = pages_[static_cast<size_t>(entry.page)];
        if (--page.users == 0) {
            SDL_DestroyTexture(page.texture);
            page = {};
        }
    } else if (entry.region.texture) {
        SDL_DestroyTexture(entry.region.texture);
        ownBytes_ -= entry.bytes;
    }
    entry = {};
}

void TextureCache::Clear() {
    // Entries go before the pages: Drop needs the page records, and it is Drop that destroys the
    // page textures, not clearing the vector.
    for (auto& [key, entry] : entries_) Drop(entry);
    entries_.clear();
    pages_.clear();
}

void TextureCache::ReleaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Drop(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// A new texture scale or screen size discards every picture along with the recorded drawn sizes,
// which no longer apply. A new filter is set on the live textures in place, with nothing decoded
// again.
void TextureCache::SetQuality(float textureScale, TextureFilter filter, int screenWidth,
                              int screenHeight) {
    if (textureScale != textureScale_ || screenWidth != screenWidth_ ||
        screenHeight != screenHeight_) {
        textureScale_ = textureScale;
        screenWidth_ = screenWidth;
        screenHeight_ = screenHeight;
        Clear();
        drawn_.clear();
    }
    if (filter != filter_) {
        filter_ = filter;
        for (const Page& p : pages_) {
            if (p.texture) ApplyFilter(p.texture);
        }
        for (const auto& [key, entry] : entries_) {
            if (entry.page < 0 && entry.region.texture) ApplyFilter(entry.region.texture);
        }
    }
}

// Recorded by file path, so the size outlives the entry and is shared by Texture objects of the
// same file. 0 means none is recorded.
float TextureCache::DrawnScale(const Texture& texture) const {
    const auto it = drawn_.find(texture.file.native());
    return it == drawn_.end() ? 0.0f : it->second;
}

// Keeps the largest scale seen, so a picture shown at several sizes is sharp enough for the
// biggest.
void TextureCache::Drawn(const Texture& texture, float scale) {
    if (!IsSvg(texture) || scale <= 0.0f) return;
    if (const auto it = drawn_.find(texture.file.native()); it != drawn_.end()) {
        it->second = std::max(it->second, scale);
    } else {
        drawn_.emplace(texture.file.native(), scale);
    }
}

void TextureCache::FitToDrawn() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        const std::shared_ptr<Texture> texture = entry.owner.lock();
        // Pictures other than SVGs carry scale 0 and are never refitted; those without an owner
        // are left to ReleaseUnused.
        if (entry.scale <= 0.0f || !texture) {
            ++it;
            continue;
        }
        const float drawn = DrawnScale(*texture);
        const float wanted = RasterScaleFor(textureScale_, drawn);
        // Finer only once, so that zooming out and back in does not rasterise it again
        // and again; coarser whenever it is drawn larger than it holds.
        const bool refit = wanted > entry.scale || (!entry.fitted && wanted < entry.scale);
        if (drawn > 0.0f && !refit) entry.fitted = true;
        if (!refit) {
            ++it;
            continue;
        }
        // Nothing is rasterised here; the next Get misses and uses the recorded scale.
        Drop(entry);
        it = entries_.erase(it);
    }
}

// Returns an ARGB8888 surface that the caller must free, or null when the picture has no source or
// cannot be read. The pixel surveys and the atlas upload rely on that format.
SDL_Surface* TextureCache::Decode(const Texture& texture, float scale) const {
    SDL_Surface* surface = nullptr;
    if (!texture.encoded.empty()) {
        SDL_RWops* rw =
            SDL_RWFromConstMem(texture.encoded.data(), static_cast<int>(texture.encoded.size()));
        // The 1 makes SDL_image close the stream itself.
        surface = IMG_Load_RW(rw, 1);
    } else if (texture.file.extension() == ".svg") {
        // Rasterised at the size the picture is used at, so a sprite stays sharp at higher
        // quality levels and costs less memory at lower ones.
        const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(texture.width) * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(texture.height) * scale)));
        // Already ARGB; rasterised once per source and size across runs.
        return RasteriseSvg(texture.file, w, h);
    } else if (!texture.file.empty()) {
        surface = IMG_Load(texture.file.string().c_str());
    }
    if (!surface) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return argb;
}

// Tries the live pages in turn, then adds a page and calls itself to reserve room there. The size
// must fit an empty page, or each call would add another; Upload's size limit sees to that.
bool TextureCache::Place(int w, int h, int& pageIndex, int& x, int& y) {
    // Shelf packing; space freed by a picture that goes is not reused, its page goes once
    // it is empty (a scene change empties them all).
    for (size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        if (!p.texture || !p.shelves.Reserve(w, h, kPageSize, x, y)) continue;
        pageIndex = static_cast<int>(i);
        return true;
    }
    Page fresh;
    fresh.texture = CreateBlankPage(renderer_, kPageSize);
    if (!fresh.texture) return false;
    ApplyFilter(fresh.texture);
    // An emptied slot is filled before the vector grows, so the indices held by entries stay
    // valid.
    auto slot =
        std::find_if(pages_.begin(), pages_.end(), [](const Page& p) { return !p.texture; });
    if (slot == pages_.end()) slot = pages_.insert(pages_.end(), Page{});
    *slot = fresh;
    return Place(w, h, pageIndex, x, y);
}

TextureCache::Entry TextureCache::Upload(SDL_Surface* surface) {
    Entry entry;
    // Surveyed before placing, on the bare picture, so the results do not depend on where it ends
    // up.
    entry.region.opaque = Survey(*surface, entry.region);
    entry.region.gradient = entry.region.opaque && SurveyGradient(*surface, entry.region);
    int page = -1, x = 0, y = 0;
    // A picture longer than three eighths of a page's side in either direction gets its own
    // texture, as does one for which no page could be made.
    const int maxAtlased = kPageSize * 3 / 8;
    if (surface->w <= maxAtlased && surface->h <= maxAtlased &&
        Place(surface->w + 2 * kPadding, surface->h + 2 * kPadding, page, x, y)) {
        Page& p = pages_[static_cast<size_t>(page)];
        const std::vector<Uint32> framed = Extruded(*surface);
        const SDL_Rect at{x, y, surface->w + 2 * kPadding, surface->h + 2 * kPadding};
        SDL_UpdateTexture(p.texture, &at, framed.data(), at.w * 4);
        ++p.users;
        // Steps over the frame so that the coordinates cover the picture alone. A 30 × 20 picture
        // placed at (100, 40) fills a 34 × 24 rectangle, and its uv runs from (102, 42) to (132,
        // 62), divided by the page size.
        x += kPadding;
        y += kPadding;
        const float size = static_cast<float>(kPageSize);
        entry.page = page;
        entry.region.texture = p.texture;
        entry.region.uv = {static_cast<float>(x) / size, static_cast<float>(y) / size,
                           static_cast<float>(x + surface->w) / size,
                           static_cast<float>(y + surface->h) / size};
        entry.region.texel = glm::vec2(1.0f / size);
        return entry;
    }
    SDL_Texture* own = SDL_CreateTextureFromSurface(renderer_, surface);
    // The entry goes back without a texture but with its surveyed values, and Get logs the
    // failure.
    if (!own) return entry;
    SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
    ApplyFilter(own);
    entry.region.texture = own;
    entry.region.texel = {1.0f / static_cast<float>(surface->w),
                          1.0f / static_cast<float>(surface->h)};
    entry.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
    ownBytes_ += entry.bytes;
    return entry;
}

// Returns the region by value, but the cache still owns its texture: a later Clear, ReleaseUnused,
// FitToDrawn or replacement may destroy it, so regions should be fetched anew rather than kept.
// The hint is called just when an SVG has to be decoded.
TextureRegion TextureCache::Get(const std::shared_ptr<Texture>& texture,
                                const std::function<float()>& drawnHint) {
    if (!texture) return {};
    auto it = entries_.find(texture.get());
    if (it != entries_.end()) {
        Entry& entry = it->second;
        // Another picture made at a freed one's address, or a download replaced the bytes.
        const bool stale = entry.owner.expired() || entry.owner.lock() != texture ||
                           entry.encoded != static_cast<const void*>(texture->encoded.data());
        if (!stale) return entry.region;
        Drop(entry);
        entries_.erase(it);
    }
    Entry entry;
    const bool svg = IsSvg(*texture);
    // The hint is recorded before the scale is chosen, so the first raster already has a fitting
    // size.
    if (svg && drawnHint) Drawn(*texture, drawnHint());
    const float drawn = svg ? DrawnScale(*texture) : 0.0f;
    const float scale = svg ? RasterScaleFor(textureScale_, drawn) : 0.0f;
    if (SDL_Surface* surface = Decode(*texture, scale)) {
        entry = Upload(surface);
        SDL_FreeSurface(surface);
    }
    // Set after Upload, which replaces the whole entry.
    entry.scale = scale;
    entry.fitted = drawn > 0.0f;
    entry.owner = texture;
    entry.encoded = texture->encoded.data();
    // A picture made in code with no pixels is drawn as plain colour, without a warning.
    if (!entry.region.texture && (!texture->file.empty() || !texture->encoded.empty())) {
        LogWarning("cannot decode picture " + texture->file.string() + ": " + SDL_GetError());
    }
    // A failed decode is stored too, so later calls return its region at once instead of decoding
    // and warning each time.
    return entries_.emplace(texture.get(), std::move(entry)).first->second.region;
}

}  // namespace platform
