// Text through SDL2_ttf with cached glyphs: each font at each pixel size opens once, each
// glyph is rendered once into a shared atlas page, and a label becomes textured quads from
// those pages, so a screen of labels costs a draw call per page rather than per label.
// The fonts (DejaVu Sans by default) are found on the system at run time.
#pragma once

#include "platform/render_sdl/AtlasPage.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render_sdl/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

struct Glyph {
    SDL_Texture* page = nullptr;  // nullptr: nothing to draw (a space)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // The bitmap's place from the pen on the baseline, pixels, y down.
    float left = 0, top = 0, width = 0, height = 0;
    float advance = 0;
};

class FontFace {
public:
    explicit FontFace(TTF_Font* font);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FontMetrics& metrics() const { return metrics_; }
    TTF_Font* font() const { return font_; }
    // The kerning between two characters in pixels; 0 at the start of a line.
    float Kerning(char32_t previous, char32_t code) const;
    std::unordered_map<char32_t, Glyph>& glyphs() { return glyphs_; }

private:
    TTF_Font* font_;
    FontMetrics metrics_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

class GlyphCache {
public:
    static constexpr int kPageSize = 1024;

    explicit GlyphCache(SDL_Renderer* renderer);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The font named `name` ("DejaVuSans") at a size in pixels; nullptr when the font file is
    // nowhere to be found (reported once).
    FontFace* Face(const std::string& name, int pixelSize);
    const Glyph& GlyphOf(FontFace& face, char32_t code);
    // Advance of `code` after `previous`, kerning included.
    float Advance(FontFace& face, char32_t previous, char32_t code) {
        return GlyphOf(face, code).advance + face.Kerning(previous, code);
    }

    size_t pageCount() const { return pages_.size(); }
    size_t faceCount() const { return faces_.size(); }
    size_t bytes() const { return pages_.size() * kPageSize * kPageSize * 4; }
    void Clear();

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        ShelfPacker shelves;
    };
    bool Place(int w, int h, Page*& page, int& x, int& y);

    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
    std::map<std::string, bool> missingReported_;
    std::vector<Page> pages_;
};

// The size a font is rendered at for a label of `pixels`: exact up to 24 pixels, above on a
// ladder of twelve sizes an octave, the glyphs scaled the last few per cent. A label whose
// size is animated (an award popping) then reuses a few sizes instead of a new one a frame.
int RenderedFontSize(float pixels);

// The font file for a family name: $KELKKA_FONT_DIR, then the system's font folders
// (Debian's fonts-dejavu-core, Android, macOS, Windows). Empty when none has it.
std::filesystem::path FindFontFile(const std::string& name);

}  // namespace platform
