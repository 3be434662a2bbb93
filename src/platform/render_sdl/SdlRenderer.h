// The SDL2 back end of the render and user-interface models: every frame it draws each
// camera's viewport (black bars outside it), the sprites, meshes, skinned meshes and
// particles in sorting order, the lights as additive glows, then every canvas's images and
// labels over it all. It draws on a window's renderer, or offscreen on a surface the size of
// the screen for screenshots, tests and benchmarks.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render_sdl/CoverMap.h"
#include "platform/render_sdl/DrawList.h"
#include "platform/render_sdl/GlyphCache.h"
#include "platform/render_sdl/TextureCache.h"
#include "platform/render_sdl/UvTiling.h"

namespace platform {

class Camera;
class Component;
class Engine;
class Graphic;
class Image;
class InputField;
struct Material;
class Mesh;
class Object;
class Screen;
class SpriteRenderer;
class Text;
struct RectFrame;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct RenderStats {
    int drawCalls = 0;  // SDL geometry and fill calls in the last frame
    int triangles = 0;
    int textures = 0;         // pictures decoded and kept
    size_t textureBytes = 0;  // their pixel memory, glyph pages included
    int fontFaces = 0;        // fonts open, one per family and rendered size
};

class SdlRenderer : public EngineSystem {
public:
    // Draws on a window's renderer (not owned) and presents each frame, at the start of the
    // next frame's drawing (or when drawing stops).
    explicit SdlRenderer(SDL_Renderer* renderer);
    // Draws on a surface of its own, kept at the screen's size; throws std::runtime_error when
    // SDL cannot make one.
    static std::unique_ptr<SdlRenderer> Offscreen();
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(Engine& engine) override;
    // Draws the engine's present state without presenting it.
    void Draw(Engine& engine);
    // Off, frames pass undrawn: a screenshot run draws only the frame it saves.
    void SetDrawing(bool on);

    // The last frame drawn, as 32-bit ARGB pixels.
    SurfacePtr Capture() const;
    // Saves the last frame drawn as a PNG; false (and logged) when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file) const;

    const RenderStats& stats() const { return stats_; }
    SDL_Renderer* sdl() const { return renderer_; }

private:
    struct Item {
        int order;
        float depth;  // world z: farther (larger z) draws first
        TextureRegion region;
        int kind;
        const Component* component;
        // A large upright sprite is drawn as strips strips_[firstStrip, + stripCount); -1:
        // drawn whole.
        int firstStrip = 0;
        int stripCount = -1;
        bool seen = true;  // in the view being drawn
    };
    // One upright strip of a sprite, in SDL pixels: see-through above `clearY`, blended down
    // to `solidY`, opaque from there to `endY`, below which what comes later covers it.
    struct Strip {
        float xa, xb, ua, ub;
        float clearY, solidY, endY;
        float reach;  // how far its opaque part reaches into the next strip
        float top, bottom, vTop, vBottom;  // the whole sprite's, for its texture rows
    };
    struct View {
        glm::mat4 worldToPixel;
        float pixelsPerUnit;
        glm::vec4 clip;  // the viewport in SDL pixels, a pixel of margin round it: x0, y0, x1, y1
        SDL_Rect viewport;
    };

    SdlRenderer() = default;
    void PresentPending();
    void MakeCaches();
    // Releases every texture; before the renderer they belong to goes.
    void DropCaches();
    void FitTarget(const Screen& screen);
    // From the front item to the back: which are in view, what each sprite leaves undrawn,
    // and what opaque sprites and meshes cover.
    void PlanItems(const View& view);
    void DrawItems(const View& view, float particleShare);
    static bool SpriteSeen(const Item& item, const View& view);
    void PlanSprite(Item& item, const View& view);
    void PlanMesh(const Item& item, const View& view);
    void DrawStrips(const Item& item);
    // A camera's view of the screen; nullopt when its viewport is empty.
    static std::optional<View> ViewOf(const Camera& camera, int screenHeight);
    // Screen pixels per picture pixel of a sprite in a view; 0 when it has no picture.
    static float SpriteScale(const SpriteRenderer& r, const View& view);
    // Sprites, meshes and particles to draw, the sprites' pictures decoded at the size `view`
    // draws them.
    void CollectItems(Engine& engine, const View& view);
    void DrawSprite(const Item& item, const View& view);
    void DrawMesh(const Mesh& mesh, const std::vector<glm::vec3>* worldVertices,
                  const glm::mat4& localToWorld, const Material& material, const View& view);
    void DrawParticles(const Item& item, const View& view, float share);
    void DrawGlows(Engine& engine, const View& view);
    void DrawCanvases(Engine& engine, int screenHeight);
    void DrawUiObject(const Object& object, int screenHeight);
    void DrawImage(const Image& image, const RectFrame& frame, int screenHeight);
    void DrawText(const Text& text, const RectFrame& frame, int screenHeight);
    void DrawCaret(const InputField& field, int screenHeight);
    glm::vec4 TintOf(const Graphic& graphic) const;
    // Opaque pictures drawn at full opacity need no blending.
    static SDL_BlendMode BlendFor(const TextureRegion& region, SDL_Color colour);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen only
    bool ownsRenderer_ = false;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<GlyphCache> glyphs_;
    std::unique_ptr<DrawList> draw_;
    SDL_Texture* dot_ = nullptr;   // soft round particle
    SDL_Texture* glow_ = nullptr;  // radial falloff for lights

    std::vector<Item> items_;
    CoverMap cover_;
    std::vector<Strip> strips_;
    std::vector<glm::vec2> coverCorners_;
    // SDL's software rasteriser may leave seams between pieces of a repeated picture.
    bool softwareRaster_ = false;
    std::unordered_map<const Graphic*, glm::vec4> tints_;
    std::vector<glm::vec3> baked_;
    std::vector<TiledVertex> clipped_;
    std::vector<TiledVertex> underlay_;
    std::vector<TiledVertex> tiled_;
    std::vector<SDL_Vertex> vertices_;
    double unscaledTime_ = 0.0;
    bool drawing_ = true;
    bool pending_ = false;       // a frame drawn in the window, not yet presented
    void (*flushGl_)() = nullptr;  // glFlush, for an OpenGL renderer
    RenderStats stats_;
};

}  // namespace platform
