/*
 * Hands out spots on a square page row by row, and makes the transparent page texture they lie on.
 */
#include "platform/render_sdl/AtlasPage.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform {

bool ShelfPacker::Reserve(int w, int h, int size, int& outX, int& outY) {
    // On a page of 64, a 40 x 10 piece lands at (0, 0); a 30 x 12 one would reach 70, so it opens
    // a new shelf at (0, 10).
    if (x + w > size) {
        y += height;
        x = 0;
        height = 0;
    }
    if (y + h > size) return false;
    outX = x;
    outY = y;
    x += w;
    height = std::max(height, h);
    return true;
}

SDL_Texture* CreateBlankPage(SDL_Renderer* renderer, int size) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, size, size);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const std::vector<Uint32> blank(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    // The last argument is the length of a row in bytes, at four bytes a pixel.
    SDL_UpdateTexture(texture, nullptr, blank.data(), size * 4);
    return texture;
}

}  // namespace platform
