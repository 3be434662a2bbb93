// The screen-fitting rules free of the engine: the stored resolution choices, the camera
// viewport that keeps a target aspect, the canvas scale against the 1080 x 1920 reference,
// the notched screen that shrinks a panel, and the factor that stretches a background over
// the camera's view.
#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace platform {
class Engine;
}

namespace kelkka {

// The screen size for a stored "Resolution" choice (0, 1, 2); nullopt for any other value.
std::optional<glm::ivec2> ResolutionForChoice(int choice);
// Applies the stored choice full screen; any other value leaves the screen as it is.
void ApplyResolutionChoice(platform::Engine& engine);

// The viewport (x, y, width, height as fractions of the screen) that shows `targetAspect`
// on a screen of `screenAspect` (both width over height): bars left and right on a wider
// screen, above and below on a narrower one.
glm::vec4 FitViewport(float screenAspect, float targetAspect);

// The canvas scale for a screen of w x h pixels against the reference size; nullopt on the
// reference size itself, where the canvas is left as designed.
std::optional<float> CanvasScaleFor(float width, float height, float referenceWidth,
                                    float referenceHeight);

// The one notched screen whose panel is shrunk.
bool IsIPhoneXScreen(int width, int height);

// How much a sprite of `spriteSize` world units is scaled to fill a view of the given size:
// to the view's width when it is at least as wide as high, else to its height.
float FullscreenFactor(float viewWidth, float viewHeight, const glm::vec2& spriteSize);

}  // namespace kelkka
