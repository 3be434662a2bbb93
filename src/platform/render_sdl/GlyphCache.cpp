/*
 * Finds fonts, opens them per pixel size and renders characters into shared texture pages. GlyphOf
 * measures and renders a character on its first request, packs the bitmap into a page through
 * Place and keeps the result in the face, so later requests are a lookup. Glyphs point at textures
 * the cache owns, so Clear drops faces and pages together, and a face or glyph reference held
 * across it dangles. Fonts must be closed before TTF_Quit, which is why the destructor calls Clear
 * first.
 */
#include "platform/render_sdl/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

namespace {
// Blank pixels around each glyph so that filtering never bleeds a neighbour in.
constexpr int kGlyphPadding = 1;
}  // namespace

std::filesystem::path FindFontFile(const std::string& name) {
    namespace fs = std::filesystem;
    const std::string file = name + ".ttf";
    std::vector<fs::path> folders;
    if (const char* dir = std::getenv("KELKKA_FONT_DIR")) folders.emplace_back(dir);
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
          "/usr/local/share/fonts", "/system/fonts", "/Library/Fonts", "C:/Windows/Fonts"}) {
        folders.emplace_back(dir);
    }
    // With an error_code a missing or unreadable folder counts as "not here" instead of throwing.
    std::error_code ec;
    for (const fs::path& dir : folders) {
        if (fs::is_regular_file(dir / file, ec)) return dir / file;
    }
    // Other layouts keep fonts somewhere below /usr/share/fonts.
    for (fs::recursive_directory_iterator it("/usr/share/fonts", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().filename() == file) return it->path();
    }
    return {};
}

int RenderedFontSize(float pixels) {
    constexpr float kExactUpTo = 24.0f;
    constexpr float kStepsPerOctave = 12.0f;
    if (pixels <= kExactUpTo) return static_cast<int>(std::lround(pixels));
    // Rounds in log2 space to the nearest twelfth of an octave: for 50 pixels log2 is 5.644, times
    // 12 is 67.7, rounded to 68, and 2 to the power 68/12 is 50.8, so 51 is rendered.
    return static_cast<int>(
        std::lround(std::exp2(std::round(std::log2(pixels) * kStepsPerOctave) / kStepsPerOctave)));
}

// Takes over the font: the destructor closes it, hence the deleted copy operations.
FontFace::FontFace(TTF_Font* font) : font_(font) {
    // Kerning is on by default in SDL_ttf today; asked for here so pairs like "Te" and "Yo"
    // stay tight whatever a later library version defaults to.
    TTF_SetFontKerning(font, 1);
    metrics_.ascent = static_cast<float>(TTF_FontAscent(font));
    metrics_.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
}

FontFace::~FontFace() { TTF_CloseFont(font_); }

float FontFace::Kerning(char32_t previous, char32_t code) const {
    return previous ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, previous, code))
                    : 0.0f;
}

GlyphCache::GlyphCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // SDL_ttf counts its users; each cache starts and stops it once.
    if (TTF_Init() != 0) {
        LogError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
}

GlyphCache::~GlyphCache() {
    Clear();
    TTF_Quit();
}

void GlyphCache::Clear() {
    faces_.clear();
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
    pages_.clear();
}

FontFace* GlyphCache::Face(const std::string& name, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(name, pixelSize);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    const std::filesystem::path file = FindFontFile(name);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!font) {
        // Keyed by name without the size, so a label that changes size does not log a warning per
        // size.
        if (!missingReported_[name]) {
            missingReported_[name] = true;
            LogWarning("no font " + name + ".ttf found; its labels are not drawn");
        }
        return nullptr;
    }
    auto& slot = faces_[key];
    slot = std::make_unique<FontFace>(font);
    return slot.get();
}

bool GlyphCache::Place(int w, int h, Page*& page, int& x, int& y) {
    // A bitmap larger than a page would not fit a fresh one either, and the recursion below would
    // go on making pages.
    if (w > kPageSize || h > kPageSize) return false;
    for (Page& p : pages_) {
        if (p.shelves.Reserve(w, h, kPageSize, x, y)) {
            page = &p;
            return true;
        }
    }
    Page fresh;
    fresh.texture = CreateBlankPage(renderer_, kPageSize);
    if (!fresh.texture) return false;
    pages_.push_back(fresh);
    return Place(w, h, page, x, y);
}

const Glyph& GlyphCache::GlyphOf(FontFace& face, char32_t code) {
    auto& glyphs = face.glyphs();
    if (auto it = glyphs.find(code); it != glyphs.end()) return it->second;
    Glyph glyph;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font(), code, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        glyph.advance = static_cast<float>(advance);
    }
    SDL_Surface* rendered =
        code == U' ' ? nullptr
                     : TTF_RenderGlyph32_Blended(face.font(), code, SDL_Color{255, 255, 255, 255});
    // A space, or a character that cannot be rendered, skips this block with a null page but is
    // still stored, so it is not tried again.
    if (rendered && rendered->w > 0 && rendered->h > 0) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        Page* page = nullptr;
        int x = 0, y = 0;
        // The padding is reserved at the right and bottom, while the texture coordinates below
        // span the bitmap alone.
        if (argb && Place(argb->w + kGlyphPadding, argb->h + kGlyphPadding, page, x, y)) {
            const SDL_Rect at{x, y, argb->w, argb->h};
            SDL_UpdateTexture(page->texture, &at, argb->pixels, argb->pitch);
            const float size = static_cast<float>(kPageSize);
            glyph.page = page->texture;
            glyph.u0 = static_cast<float>(x) / size;
            glyph.v0 = static_cast<float>(y) / size;
            glyph.u1 = static_cast<float>(x + argb->w) / size;
            glyph.v1 = static_cast<float>(y + argb->h) / size;
            // SDL_ttf renders a glyph as a cell one line high that starts at the pen, or at the
            // glyph's left edge where that overhangs the pen ("T", "Y"): drawn from the pen,
            // those letters stood off from their neighbours.
            glyph.left = static_cast<float>(std::min(0, minx));
            // The cell's top lies one ascent above the baseline, which is negative with y running
            // down.
            glyph.top = -face.metrics().ascent;
            glyph.width = static_cast<float>(argb->w);
            glyph.height = static_cast<float>(argb->h);
        }
        SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(rendered);
    return glyphs.emplace(code, glyph).first->second;
}

}  // namespace platform
