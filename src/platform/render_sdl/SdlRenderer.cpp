/*
 * Draws a frame of the engine's scene through SDL's 2D renderer: the cameras' views in order of
 * depth, then the canvases on top. Sprites, meshes and particles are collected and sorted once per
 * frame. For each view they are walked front to back to plan what opaque pixels will hide, then
 * drawn back to front through one batching list. Planning fills the items, strips and cover map
 * that drawing reads, so the two run as a pair per view. Textures, glyph pages and batches belong
 * to one SDL renderer and are rebuilt when it is replaced.
 */
#include "platform/render_sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render_sdl/RenderQuality.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Decides which type an item's component pointer is cast back to, so CollectItems must set kind
// and pointer as a matching pair.
enum ItemKind { kSprite, kMesh, kSkinned, kParticles };

SDL_Color ToColor(const glm::vec4& c) {
    // The added half rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes 255.5, cut
    // to 255. The clamp comes first because converting a float outside the range of Uint8 is
    // undefined.
    const glm::vec4 b = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<Uint8>(b.r), static_cast<Uint8>(b.g), static_cast<Uint8>(b.b),
            static_cast<Uint8>(b.a)};
}

SDL_Vertex Vertex(const glm::vec2& p, SDL_Color color, float u, float v) {
    return {{p.x, p.y}, color, {u, v}};
}

// Drops z and does not divide by w, so the matrix must be affine. Depth decides the order of
// drawing, not the place on screen.
glm::vec2 Project(const glm::mat4& m, const glm::vec3& p) {
    const glm::vec4 r = m * glm::vec4(p, 1.0f);
    return {r.x, r.y};
}

// A square texture whose alpha falls from the centre by `falloff(distance)` (0 at the
// centre, 1 at the edge); white, so vertex colours tint it.
template <class Falloff>
SDL_Texture* RadialTexture(SDL_Renderer* renderer, int size, Falloff falloff) {
    std::vector<Uint32> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx =
                (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float dy =
                (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            // The corners lie about 1.41 from the centre, beyond the edge, where a falloff may
            // leave the range 0 to 1; the clamp makes them fully transparent for one that goes
            // negative.
            const float a = std::clamp(falloff(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
            pixels[static_cast<size_t>(y * size + x)] =
                (static_cast<Uint32>(a * 255.0f + 0.5f) << 24) | 0x00ffffffu;
        }
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.data(), size * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

bool Visible(const Component& c) { return c.isActiveAndEnabled(); }

struct SpriteUv {
    float u0, vTop, u1, vBottom;
};

// A sprite's rectangle within its picture's region. Sprite rectangles count from the
// picture's lower left; SDL's texture rows from the top.
SpriteUv UvOf(const Sprite& s, const TextureRegion& region) {
    // A missing or zero size counts as 1, which keeps the divisions below finite.
    const float tw =
        s.texture && s.texture->width > 0 ? static_cast<float>(s.texture->width) : 1.0f;
    const float th =
        s.texture && s.texture->height > 0 ? static_cast<float>(s.texture->height) : 1.0f;
    const auto u = [&](float f) { return region.uv.x + f * (region.uv.z - region.uv.x); };
    const auto v = [&](float f) { return region.uv.y + f * (region.uv.w - region.uv.y); };
    // Example: in a picture 200 high, a sprite at y 50 with height 100 gets its top at 1 - 150/200
    // = 0.25 and its bottom at 1 - 50/200 = 0.75, both then mapped into the region.
    return {u(s.rect.x / tw), v(1.0f - (s.rect.y + s.rect.w) / th), u((s.rect.x + s.rect.z) / tw),
            v(1.0f - s.rect.y / th)};
}

// Screen pixels per picture pixel of a triangle mapped onto a picture of `size` pixels (its
// texture coordinates count whole pictures): the longer of the picture's two axes as drawn.
float DrawnScale(const TiledVertex (&corner)[3], glm::vec2 size) {
    const glm::vec2 e1 = corner[1].position - corner[0].position;
    const glm::vec2 e2 = corner[2].position - corner[0].position;
    const glm::vec2 f1 = (corner[1].uv - corner[0].uv) * size;
    const glm::vec2 f2 = (corner[2].uv - corner[0].uv) * size;
    // Twice the signed area of the triangle on the picture. Near zero, the texture coordinates lie
    // on a line and no scale can be told; the 0 returned leaves the caller's maximum as it was.
    const float det = f1.x * f2.y - f2.x * f1.y;
    if (std::abs(det) < 1e-6f) return 0.0f;
    // The map from picture pixels to screen pixels, by its columns.
    const glm::vec2 alongU = (e1 * f2.y - e2 * f1.y) / det;
    // Example: with picture edges (100, 0) and (0, 50) drawn as (200, 0) and (0, 50), the
    // determinant is 5000, alongU is (2, 0) and alongV is (0, 1), so the result is 2.
    const glm::vec2 alongV = (e2 * f1.x - e1 * f2.x) / det;
    return std::max(glm::length(alongU), glm::length(alongV));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) { MakeCaches(); }

// Starts with a surface of one pixel, as no screen is known here; FitTarget swaps in one of the
// right size at the first frame. If the renderer cannot be made, the throw destroys `r`, whose
// destructor frees the surface.
std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen() {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->ownsRenderer_ = true;
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->surface_) r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        throw std::runtime_error(std::string("cannot draw offscreen: ") + SDL_GetError());
    }
    r->MakeCaches();
    return r;
}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer: release them before it goes.
    DropCaches();
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Must run while the renderer that made these textures still exists. draw_ is left in place: it
// owns no SDL objects, and MakeCaches replaces it.
void SdlRenderer::DropCaches() {
    textures_.reset();
    glyphs_.reset();
    if (dot_) SDL_DestroyTexture(dot_);
    if (glow_) SDL_DestroyTexture(glow_);
    dot_ = glow_ = nullptr;
}

void SdlRenderer::MakeCaches() {
    SDL_RendererInfo info{};
    // A renderer that cannot be queried or has no name counts as software. The test on the next
    // lines relies on this, as it reads info.name only when this is false.
    softwareRaster_ = SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name ||
                      std::string(info.name) == "software";
    // glFlush hands what SDL has sent to the driver's workers without waiting for them.
    const bool gl = !softwareRaster_ && std::string(info.name).rfind("opengl", 0) == 0;
    flushGl_ = gl ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush")) : nullptr;
    textures_ = std::make_unique<TextureCache>(renderer_);
    glyphs_ = std::make_unique<GlyphCache>(renderer_);
    draw_ = std::make_unique<DrawList>(renderer_);
    // Opaque out to 0.6 of the radius, where (1 - 0.6) * 2.5 reaches 1, then falling in a straight
    // line to nothing at the edge.
    dot_ = RadialTexture(renderer_, 32, [](float d) { return (1.0f - d) * 2.5f; });
    // Half way out this gives (1 - 0.25) squared, about 0.56. The curve is flat at the edge, so
    // the glow ends without a visible rim.
    glow_ = RadialTexture(renderer_, 128, [](float d) {
        const float f = std::max(0.0f, 1.0f - d * d);
        return f * f;
    });
}

// Offscreen the picture is as big as the screen the game asked for.
void SdlRenderer::FitTarget(const Screen& screen) {
    if (surface_) {
        // Keeps the renderer and its caches while the size stays the same; otherwise pictures and
        // glyphs would be made again for each frame.
        if (surface_->w == screen.width() && surface_->h == screen.height()) return;
        // The order matters: textures go before their renderer, and the renderer before the
        // surface it draws into.
        DropCaches();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, screen.width(), screen.height(), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_)
            throw std::runtime_error(std::string("cannot draw offscreen: ") + SDL_GetError());
        MakeCaches();
        return;
    }
    // A full-screen window keeps the desktop's size; the game's resolution is drawn scaled
    // into it.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    const bool differs = w != screen.width() || h != screen.height();
    // A 1280 by 720 game on a 1920 by 1080 output gets a logical size of 1280 by 720, which SDL
    // scales up. Once the two sizes agree it is taken off again. Comparing with the current
    // setting keeps SDL from being told the same thing each frame.
    if (differs && (lw != screen.width() || lh != screen.height())) {
        SDL_RenderSetLogicalSize(renderer_, screen.width(), screen.height());
    } else if (!differs && lw != 0) {
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
    }
}

// Offscreen there is nothing to present, so the surface holds the finished picture on return. For
// a window the new frame is drawn but not shown until the next Render or PresentPending.
void SdlRenderer::Render(Engine& engine) {
    if (!drawing_) return;
    if (surface_) return Draw(engine);
    // The frame drawn last time is shown only now, after the game's update for this one:
    // a GL driver that draws on worker threads (llvmpipe) draws that frame meanwhile, rather
    // than the update waiting for the drawing and the drawing for the update.
    PresentPending();
    Draw(engine);
    SDL_RenderFlush(renderer_);
    if (flushGl_) flushGl_();
    pending_ = true;
}

void SdlRenderer::PresentPending() {
    if (!pending_) return;
    pending_ = false;
    SDL_RenderPresent(renderer_);
}

// Render returns early once drawing is off, so a frame still waiting is shown here first;
// otherwise it would stay unseen until drawing is on again.
void SdlRenderer::SetDrawing(bool on) {
    if (!on) PresentPending();
    drawing_ = on;
}

void SdlRenderer::Draw(Engine& engine) {
    const Screen& screen = Screen::Of(engine);
    FitTarget(screen);
    unscaledTime_ = engine.time().unscaledTime();
    const QualityLevel& quality = QualityLevelAt(screen.qualityLevel());
    // Set before CollectItems asks for the first picture, so that the frame's pictures follow the
    // current quality level and screen size.
    textures_->SetQuality(quality.textureScale, quality.filter, screen.width(), screen.height());
    textures_->ReleaseUnused();
    draw_->ResetCounts();
    int fills = 0;

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    const int screenHeight = screen.height();
    std::vector<Camera*> cameras = engine.FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !Visible(*c); });
    // Cameras with a lower depth draw first and so lie underneath; the stable sort keeps cameras
    // of equal depth in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Items are collected once for all cameras, and the first one with a visible viewport sets the
    // scale at which pictures are asked for. When none has one, items_ keeps its old content, but
    // the loop below then skips every camera and does not touch it.
    std::optional<View> firstView;
    for (const Camera* camera : cameras) {
        if ((firstView = ViewOf(*camera, screenHeight))) break;
    }
    if (firstView) CollectItems(engine, *firstView);
    for (const Camera* camera : cameras) {
        const std::optional<View> seen = ViewOf(*camera, screenHeight);
        if (!seen) continue;
        const View& v = *seen;
        const SDL_Rect viewport = v.viewport;
        const int x1 = viewport.x + viewport.w;
        // Also flushes the previous view's batch. The background fill below goes straight to SDL,
        // past the batch, and would otherwise land underneath or on top of the wrong triangles.
        draw_->Clip(&viewport);
        // Comes before the background, because the cover map it leaves behind tells whether the
        // fill can be skipped.
        PlanItems(v);
        // A picture covering the whole view (a sky) hides the background colour: filling it
        // anyway would cost a GPU renderer a full screen of pixels.
        if (cover_.CoveredFrom(static_cast<float>(viewport.x), static_cast<float>(x1)) >
            static_cast<float>(viewport.y)) {
            const SDL_Color bg = ToColor(camera->backgroundColor);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
            SDL_RenderFillRect(renderer_, &viewport);
            ++fills;
        }
        DrawItems(v, quality.particleShare);
        // Glows go on after the view's items, so they lighten whatever is there regardless of the
        // light's depth.
        if (quality.glows) DrawGlows(engine, v);
        draw_->Flush();
    }
    // The canvases may draw across the whole screen, so the last camera's clip is lifted first.
    draw_->Clip(nullptr);
    DrawCanvases(engine, screenHeight);
    draw_->Flush();

    // Waits until the canvases are done, as their images report the scale they are drawn at too.
    textures_->FitToDrawn();

    // The background fills bypass the batching list, so they are added to its count by hand.
    stats_.drawCalls = draw_->drawCalls() + fills;
    stats_.triangles = draw_->triangles();
    stats_.textures = static_cast<int>(textures_->textureCount());
    stats_.textureBytes = textures_->bytes() + glyphs_->bytes();
    stats_.fontFaces = static_cast<int>(glyphs_->faceCount());
}

std::optional<SdlRenderer::View> SdlRenderer::ViewOf(const Camera& camera, int screenHeight) {
    const glm::vec4 p = camera.pixelRect();
    // The edges are rounded, not the width, so that neighbouring views meet: one ending at 640.5
    // and one starting there both get 641, with no gap or overlap.
    const int x0 = static_cast<int>(std::lround(p.x));
    const int x1 = static_cast<int>(std::lround(p.x + p.z));
    const int top = static_cast<int>(std::lround(screenHeight - (p.y + p.w)));
    const int bottom = static_cast<int>(std::lround(screenHeight - p.y));
    // A view that rounds to no pixels has nothing to draw, and the callers skip its camera.
    if (x1 <= x0 || bottom <= top) return std::nullopt;
    const SDL_Rect viewport{x0, top, x1 - x0, bottom - top};
    // World to pixels: the camera's view of the world (its scale ignored), then the
    // viewport, with SDL's y running down from the top of the screen.
    const float halfHeight = std::max(camera.orthographicSize, 1e-6f);
    // orthographicSize is half the view's height in world units: at size 5 a view 720 pixels high
    // gets 720 / 10 = 72 pixels per unit. The clamp above prevents a division by zero.
    const float ppu = p.w / (2.0f * halfHeight);
    const glm::mat4 view = glm::mat4_cast(glm::inverse(camera.transform().rotation())) *
                           glm::translate(glm::mat4(1.0f), -camera.transform().position());
    glm::mat4 toPixels(1.0f);
    // Puts the camera's position at the middle of the viewport and turns y over. With a full 1280
    // by 720 screen at 72 pixels per unit, a point one unit above the camera lands at y = 360 - 72
    // = 288.
    toPixels[0][0] = ppu;
    toPixels[1][1] = -ppu;
    toPixels[3][0] = p.x + 0.5f * p.z;
    toPixels[3][1] = static_cast<float>(screenHeight) - (p.y + 0.5f * p.w);
    // A pixel of margin keeps the cut edges outside what is seen.
    return View{toPixels * view, ppu,
                glm::vec4(viewport.x - 1, viewport.y - 1, viewport.x + viewport.w + 1,
                          viewport.y + viewport.h + 1),
                viewport};
}

// Projects the sprite's width and height as edges and compares their lengths with the picture's,
// so rotation does not matter. A 100 pixel wide sprite drawn 200 pixels wide gives 2. The larger
// side wins, so neither axis is short of detail.
float SdlRenderer::SpriteScale(const SpriteRenderer& r, const View& view) {
    const Sprite& s = *r.sprite;
    if (!s.texture || s.rect.z <= 0.0f || s.rect.w <= 0.0f) return 0.0f;
    // Screen pixels per picture pixel along the sprite's two sides.
    const glm::mat4 toScreen = view.worldToPixel * r.transform().localToWorldMatrix();
    const glm::vec2 o = Project(toScreen, glm::vec3(0.0f));
    const glm::vec2 size = s.boundsSize();
    const float across = glm::length(Project(toScreen, {size.x, 0.0f, 0.0f}) - o) / s.rect.z;
    const float up = glm::length(Project(toScreen, {0.0f, size.y, 0.0f}) - o) / s.rect.w;
    return std::max(across, up);
}

// Rebuilds the list from scratch. Items hold bare pointers to components, so the list must be used
// up before the scene can change.
void SdlRenderer::CollectItems(Engine& engine, const View& view) {
    items_.clear();
    auto depthOf = [](const Component& c) { return c.transform().position().z; };
    for (const SpriteRenderer* s : engine.FindObjectsOfType<SpriteRenderer>()) {
        if (!Visible(*s) || !s->sprite) continue;
        // Handed over as a function, so the projection is worked out only if the picture cache
        // calls it.
        const auto drawn = [&] { return SpriteScale(*s, view); };
        items_.push_back(
            {s->sortingOrder, depthOf(*s), textures_->Get(s->sprite->texture, drawn), kSprite, s});
    }
    for (const MeshRenderer* m : engine.FindObjectsOfType<MeshRenderer>()) {
        const MeshFilter* filter = m->GetComponent<MeshFilter>();
        // DrawItems and PlanMesh follow the filter and its mesh without checking again, so a mesh
        // lacking either must be turned away here.
        if (!Visible(*m) || !filter || !filter->mesh || filter->mesh->triangles.empty()) continue;
        // A mesh's picture fits the size it is drawn at after its first frame (DrawMesh).
        items_.push_back(
            {m->sortingOrder, depthOf(*m), textures_->Get(m->material.mainTexture), kMesh, m});
    }
    for (const SkinnedMeshRenderer* m : engine.FindObjectsOfType<SkinnedMeshRenderer>()) {
        if (!Visible(*m) || !m->sharedMesh || m->sharedMesh->triangles.empty()) continue;
        items_.push_back(
            {m->sortingOrder, depthOf(*m), textures_->Get(m->material.mainTexture), kSkinned, m});
    }
    for (const ParticleSystem* ps : engine.FindObjectsOfType<ParticleSystem>()) {
        if (!Visible(*ps) || ps->particles().empty()) continue;
        // Particle systems have no sorting order of their own here: they take part at order 0 and
        // are placed by depth among the items there.
        items_.push_back({0, depthOf(*ps), TextureRegion{dot_}, kParticles, ps});
    }
    // Order first, then farther before nearer; equal ones grouped by texture so that they
    // batch into one call.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        // Pictures at the same order and depth end up in the order of their texture pointers,
        // which can differ from run to run. Where such items overlap, a sorting order or depth
        // must tell them apart. std::less gives unrelated pointers a total order, which a plain <
        // does not promise.
        return std::less<const SDL_Texture*>()(a.region.texture, b.region.texture);
    });
}

// Walks from the frontmost item to the rearmost, so that each sprite is measured against what will
// be painted over it. `seen` and the strip numbers are rewritten for each view, so a plan holds
// for the next DrawItems with the same view and no other.
void SdlRenderer::PlanItems(const View& view) {
    cover_.Reset(view.clip.x, view.clip.z, view.clip.w);
    strips_.clear();
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->seen = it->kind != kSprite || SpriteSeen(*it, view);
        if (it->kind == kSprite && it->seen) PlanSprite(*it, view);
        // Skinned meshes and particles add nothing to the cover; what lies behind them is drawn in
        // full.
        if (it->kind == kMesh) PlanMesh(*it, view);
    }
}

void SdlRenderer::DrawItems(const View& view, float particleShare) {
    for (const Item& item : items_) {
        if (!item.seen) continue;
        switch (item.kind) {
            case kSprite:
                DrawSprite(item, view);
                break;
            case kMesh: {
                const auto* r = static_cast<const MeshRenderer*>(item.component);
                DrawMesh(*r->GetComponent<MeshFilter>()->mesh, nullptr,
                         r->transform().localToWorldMatrix(), r->material, view);
                break;
            }
            case kSkinned: {
                const auto* r = static_cast<const SkinnedMeshRenderer*>(item.component);
                // The baked vertices are already in world space, which is why the identity matrix
                // goes with them. baked_ is a shared buffer that the next skinned mesh overwrites,
                // so it must be drawn before then.
                r->BakeMesh(baked_);
                DrawMesh(*r->sharedMesh, &baked_, glm::mat4(1.0f), r->material, view);
                break;
            }
            case kParticles:
                DrawParticles(item, view, particleShare);
                break;
            default:
                break;
        }
    }
}

// Most of a course's pickups and scenery are out of sight at any moment.
bool SdlRenderer::SpriteSeen(const Item& item, const View& view) {
    const auto& r = *static_cast<const SpriteRenderer*>(item.component);
    const glm::vec2 size = r.sprite->boundsSize();
    // Example: a sprite 4 wide with its pivot 1 from the left spans -1 to 3, or -3 to 1 when
    // flipped. The reach is max(1, 3) = 3, and -3 to 3 holds both.
    const glm::vec2 pivot = r.sprite->pivot * size;
    // Flips mirror about the pivot, so the rectangle reaching furthest either way bounds it.
    const float reachX = std::max(pivot.x, size.x - pivot.x);
    const float reachY = std::max(pivot.y, size.y - pivot.y);
    const glm::mat4 m = view.worldToPixel * r.transform().localToWorldMatrix();
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec2 corner : {glm::vec2(-reachX, -reachY), glm::vec2(reachX, -reachY),
                                   glm::vec2(reachX, reachY), glm::vec2(-reachX, reachY)}) {
        // The four projected corners give an upright box on screen. For a rotated sprite it is
        // larger than the sprite itself, so the test may keep one that is just out of view but
        // does not drop a visible one.
        const glm::vec2 p = Project(m, {corner, 0.0f});
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return hi.x > view.clip.x && lo.x < view.clip.z && hi.y > view.clip.y && lo.y < view.clip.w;
}

void SdlRenderer::PlanSprite(Item& item, const View& view) {
    // Strips pay off on pictures a good part of the screen wide.
    constexpr float kStripsFromWidth = 128.0f;
    // -1 means the sprite is drawn whole by DrawSprite. 0 means strips were planned and none is
    // left to draw, so nothing of it appears.
    item.stripCount = -1;
    const auto& r = *static_cast<const SpriteRenderer*>(item.component);
    const Sprite& s = *r.sprite;
    const TextureRegion& region = item.region;
    // The strip profiles describe the whole picture, so a sprite showing just a part of it cannot
    // use them.
    if (r.flipY || !region.texture || !s.texture || s.rect != glm::vec4(0.0f, 0.0f, s.texture->width,
                                                             s.texture->height)) {
        return;
    }
    const glm::vec2 size = s.boundsSize();
    float x0 = -s.pivot.x * size.x, x1 = (1.0f - s.pivot.x) * size.x;
    const float y0 = -s.pivot.y * size.y, y1 = (1.0f - s.pivot.y) * size.y;
    if (r.flipX) std::swap(x0, x1);
    const glm::mat4 m = view.worldToPixel * r.transform().localToWorldMatrix();
    // Three corners are enough: the transform is affine, so the fourth follows from them, and the
    // checks below then settle that the sprite is an upright rectangle.
    const glm::vec2 topLeft = Project(m, {x0, y1, 0.0f});
    const glm::vec2 topRight = Project(m, {x1, y1, 0.0f});
    const glm::vec2 bottomLeft = Project(m, {x0, y0, 0.0f});
    // Upright and not turned upside down; anything else is drawn whole.
    const float height = bottomLeft.y - topLeft.y;
    if (std::abs(topLeft.y - topRight.y) > 1e-3f || std::abs(topLeft.x - bottomLeft.x) > 1e-3f ||
        height <= 0.0f || std::abs(topRight.x - topLeft.x) < kStripsFromWidth) {
        return;
    }
    const SpriteUv uv = UvOf(s, region);
    const bool opaque = ToColor(r.color).a == 255;
    // Remembers where this item's strips begin in the list all items share. It is an index, as the
    // vector may move its contents while growing.
    item.firstStrip = static_cast<int>(strips_.size());
    for (int k = 0; k < kProfileStrips; ++k) {
        const float f0 = static_cast<float>(k) / kProfileStrips;
        const float f1 = static_cast<float>(k + 1) / kProfileStrips;
        // Inner cuts on whole pixels, where neighbouring strips meet without a crack in
        // the software rasteriser; the texture follows the cut.
        const auto cutAt = [&](int i, float f) {
            // The sprite's own outer edges stay where they are. An inner cut moves to a whole
            // pixel: with the left at 10.3 and a width of 200, the quarter mark 60.3 becomes 60,
            // and the fraction returned is 49.7 / 200 = 0.2485.
            if (i == 0 || i == kProfileStrips) return f;
            const float x = std::round(topLeft.x + (topRight.x - topLeft.x) * f);
            return (x - topLeft.x) / (topRight.x - topLeft.x);
        };
        const float g0 = cutAt(k, f0), g1 = cutAt(k + 1, f1);
        Strip strip;
        strip.xa = topLeft.x + (topRight.x - topLeft.x) * g0;
        strip.xb = topLeft.x + (topRight.x - topLeft.x) * g1;
        // The software renderer draws upright quads as rectangles, which can leave a column
        // open between two; there each strip's opaque part reaches a pixel into the next.
        strip.reach = softwareRaster_ && k + 1 < kProfileStrips ? (strip.xb > strip.xa ? 1.0f : -1.0f)
                                                                : 0.0f;
        // A mirrored sprite runs from right to left, so xa may be the larger of the two; the
        // comparisons need them in order.
        const float lo = std::min(strip.xa, strip.xb), hi = std::max(strip.xa, strip.xb);
        // Strips out of view or without width are left out. DrawStrips divides by xb - xa, so one
        // of zero width must not get into the list.
        if (hi <= view.clip.x || lo >= view.clip.z || hi - lo <= 0.0f) continue;
        strip.ua = uv.u0 + (uv.u1 - uv.u0) * g0;
        strip.ub = uv.u0 + (uv.u1 - uv.u0) * g1;
        const StripProfile& profile = region.strips[static_cast<size_t>(k)];
        strip.top = topLeft.y;
        strip.bottom = bottomLeft.y;
        strip.vTop = uv.vTop;
        strip.vBottom = uv.vBottom;
        // Rows cut on whole pixels too: see-through rows above rounded up, opaque rows
        // rounded down, and a pixel to spare above what covers the strip.
        strip.clearY = region.opaque ? topLeft.y
                                     : std::max(topLeft.y, std::floor(topLeft.y + height * profile.clearTo));
        // Example: with the top at 100, a height of 301, clearTo 0.25 and solidFrom 0.5, the edges
        // 175.25 and 250.5 become 175 and 251. Rounding outwards widens the blended part, so no
        // half-transparent row is treated as empty or opaque.
        strip.solidY = region.opaque ? topLeft.y
                                     : std::min(bottomLeft.y, std::ceil(topLeft.y + height * profile.solidFrom));
        const float covered = cover_.CoveredFrom(lo, hi);
        // With cover from 300.2 the strip ends at 301 + 1 = 302, so it runs on under the covering
        // edge. With no cover, CoveredFrom gives the bottom of the map, which cuts the strip just
        // below the view.
        strip.endY = std::min(bottomLeft.y, std::ceil(covered) + 1.0f);
        // A strip dropped here adds no cover of its own. It is either see-through down to its
        // bottom, or hidden from above its first visible row, so the map already covers its opaque
        // part.
        if (strip.endY > strip.clearY) strips_.push_back(strip);
    }
    item.stripCount = static_cast<int>(strips_.size()) - item.firstStrip;
    // A see-through tint lets the background show even where the picture is opaque, so such a
    // sprite must not hide anything.
    if (!opaque) return;
    // Runs after the loop above, so that this sprite's strips were measured against the items in
    // front of it alone and not against each other.
    for (int i = item.firstStrip; i < item.firstStrip + item.stripCount; ++i) {
        const Strip& strip = strips_[static_cast<size_t>(i)];
        // The cover starts at the strip's opaque rows and goes down to the sprite's bottom, even
        // where endY stops the drawing earlier: the rows left out are painted by whatever covers
        // them.
        if (strip.solidY < strip.bottom) cover_.AddRect(strip.xa, strip.xb, strip.solidY, strip.bottom);
    }
}

void SdlRenderer::PlanMesh(const Item& item, const View& view) {
    const auto& r = *static_cast<const MeshRenderer*>(item.component);
    // An untextured mesh counts as opaque when its colour is. Anything partly transparent leaves
    // the cover as it is.
    if ((item.region.texture && !item.region.opaque) || ToColor(r.material.color).a != 255) return;
    const Mesh& mesh = *r.GetComponent<MeshFilter>()->mesh;
    const glm::mat4 m = view.worldToPixel * r.transform().localToWorldMatrix();
    coverCorners_.clear();
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        glm::vec2 p[3];
        for (size_t k = 0; k < 3; ++k) {
            const int index = mesh.triangles[t + k];
            // One bad index makes the mesh give up its cover altogether. That costs some needless
            // drawing, whereas cover claimed for pixels that are not painted would leave holes.
            if (index < 0 || static_cast<size_t>(index) >= mesh.vertices.size()) return;
            p[k] = Project(m, mesh.vertices[static_cast<size_t>(index)]);
        }
        // Only what is in the view covers anything there.
        if (std::max({p[0].x, p[1].x, p[2].x}) < view.clip.x ||
            std::min({p[0].x, p[1].x, p[2].x}) > view.clip.z ||
            std::max({p[0].y, p[1].y, p[2].y}) < view.clip.y ||
            std::min({p[0].y, p[1].y, p[2].y}) > view.clip.w)
            continue;
        coverCorners_.insert(coverCorners_.end(), std::begin(p), std::end(p));
    }
    cover_.AddTriangles(coverCorners_);
}

// Draws the strips PlanSprite left for this item, in one of three ways: as plain colour bands for
// a gradient, as separate blended and opaque parts, or, in software, as opaque parts plus one
// blended quad across them.
void SdlRenderer::DrawStrips(const Item& item) {
    const auto& r = *static_cast<const SpriteRenderer*>(item.component);
    const SDL_Color c = ToColor(r.color);
    const auto part = [&](const Strip& s, float from, float to, SDL_BlendMode blend, float reach) {
        if (to <= from) return;
        const auto v = [&](float y) {
            // Finds the texture row for a screen row: with the sprite from 100 to 300, row 150
            // lies a quarter of the way from vTop to vBottom. A cut part thus shows the same
            // pixels as the whole would.
            return s.vTop + (s.vBottom - s.vTop) * ((y - s.top) / (s.bottom - s.top));
        };
        const float xb = s.xb + reach;
        // The texture runs on at the same rate as the position: reaching 1 pixel beyond a 20 pixel
        // strip adds a twentieth of its texture width. For a mirrored strip both signs turn, and
        // the result is the same.
        const float ub = s.ub + (s.ub - s.ua) * (reach / (s.xb - s.xa));
        const SDL_Vertex quad[4] = {
            Vertex({s.xa, from}, c, s.ua, v(from)),
            Vertex({xb, from}, c, ub, v(from)),
            Vertex({xb, to}, c, ub, v(to)),
            Vertex({s.xa, to}, c, s.ua, v(to)),
        };
        draw_->Quad(item.region.texture, blend, quad);
    };
    // NONE writes pixels without reading what is behind them, which is right only while the tint's
    // alpha leaves opaque pixels opaque.
    const SDL_BlendMode solid = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Must come before strips_ is indexed below: with no strips, firstStrip may be the end of the
    // list or belong to another item.
    if (item.stripCount == 0) return;
    if (!softwareRaster_ && item.region.gradient) {
        // Plain colours between the gradient's rows cost a GPU renderer far less than
        // sampling the picture; the software renderer copies the picture faster.
        const glm::vec4 tint = r.color;
        const Strip& first = strips_[static_cast<size_t>(item.firstStrip)];
        const float span = first.bottom - first.top;
        const auto colourAt = [&](float y) {
            const float t = std::clamp((y - first.top) / span, 0.0f, 1.0f) * (kGradientStops - 1);
            // At the very bottom t equals kGradientStops - 1. Limiting k to one stop less keeps k
            // + 1 inside the array, and the blend factor is then 1, which gives the last stop.
            const int k = std::min(static_cast<int>(t), kGradientStops - 2);
            return ToColor(glm::mix(item.region.stops[static_cast<size_t>(k)],
                                    item.region.stops[static_cast<size_t>(k + 1)], t - static_cast<float>(k)) *
                           tint);
        };
        // Each band between two stops is one quad across every neighbouring strip that shows
        // all of it alike: above whatever covers the strips, the band is one quad wide.
        for (int k = 0; k + 1 < kGradientStops; ++k) {
            // The bands end exactly on the stops. SDL blends vertex colours in a straight line, so
            // a band crossing a stop would miss the colour there.
            const float bandTop = first.top + span * static_cast<float>(k) / (kGradientStops - 1);
            const float bandBottom = first.top + span * static_cast<float>(k + 1) / (kGradientStops - 1);
            float runXa = 0.0f, runXb = 0.0f, runFrom = 0.0f, runTo = 0.0f;
            bool open = false;
            // Emits the run collected so far, if there is one. It is called when a strip does not
            // continue the run, and once more after the last strip, or the final run would be
            // lost.
            const auto close = [&] {
                if (!open) return;
                const SDL_Color a = colourAt(runFrom), b = colourAt(runTo);
                const SDL_Vertex quad[4] = {Vertex({runXa, runFrom}, a, 0, 0), Vertex({runXb, runFrom}, a, 0, 0),
                                            Vertex({runXb, runTo}, b, 0, 0), Vertex({runXa, runTo}, b, 0, 0)};
                draw_->Quad(nullptr, solid, quad);
                open = false;
            };
            for (int i = item.firstStrip; i < item.firstStrip + item.stripCount; ++i) {
                const Strip& s = strips_[static_cast<size_t>(i)];
                const float from = std::max(s.clearY, bandTop);
                const float to = std::min(s.endY, bandBottom);
                if (to <= from) {
                    close();
                    continue;
                }
                // Comparing floats exactly works here because neighbouring strips compute their
                // shared edge from the same numbers. If a strip between them was left out, the
                // edges differ and a new run starts.
                if (open && s.xa == runXb && from == runFrom && to == runTo) {
                    runXb = s.xb;
                    continue;
                }
                close();
                runXa = s.xa;
                runXb = s.xb;
                runFrom = from;
                runTo = to;
                open = true;
            }
            close();
        }
        return;
    }
    if (!softwareRaster_) {
        // The parts do not overlap: all see-through parts in one batch, all opaque ones in
        // another.
        for (int i = item.firstStrip; i < item.firstStrip + item.stripCount; ++i) {
            const Strip& s = strips_[static_cast<size_t>(i)];
            // Limited by endY too: when the cover begins above the opaque rows, the blended part
            // is cut short, and the opaque part below comes out empty and is skipped by `part`.
            part(s, s.clearY, std::min(s.solidY, s.endY), SDL_BLENDMODE_BLEND, 0.0f);
        }
        for (int i = item.firstStrip; i < item.firstStrip + item.stripCount; ++i) {
            const Strip& s = strips_[static_cast<size_t>(i)];
            part(s, std::max(s.clearY, s.solidY), s.endY, solid, 0.0f);
        }
        return;
    }
    // Blended strips side by side would leave gaps in the software renderer's smooth path
    // (and its other path samples unfiltered), so there the opaque parts come first, each
    // reaching into the next, and one blended quad across them all covers the rest: an
    // opaque pixel blended over itself stays as it was.
    Strip across = strips_[static_cast<size_t>(item.firstStrip)];
    // Begins at the sprite's bottom, so the minimum taken in the loop replaces it with the highest
    // clearY of the strips.
    across.clearY = across.top + (across.bottom - across.top);
    float solidTo = across.top, endTo = across.top;
    for (int i = item.firstStrip; i < item.firstStrip + item.stripCount; ++i) {
        const Strip& s = strips_[static_cast<size_t>(i)];
        if (c.a == 255) part(s, std::max(s.clearY, s.solidY), s.endY, solid, s.reach);
        across.clearY = std::min(across.clearY, s.clearY);
        solidTo = std::max(solidTo, s.solidY);
        endTo = std::max(endTo, s.endY);
        across.xb = s.xb;
        across.ub = s.ub;
    }
    // With a see-through tint no opaque parts were drawn, so the quad goes down to the lowest
    // endY. Otherwise it may stop at the lowest solidY, below which the opaque parts have filled
    // the strips.
    part(across, across.clearY, c.a == 255 ? std::min(solidTo, endTo) : endTo,
         SDL_BLENDMODE_BLEND, 0.0f);
}

void SdlRenderer::DrawSprite(const Item& item, const View& view) {
    const auto& r = *static_cast<const SpriteRenderer*>(item.component);
    const Sprite& s = *r.sprite;
    // Tells the cache how large the picture really appears, including for sprites whose strips
    // turn out to be hidden.
    if (s.texture) textures_->Drawn(*s.texture, SpriteScale(r, view));
    if (item.stripCount >= 0) return DrawStrips(item);
    const glm::vec2 size = s.boundsSize();
    float x0 = -s.pivot.x * size.x, x1 = (1.0f - s.pivot.x) * size.x;
    float y0 = -s.pivot.y * size.y, y1 = (1.0f - s.pivot.y) * size.y;
    // Flipping mirrors about the object's origin, where the pivot sits.
    if (r.flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (r.flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    const glm::mat4 m = view.worldToPixel * r.transform().localToWorldMatrix();
    const SpriteUv uv = UvOf(s, item.region);
    const SDL_Color c = ToColor(r.color);
    // The picture's top row is at y1 whether or not it is flipped. A see-through picture
    // with a wide opaque band at its bottom (a mountain range) draws that band without
    // blending, which the software rasteriser fills several times faster.
    const float from = item.region.opaqueFrom;
    // The tint must be opaque, because the band is written without blending. The band must also be
    // at least the lowest quarter of the picture, or the second quad is not worth its separate
    // batch.
    const bool split = !item.region.opaque && item.region.texture && c.a == 255 && from <= 0.75f;
    // Position and texture are cut at the same fraction: with y1 = 2, y0 = -1 and opaqueFrom 0.6,
    // the cut is at 2 - 3 * 0.6 = 0.2, and at 0.6 of the way from vTop to vBottom.
    const float ySplit = split ? y1 + (y0 - y1) * from : y0;
    const float vSplit = split ? uv.vTop + (uv.vBottom - uv.vTop) * from : uv.vBottom;
    const SDL_Vertex top[4] = {
        Vertex(Project(m, {x0, y1, 0.0f}), c, uv.u0, uv.vTop),
        Vertex(Project(m, {x1, y1, 0.0f}), c, uv.u1, uv.vTop),
        Vertex(Project(m, {x1, ySplit, 0.0f}), c, uv.u1, vSplit),
        Vertex(Project(m, {x0, ySplit, 0.0f}), c, uv.u0, vSplit),
    };
    draw_->Quad(item.region.texture, BlendFor(item.region, c), top);
    if (!split) return;
    // Reuses the upper quad's two lower corners, so both quads meet at identical coordinates and
    // rotation cannot open a gap between them.
    const SDL_Vertex band[4] = {
        top[3],
        top[2],
        Vertex(Project(m, {x1, y0, 0.0f}), c, uv.u1, uv.vBottom),
        Vertex(Project(m, {x0, y0, 0.0f}), c, uv.u0, uv.vBottom),
    };
    draw_->Quad(item.region.texture, SDL_BLENDMODE_NONE, band);
}

// Projects, clips and tiles the mesh's triangles and sends them as one batch. `worldVertices`,
// when given, replaces the mesh's own positions, and the caller then passes the identity as
// localToWorld; indices and texture coordinates still come from the mesh.
void SdlRenderer::DrawMesh(const Mesh& mesh, const std::vector<glm::vec3>* worldVertices,
                           const glm::mat4& localToWorld, const Material& material,
                           const View& view) {
    const TextureRegion region = textures_->Get(material.mainTexture);
    SDL_Texture* texture = region.texture;
    const SDL_Color c = ToColor(material.color);
    const glm::mat4 m = view.worldToPixel * localToWorld;
    const size_t vertexCount = worldVertices ? worldVertices->size() : mesh.vertices.size();
    // Texture coordinates count only when there is one for each vertex. A shorter list is ignored
    // as a whole, which also keeps mesh.uv[i] in range.
    const bool hasUv = mesh.uv.size() >= vertexCount;
    const glm::vec2 pictureSize = material.mainTexture ? glm::vec2(material.mainTexture->width,
                                                                   material.mainTexture->height)
                                                       : glm::vec2(0.0f);
    float drawnScale = 0.0f;
    vertices_.clear();
    tiled_.clear();
    underlay_.clear();
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        TiledVertex corner[3];
        bool valid = true;
        for (size_t k = 0; k < 3; ++k) {
            const int index = mesh.triangles[t + k];
            // A triangle with an index out of range is left out on its own, and the rest of the
            // mesh is still drawn.
            if (index < 0 || static_cast<size_t>(index) >= vertexCount) {
                valid = false;
                break;
            }
            const size_t i = static_cast<size_t>(index);
            const glm::vec3 p = worldVertices ? (*worldVertices)[i] : mesh.vertices[i];
            const glm::vec2 uv = hasUv ? mesh.uv[i] : glm::vec2(0.0f);
            corner[k] = {Project(m, p),
                         uv * material.mainTextureScale + material.mainTextureOffset};
        }
        if (!valid) continue;
        if (texture && hasUv) drawnScale = std::max(drawnScale, DrawnScale(corner, pictureSize));
        clipped_.clear();
        // Clipping comes before tiling, so that a large ground mesh with a small repeated picture
        // is cut into copies only where it can be seen.
        ClipTriangle(corner[0], corner[1], corner[2], view.clip, clipped_);
        underlay_.insert(underlay_.end(), clipped_.begin(), clipped_.end());
        for (size_t k = 0; k + 2 < clipped_.size(); k += 3) {
            if (texture) {
                TileTriangle(clipped_[k], clipped_[k + 1], clipped_[k + 2], tiled_);
            } else {
                tiled_.insert(tiled_.end(), {clipped_[k], clipped_[k + 1], clipped_[k + 2]});
            }
        }
    }
    if (drawnScale > 0.0f) textures_->Drawn(*material.mainTexture, drawnScale);
    // Under an opaque repeated picture, the mesh uncut in the picture's mean colour: a seam
    // the software rasteriser still leaves open between two copies shows that, not what
    // lies behind.
    if (softwareRaster_ && texture && region.opaque && tiled_.size() > underlay_.size()) {
        const SDL_Color mean = ToColor(region.average * material.color);
        vertices_.reserve(underlay_.size());
        for (const TiledVertex& v : underlay_) vertices_.push_back(Vertex(v.position, mean, 0, 0));
        draw_->Triangles(nullptr, BlendFor(region, mean), vertices_.data(),
                         static_cast<int>(vertices_.size()));
        vertices_.clear();
    }
    // A rasterised picture's outermost pixels are part transparent where its shapes are
    // smoothed against nothing; repeated copies sample a pixel inside them, or every seam
    // would show as a faint line.
    const glm::vec2 low(region.uv.x, region.uv.y);
    const glm::vec2 span(region.uv.z - region.uv.x, region.uv.w - region.uv.y);
    // Pulls in only on an axis more than two texels wide; on a narrower one the span would shrink
    // to nothing or turn around, so the inset is 0 there.
    const glm::vec2 inset =
        glm::mix(glm::vec2(0.0f), region.texel, glm::greaterThan(span, 2.0f * region.texel));
    vertices_.reserve(tiled_.size());
    for (const TiledVertex& v : tiled_) {
        // Mesh coordinates count v upwards from the picture's bottom.
        const glm::vec2 uv = low + inset + glm::vec2(v.uv.x, 1.0f - v.uv.y) * (span - 2.0f * inset);
        vertices_.push_back(Vertex(v.position, c, texture ? uv.x : 0.0f, texture ? uv.y : 0.0f));
    }
    // Nothing may be left after clipping; Triangles then gets a count of 0 and returns before it
    // touches the pointer.
    draw_->Triangles(texture, BlendFor(region, c), vertices_.data(),
                     static_cast<int>(vertices_.size()));
}

void SdlRenderer::DrawParticles(const Item& item, const View& view, float share) {
    const auto& ps = *static_cast<const ParticleSystem*>(item.component);
    // Lower quality levels draw an even share of the particles.
    float owed = 0.0f;
    vertices_.clear();
    for (const Particle& p : ps.particles()) {
        // A running sum picks the particles: at a share of 0.75 it goes 0.75, 1.5, 1.25, 1.0, so
        // the first of four is skipped and the next three are drawn. At a share of 1 none is
        // skipped.
        owed += share;
        if (owed < 1.0f) continue;
        owed -= 1.0f;
        const glm::vec2 centre = Project(view.worldToPixel, p.position);
        // Particles are squares facing the screen, sized in world units. Their position is already
        // in world space, so the system's own transform is not applied.
        const float half = 0.5f * p.size * view.pixelsPerUnit;
        const SDL_Color c = ToColor(p.color);
        const SDL_Vertex q[6] = {
            Vertex(centre + glm::vec2(-half, -half), c, 0, 0),
            Vertex(centre + glm::vec2(half, -half), c, 1, 0),
            Vertex(centre + glm::vec2(half, half), c, 1, 1),
            Vertex(centre + glm::vec2(-half, -half), c, 0, 0),
            Vertex(centre + glm::vec2(half, half), c, 1, 1),
            Vertex(centre + glm::vec2(-half, half), c, 0, 1),
        };
        vertices_.insert(vertices_.end(), std::begin(q), std::end(q));
    }
    draw_->Triangles(item.region.texture, SDL_BLENDMODE_BLEND, vertices_.data(),
                     static_cast<int>(vertices_.size()));
}

void SdlRenderer::DrawGlows(Engine& engine, const View& view) {
    for (const Light* light : engine.FindObjectsOfType<Light>()) {
        if (!Visible(*light) || light->intensity <= 0.0f || light->range <= 0.0f) continue;
        const glm::vec2 centre = Project(view.worldToPixel, light->transform().position());
        // Example: a range of 100 gives a radius of 0.15 * 10 = 1.5 units, which is 108 pixels at
        // 72 pixels per unit.
        const float r = GlowRadius(light->range) * view.pixelsPerUnit;
        glm::vec4 colour = light->color;
        // Intensity goes into the alpha, which additive blending multiplies the colour by. At
        // intensity 8 that factor is 0.6 * (1 - 1/e), about 0.38.
        colour.a *= GlowAlpha(light->intensity);
        const SDL_Color c = ToColor(colour);
        const SDL_Vertex quad[4] = {
            Vertex(centre + glm::vec2(-r, -r), c, 0, 0),
            Vertex(centre + glm::vec2(r, -r), c, 1, 0),
            Vertex(centre + glm::vec2(r, r), c, 1, 1),
            Vertex(centre + glm::vec2(-r, r), c, 0, 1),
        };
        draw_->Quad(glow_, SDL_BLENDMODE_ADD, quad);
    }
}

// Skips blending only when picture and tint are both fully opaque. Untextured shapes blend even at
// full alpha, where the result is the same.
SDL_BlendMode SdlRenderer::BlendFor(const TextureRegion& region, SDL_Color colour) {
    return region.texture && region.opaque && colour.a == 255 ? SDL_BLENDMODE_NONE
                                                              : SDL_BLENDMODE_BLEND;
}

glm::vec4 SdlRenderer::TintOf(const Graphic& graphic) const {
    const auto it = tints_.find(&graphic);
    return it == tints_.end() ? glm::vec4(1.0f) : it->second;
}

void SdlRenderer::DrawCanvases(Engine& engine, int screenHeight) {
    // Keyed by the graphic's address and rebuilt for each frame, so a graphic that has since been
    // destroyed leaves no entry behind. If two selectables share a target, the later one's tint
    // stays.
    tints_.clear();
    for (const Selectable* s : engine.FindObjectsOfType<Selectable>()) {
        if (s->targetGraphic) tints_[s->targetGraphic] = s->currentTint();
    }
    std::vector<Canvas*> canvases = engine.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !Visible(*c); });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const Canvas* canvas : canvases) DrawUiObject(canvas->object(), screenHeight);
}

// Parents draw under their children, and earlier siblings under later ones.
void SdlRenderer::DrawUiObject(const Object& object, int screenHeight) {
    // Returning here leaves out the children and the caret as well, so an inactive object hides
    // its whole subtree.
    if (!object.activeInHierarchy()) return;
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        const RectFrame frame = rect->ScreenFrame();
        for (const auto& c : object.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get())) {
                DrawImage(*image, frame, screenHeight);
            } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
                DrawText(*text, frame, screenHeight);
            }
        }
    }
    for (const Transform* child : object.transform().children()) {
        DrawUiObject(child->object(), screenHeight);
    }
    // Comes after the children, so the caret lies on top of a text placed below the field in the
    // hierarchy.
    if (const InputField* field = object.GetComponent<InputField>())
        DrawCaret(*field, screenHeight);
}

void SdlRenderer::DrawImage(const Image& image, const RectFrame& frame, int screenHeight) {
    glm::vec4 r = frame.rect;
    TextureRegion region;
    SpriteUv uv{0.0f, 0.0f, 0.0f, 0.0f};
    if (image.sprite) {
        const Sprite& s = *image.sprite;
        // Taken from the full rectangle, before a gauge shortens it below, so the picture's scale
        // does not change with the fill. The sizes may be negative, hence the absolute values.
        const float scale = s.rect.z > 0.0f && s.rect.w > 0.0f
                                ? std::max(std::abs(r.z) / s.rect.z, std::abs(r.w) / s.rect.w)
                                : 0.0f;
        // Without a sprite the region stays empty, its texture null, and the rectangle is filled
        // with the image's plain colour.
        region = textures_->Get(s.texture, [scale] { return scale; });
        uv = UvOf(s, region);
        if (s.texture) textures_->Drawn(*s.texture, scale);
    }
    if (image.type == ImageType::Filled) {
        // A gauge fills from its left edge.
        if (image.fillAmount() <= 0.0f) return;
        // Rectangle and texture are cut by the same fraction, so the picture is revealed rather
        // than squeezed: a 200 pixel gauge at 0.25 shows the first 50 pixels and the first quarter
        // of the texture.
        r.z *= image.fillAmount();
        uv.u1 = uv.u0 + (uv.u1 - uv.u0) * image.fillAmount();
    }
    const SDL_Color c = ToColor(image.color * TintOf(image));
    // The frame's y counts up from the bottom of the screen, SDL's down from the top: on a 720
    // high screen, a rectangle at y 20 with height 30 runs from 670 to 700.
    const float top = static_cast<float>(screenHeight) - (r.y + r.w);
    const float bottom = static_cast<float>(screenHeight) - r.y;
    const SDL_Vertex quad[4] = {
        Vertex({r.x, top}, c, uv.u0, uv.vTop),
        Vertex({r.x + r.z, top}, c, uv.u1, uv.vTop),
        Vertex({r.x + r.z, bottom}, c, uv.u1, uv.vBottom),
        Vertex({r.x, bottom}, c, uv.u0, uv.vBottom),
    };
    draw_->Quad(region.texture, BlendFor(region, c), quad);
}

namespace {

// What DrawText and DrawCaret both need to place a label. A null face means there is nothing to
// draw, and the other fields are then not to be used.
struct LabelLayout {
    FontFace* face = nullptr;
    float scale = 1.0f;  // from the face's rendered size to the label's
    FontMetrics metrics;
    TextLayoutResult layout;
    glm::vec2 origin{0.0f};  // the rectangle's upper left in SDL pixels
};

LabelLayout LayOut(GlyphCache& glyphs, const Text& text, const RectFrame& frame, int screenHeight) {
    LabelLayout out;
    const float pixels = static_cast<float>(text.fontSize) * frame.unitScale.y;
    const int rendered = RenderedFontSize(pixels);
    // Text scaled to less than half a pixel rounds to size 0 and is skipped, which also avoids
    // dividing by zero below.
    if (rendered <= 0) return out;
    out.face = glyphs.Face(text.font, rendered);
    if (!out.face) return out;
    // The face is rendered at a nearby size from the ladder and scaled to the label's: 50 pixels
    // uses a face of 51 and a scale of about 0.98.
    out.scale = pixels / static_cast<float>(rendered);
    out.metrics = {out.face->metrics().ascent * out.scale,
                   out.face->metrics().lineSkip * out.scale};
    const glm::vec4 r = frame.rect;
    // A rectangle with negative width or height is mirrored; taking the smaller x and the larger y
    // finds its upper left corner either way.
    out.origin = {std::min(r.x, r.x + r.z),
                  static_cast<float>(screenHeight) - std::max(r.y, r.y + r.w)};
    FontFace& face = *out.face;
    const float scale = out.scale;
    // The layout works in the label's pixels, not the face's. The advances and the metrics must
    // therefore both be scaled, or lines would break in the wrong places.
    out.layout = LayoutText(text.text, {std::abs(r.z), std::abs(r.w)}, text.alignment, out.metrics,
                            [&](char32_t previous, char32_t code) {
                                return glyphs.Advance(face, previous, code) * scale;
                            });
    return out;
}

}  // namespace

void SdlRenderer::DrawText(const Text& text, const RectFrame& frame, int screenHeight) {
    if (text.text.empty()) return;
    const LabelLayout label = LayOut(*glyphs_, text, frame, screenHeight);
    if (!label.face) return;
    const SDL_Color c = ToColor(text.color * TintOf(text));
    for (size_t i = 0; i < label.layout.codes.size(); ++i) {
        const Glyph& g = glyphs_->GlyphOf(*label.face, label.layout.codes[i]);
        // Spaces have no bitmap; their width is already in the pens of the characters after them.
        if (!g.page) continue;
        const glm::vec2 at =
            label.origin + label.layout.pens[i] + glm::vec2(g.left, g.top) * label.scale;
        // The glyph's offset and size are in the face's pixels, so they take the label's scale,
        // while the pens from the layout already have it.
        const glm::vec2 size = glm::vec2(g.width, g.height) * label.scale;
        const SDL_Vertex quad[4] = {
            Vertex(at, c, g.u0, g.v0),
            Vertex(at + glm::vec2(size.x, 0.0f), c, g.u1, g.v0),
            Vertex(at + size, c, g.u1, g.v1),
            Vertex(at + glm::vec2(0.0f, size.y), c, g.u0, g.v1),
        };
        draw_->Quad(g.page, SDL_BLENDMODE_BLEND, quad);
    }
}

void SdlRenderer::DrawCaret(const InputField& field, int screenHeight) {
    // The caret blinks about twice a second, on real time so that a pause does not stop it.
    constexpr double kBlink = 0.53;
    // Shown for the first 0.53 seconds of each 1.06: at 10 seconds the remainder is 0.46, so the
    // caret is visible.
    if (!field.isFocused() || !field.textComponent ||
        std::fmod(unscaledTime_, 2 * kBlink) >= kBlink)
        return;
    const Text& text = *field.textComponent;
    const RectTransform* rect = text.object().GetComponent<RectTransform>();
    if (!rect || !text.object().activeInHierarchy()) return;
    // Laid out again rather than taken from DrawText, which returns early for an empty text, while
    // an empty field still shows its caret.
    const LabelLayout label = LayOut(*glyphs_, text, rect->ScreenFrame(), screenHeight);
    if (!label.face) return;
    // A position behind the last character is limited to the number of codes. The pen is then read
    // at that index, so the layout must give one pen more than it gives codes.
    const size_t index =
        std::min(static_cast<size_t>(field.caretPosition()), label.layout.codes.size());
    const FontMetrics& m = label.metrics;
    const glm::vec2 pen = label.origin + label.layout.pens[index];
    // The width grows with the text, at least one pixel: a line skip of 32 gives 2 pixels, and one
    // of 19 gives 1.
    const float width = std::max(1.0f, std::round(m.lineSkip / 16.0f));
    const SDL_Color c = ToColor(text.color);
    // The pen sits on the baseline, so the caret starts one ascent above it and is one line skip
    // high.
    const float top = pen.y - m.ascent, bottom = pen.y - m.ascent + m.lineSkip;
    const SDL_Vertex quad[4] = {
        Vertex({pen.x, top}, c, 0, 0),
        Vertex({pen.x + width, top}, c, 0, 0),
        Vertex({pen.x + width, bottom}, c, 0, 0),
        Vertex({pen.x, bottom}, c, 0, 0),
    };
    draw_->Quad(nullptr, SDL_BLENDMODE_BLEND, quad);
}

// Reads what has been drawn to the renderer, so for a window it belongs between Render and the
// next present, after which SDL no longer promises the content. It returns null when a surface
// cannot be made, read or copied.
SurfacePtr SdlRenderer::Capture() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!whole) return nullptr;
    // With a logical size SDL reads only its letterboxed viewport; naming the whole output
    // puts those pixels where they are on it, rather than in the surface's top rows.
    const SDL_Rect all{0, 0, w, h};
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, whole->pixels,
                             whole->pitch) != 0) {
        return nullptr;
    }
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    // Without a logical size the output holds no bars, and the whole of it is the picture.
    if (lw <= 0 || lh <= 0) return whole;
    // The game's picture without the bars: the centred rect of the logical size's shape
    // (worked out here, as SDL's viewport in logical units loses a pixel to rounding).
    const int pw = std::min(w, static_cast<int>(std::lround(static_cast<double>(h) * lw / lh)));
    // Example: a 1280 by 720 game on a 1920 by 1200 output gets a width of min(1920, 2133) = 1920
    // and a height of min(1200, 1080) = 1080, so the picture starts at row 60.
    const int ph = std::min(h, static_cast<int>(std::lround(static_cast<double>(w) * lh / lw)));
    SDL_Rect picture{(w - pw) / 2, (h - ph) / 2, pw, ph};
    if (!SDL_IntersectRect(&picture, &all, &picture)) return whole;
    SurfacePtr shot(
        SDL_CreateRGBSurfaceWithFormat(0, picture.w, picture.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot) return nullptr;
    // Makes the blit a plain copy, alpha included. Otherwise pixels that are not fully opaque
    // would be mixed with the blank target.
    SDL_SetSurfaceBlendMode(whole.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(whole.get(), &picture, shot.get(), nullptr) != 0) return nullptr;
    return shot;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) const {
    SurfacePtr shot = Capture();
    // A failed capture and a failed write end in the same log line and the same false; the surface
    // frees itself on either path.
    if (!shot || IMG_SavePNG(shot.get(), file.string().c_str()) != 0) {
        LogError("cannot save the screenshot " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
