/*
 * Turns engine pictures into SDL textures and keeps them, keyed by the picture's address. Get
 * returns the kept texture or has Decode make one; each entry watches its picture through a weak
 * pointer, so the cache never keeps a picture alive. Drop is the one place where a texture is
 * destroyed, and it keeps the opaque set and the byte count in step with the entries. Pointers
 * handed out by Get stop being valid once Clear, ReleaseUnused, a change of scale or a replaced
 * picture drops their entry.
 */
#include "platform/render/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace platform {

int SdlScaleMode(TextureFilter filter) {
    switch (filter) {
        case TextureFilter::Nearest:
            return SDL_ScaleModeNearest;
        case TextureFilter::Linear:
            return SDL_ScaleModeLinear;
        case TextureFilter::Best:
            return SDL_ScaleModeBest;
    }
    // Reached only by a value outside the enumerators.
    return SDL_ScaleModeLinear;
}

// The renderer must still exist here, because destroying an SDL renderer also frees its textures.
TextureCache::~TextureCache() { Clear(); }

namespace {

bool AllOpaque(SDL_Surface* surface) {
    // Converting to one known layout puts alpha in the top byte of each pixel. If that fails the
    // answer is false, which only costs the faster drawing path.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        // Rows are stepped by pitch, in bytes, since a row may be padded beyond its pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
        }
    }
    SDL_FreeSurface(argb);
    return opaque;
}

}  // namespace

void TextureCache::Drop(Entry& entry) {
    if (entry.texture) {
        // Forgotten before it is destroyed, as a later texture could get the same address and pass
        // for opaque.
        opaque_.erase(entry.texture);
        SDL_DestroyTexture(entry.texture);
    }
    bytes_ -= entry.bytes;
    // Resets the entry but leaves it in the map; removing it is up to the caller.
    entry = {};
}

void TextureCache::Clear() {
    for (auto& [key, entry] : entries_) Drop(entry);
    entries_.clear();
}

void TextureCache::ReleaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Drop(it->second);
            // erase returns the next entry, so the loop does not step again.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::SetQuality(float textureScale, TextureFilter filter) {
    if (textureScale != textureScale_) {
        textureScale_ = textureScale;
        Clear();
    }
    // After a change of scale the map is empty and this loop does nothing; textures decoded later
    // take filter_ in Decode.
    if (filter != filter_) {
        filter_ = filter;
        for (auto& [key, entry] : entries_) {
            if (entry.texture) {
                SDL_SetTextureScaleMode(entry.texture,
                                        static_cast<SDL_ScaleMode>(SdlScaleMode(filter_)));
            }
        }
    }
}

SDL_Texture* TextureCache::Decode(const Texture& texture, size_t& bytes) {
    SDL_Surface* surface = nullptr;
    if (!texture.encoded.empty()) {
        SDL_RWops* rw =
            SDL_RWFromConstMem(texture.encoded.data(), static_cast<int>(texture.encoded.size()));
        // The 1 has SDL_image close the stream; the SVG call below does not do so, which is why
        // that branch closes its own.
        surface = IMG_Load_RW(rw, 1);
    } else if (texture.file.extension() == ".svg") {
        // Rasterised at the size the picture is used at, so a sprite stays sharp at higher
        // quality levels and costs less memory at lower ones.
        const int w = std::max(1, static_cast<int>(std::lround(texture.width * textureScale_)));
        // The lower bound matters for small pictures: 1 pixel at scale 0.25 rounds to 0 and is
        // raised to 1.
        const int h = std::max(1, static_cast<int>(std::lround(texture.height * textureScale_)));
        SDL_RWops* rw = SDL_RWFromFile(texture.file.string().c_str(), "rb");
        if (rw) {
            surface = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
    } else if (!texture.file.empty()) {
        surface = IMG_Load(texture.file.string().c_str());
    }
    if (!surface) return nullptr;
    SDL_Texture* made = SDL_CreateTextureFromSurface(renderer_, surface);
    if (made) {
        // Set only on success, so a failed picture counts as 0 bytes; a 64 x 32 one counts as
        // 8192.
        bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made, static_cast<SDL_ScaleMode>(SdlScaleMode(filter_)));
        if (AllOpaque(surface)) opaque_.insert(made);
    }
    SDL_FreeSurface(surface);
    return made;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    auto it = entries_.find(texture.get());
    if (it != entries_.end()) {
        Entry& entry = it->second;
        // Another picture made at a freed one's address, or a download replaced the bytes.
        const bool stale = entry.owner.expired() || entry.owner.lock() != texture ||
                           entry.encoded != static_cast<const void*>(texture->encoded.data());
        // This may be nullptr: a failed decode is kept as well, so it is neither retried nor
        // logged again on every call.
        if (!stale) return entry.texture;
        Drop(entry);
        entries_.erase(it);
    }
    Entry entry;
    entry.owner = texture;
    // Remembers where the bytes lay, which the check above compares on the next call.
    entry.encoded = texture->encoded.data();
    entry.texture = Decode(*texture, entry.bytes);
    // A picture made in code with no pixels is drawn as plain colour, without a warning.
    if (!entry.texture && (!texture->file.empty() || !texture->encoded.empty())) {
        LogWarning("cannot decode picture " + texture->file.string() + ": " + SDL_GetError());
    }
    bytes_ += entry.bytes;
    // Copied out before the entry is moved into the map.
    SDL_Texture* result = entry.texture;
    entries_.emplace(texture.get(), std::move(entry));
    return result;
}

}  // namespace platform
