// What the glyph and picture atlases share: shelf packing on a square page, and making a
// blank page texture.
#pragma once

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Rows (shelves) as tall as their tallest piece, filled left to right; pieces of one height
// (glyphs of one size, pictures of one kind) fill them well.
struct ShelfPacker {
    int x = 0, y = 0, height = 0;

    // Reserves a w x h spot on a page of `size` pixels; false when it no longer fits.
    bool Reserve(int w, int h, int size, int& outX, int& outY);
};

// A blended ARGB page of size x size pixels, cleared (SDL leaves new texture memory
// undefined); nullptr when SDL cannot make it.
SDL_Texture* CreateBlankPage(SDL_Renderer* renderer, int size);

}  // namespace platform
