/*
 * Gathers triangles in one vertex buffer and hands them to SDL in a single call when the texture,
 * blend mode or clip changes, so a run of drawing must end with Flush or its last batch stays
 * undrawn.
 */
#include "platform/render_sdl/DrawList.h"

namespace platform {

void DrawList::Triangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices,
                         int count) {
    if (count <= 0) return;
    if (!vertices_.empty() && (texture != texture_ || blend != blend_)) Flush();
    texture_ = texture;
    blend_ = blend;
    vertices_.insert(vertices_.end(), vertices, vertices + count);
}

void DrawList::Quad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex (&c)[4]) {
    const SDL_Vertex two[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
    Triangles(texture, blend, two, 6);
}

void DrawList::Flush() {
    if (vertices_.empty()) return;
    if (texture_) {
        SDL_SetTextureBlendMode(texture_, blend_);
    } else {
        // Without a texture SDL_RenderGeometry blends by the renderer's draw blend mode instead.
        SDL_SetRenderDrawBlendMode(renderer_, blend_);
    }
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
    ++drawCalls_;
    triangles_ += static_cast<int>(vertices_.size() / 3);
    vertices_.clear();
}

void DrawList::Clip(const SDL_Rect* rect) {
    Flush();
    SDL_RenderSetClipRect(renderer_, rect);
}

}  // namespace platform
