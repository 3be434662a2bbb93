// Triangles waiting to be drawn, batched: consecutive triangles with the same texture and
// blend mode go to SDL in one SDL_RenderGeometry call. Counts the calls it makes.
#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

class DrawList {
public:
    explicit DrawList(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Appends triangles (three vertices each); flushes first when the texture or the blend
    // mode differs from the batch's. A null texture draws plain colour.
    void Triangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices,
                   int count);
    // A quad from four corners in order around it.
    void Quad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex (&corners)[4]);
    // Draws what is batched.
    void Flush();
    // Draws what is batched, then clips what follows to `rect` (nullptr: no clip).
    void Clip(const SDL_Rect* rect);

    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    void ResetCounts() { drawCalls_ = triangles_ = 0; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace platform
