/*
 * Renders whole scenes into memory through SDL and checks single pixels and the renderer's
 * counters. Each test builds objects in the fixture's engine, runs one frame at a time with Frame,
 * and looks up expected places with PixelOf, which goes through the camera just as the scene does.
 * The scale behind most of the numbers is 640 by 360 pixels for a view 10 units high, so 36 pixels
 * a unit. Counters describe the frame run last, so they are read after Frame and before the next
 * one.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "platform/services/prefs/MemoryPrefsStore.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/CameraCrop.h"
#include "savedstate/SPrefs.h"

using namespace platform;

namespace {

struct Rgb {
    int r, g, b;
};

// y counts from the top of the picture, as SDL's rows do.
Rgb PixelAt(const SDL_Surface& s, int x, int y) {
    // Rows are pitch bytes apart, which can be more than the width times four, so the row is found
    // in bytes before it is read as 32-bit pixels. Red is expected in bits 16 to 23 and the top
    // byte is ignored. The caller must keep x and y inside the picture.
    const auto* row = static_cast<const Uint8*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>(p & 0xff)};
}

// The tolerance holds for each channel by itself. The default leaves room for rounding and
// filtering; tests of exact fills pass 0.
bool Near(const Rgb& a, const Rgb& b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Through the engine's resources, as scenes load them: one picture per file.
std::shared_ptr<Sprite> LoadSprite(Engine& engine, const char* name) {
    return engine.resources().Load<Sprite>(std::string(RENDER_SDL_TEST_DATA) + "/" + name);
}

// Must match the backgroundColor that MakeCamera sets, since tests use it to mean that nothing was
// drawn there.
constexpr Rgb kSky{0, 0, 255};

class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        // Lets SDL start without a display. It has to come before the renderer is made, because
        // SDL reads the variable when its video part starts; the final 0 keeps a value already set
        // outside.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        Screen::Of(engine).SetResolution(640, 360, false);
        // The engine keeps the system; the fixture only holds a pointer to it for captures and
        // counters.
        renderer = &engine.AddSystem(SdlRenderer::Offscreen());
    }

    Camera& MakeCamera() {
        Object& o = engine.CreateObject("Main Camera");
        // Camera::main finds the camera by this tag.
        o.tag = "MainCamera";
        o.transform().SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = o.AddComponent<Camera>();
        // Half the height of the view in units: 10 units over 360 rows give 36 pixels a unit, and
        // 640 columns show about 17.8 units.
        camera->orthographicSize = 5.0f;
        camera->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
        return *camera;
    }
    SpriteRenderer& MakeSprite(const char* file, const glm::vec3& at, int order) {
        Object& o = engine.CreateObject(file);
        o.transform().SetPosition(at);
        auto* r = o.AddComponent<SpriteRenderer>();
        r->sprite = LoadSprite(engine, file);
        r->sortingOrder = order;
        return *r;
    }
    // The screen point of a world point, as SDL's picture rows count it.
    glm::ivec2 PixelOf(const Camera& camera, const glm::vec3& world) {
        const glm::vec3 s = camera.WorldToScreenPoint(world);
        // Screen points count y from the bottom and picture rows from the top. The world's origin
        // has screen y 180 and so lands in row 360 - 1 - 180 = 179.
        return {static_cast<int>(s.x), Screen::Of(engine).height() - 1 - static_cast<int>(s.y)};
    }
    SurfacePtr Frame() {
        // The picture is captured after the frame has run, so changes made to the scene since the
        // last call show in it.
        engine.RunFrames(1, 1.0 / 60.0);
        SurfacePtr shot = renderer->Capture();
        EXPECT_TRUE(shot);
        return shot;
    }

    Engine engine;
    SdlRenderer* renderer = nullptr;
};

TEST_F(OffscreenRender, SpritesLandWhereTheirWorldPositionsMapInSortingOrder) {
    Camera& camera = MakeCamera();
    // One unit is 36 pixels here; the 100-pixel pictures are one unit square.
    MakeSprite("green.svg", {2.3f, 1.0f, 0.0f}, 1);  // made first, drawn over the red one
    MakeSprite("red.svg", {2.0f, 1.0f, 0.0f}, 0);
    SpriteRenderer& tinted = MakeSprite("red.svg", {-3.0f, -2.0f, 0.0f}, 0);
    tinted.color = {0.0f, 1.0f, 1.0f, 1.0f};  // red times cyan is black
    const SurfacePtr shot = Frame();

    // The red picture spans x 1.5 to 2.5 and the green one 1.8 to 2.8. So 1.7 lies on red alone,
    // 2.2 on both, where the higher sorting order has to win, and 3.0 on neither.
    const glm::ivec2 red = PixelOf(camera, {1.7f, 1.0f, 0.0f});
    const glm::ivec2 overlap = PixelOf(camera, {2.2f, 1.0f, 0.0f});
    const glm::ivec2 beside = PixelOf(camera, {3.0f, 1.0f, 0.0f});
    const glm::ivec2 dark = PixelOf(camera, {-3.0f, -2.0f, 0.0f});
    EXPECT_TRUE(Near(PixelAt(*shot, red.x, red.y), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(*shot, overlap.x, overlap.y), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(*shot, beside.x, beside.y), kSky));
    EXPECT_TRUE(Near(PixelAt(*shot, dark.x, dark.y), {0, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(*shot, 5, 5), kSky));
}

TEST_F(OffscreenRender, FlippedAndTurnedSpritesMirrorAboutTheirPivot) {
    Camera& camera = MakeCamera();
    SpriteRenderer& s = MakeSprite("halves.svg", {0.0f, 0.0f, 0.0f}, 0);  // 2 x 1 units
    const glm::ivec2 left = PixelOf(camera, {-0.5f, 0.0f, 0.0f});
    const glm::ivec2 right = PixelOf(camera, {0.5f, 0.0f, 0.0f});
    SurfacePtr shot = Frame();
    EXPECT_TRUE(Near(PixelAt(*shot, left.x, left.y), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(*shot, right.x, right.y), {0, 255, 0}));

    s.flipX = true;
    shot = Frame();
    EXPECT_TRUE(Near(PixelAt(*shot, left.x, left.y), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(*shot, right.x, right.y), {255, 0, 0}));

    // Turned a half turn about z instead of flipped: the same picture.
    s.flipX = false;
    s.transform().SetEulerAngles({0.0f, 0.0f, 180.0f});
    shot = Frame();
    EXPECT_TRUE(Near(PixelAt(*shot, left.x, left.y), {0, 255, 0}));
    // The picture is one unit high, so 0.8 lies above its edge at 0.5. A picture turned by a
    // quarter instead of a half would reach up to 1 and cover this point.
    const glm::ivec2 above = PixelOf(camera, {0.0f, 0.8f, 0.0f});
    EXPECT_TRUE(Near(PixelAt(*shot, above.x, above.y), kSky));
}

TEST_F(OffscreenRender, SpritesOutOfSightAreNotDrawnAndThoseReachingIntoItAre) {
    Camera& camera = MakeCamera();
    // The view reaches 8.89 units either side of the centre; the pictures are one unit.
    const struct {
        float x, y, turn;
        bool seen;
    } rows[] = {
        {0.0f, 0.0f, 0.0f, true},   {9.3f, 0.0f, 0.0f, true},    {9.6f, 0.0f, 0.0f, false},
        {9.4f, 0.0f, 45.0f, true},  {-9.6f, 0.0f, 0.0f, false}, {0.0f, 5.45f, 0.0f, true},
        {0.0f, -5.6f, 0.0f, false}, {40.0f, 0.0f, 0.0f, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + ", " + std::to_string(row.y) + " turned " +
                     std::to_string(row.turn));
        SpriteRenderer& s = MakeSprite("red.svg", {row.x, row.y, 0.0f}, 0);
        s.transform().SetEulerAngles({0.0f, 0.0f, row.turn});
        const SurfacePtr shot = Frame();
        // A sprite is a quad of two triangles, and the background adds none to this count. Zero
        // therefore means that the sprite was left out before drawing, not merely clipped.
        EXPECT_EQ(renderer->stats().triangles, row.seen ? 2 : 0);
        if (row.seen) {
            // What reaches into the view shows there.
            const glm::ivec2 p = glm::clamp(PixelOf(camera, {row.x, row.y, 0.0f}), glm::ivec2(0),
                                            glm::ivec2(shot->w - 1, shot->h - 1));
            // The centre may lie outside the picture, so it was clamped to the nearest edge pixel:
            // x 9.3 would be column 654 and becomes 639.
            EXPECT_TRUE(Near(PixelAt(*shot, p.x, p.y), {255, 0, 0}));
        }
        // Takes the sprite out of the scene, so that the next row counts only its own triangles.
        s.object().SetActive(false);
    }
}

TEST_F(OffscreenRender, TheBackgroundColourIsFilledOnlyWhereNoOpaquePictureCoversTheView) {
    MakeCamera();
    // A red picture 20 units square over the view (which is 17.8 by 10 units), then raised so
    // that the view's lowest 3 units are left to the background.
    SpriteRenderer& cover = MakeSprite("red.svg", {0.0f, 0.0f, 0.0f}, 0);
    cover.transform().SetLocalScale({20.0f, 20.0f, 1.0f});
    const struct {
        float y;
        int drawCalls;  // the picture's one, and the fill's where it is needed
        Rgb bottom;
    } rows[] = {{0.0f, 1, {255, 0, 0}}, {8.0f, 2, kSky}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.y);
        cover.transform().SetPosition({0.0f, row.y, 0.0f});
        const SurfacePtr shot = Frame();
        // The fill costs a draw call of its own, so the count tells whether it was skipped. At y 0
        // the picture covers -10 to 10 and hides the whole view; at y 8 it starts at -2, while the
        // view goes down to -5.
        EXPECT_EQ(renderer->stats().drawCalls, row.drawCalls);
        EXPECT_TRUE(Near(PixelAt(*shot, 320, 2), {255, 0, 0}));
        EXPECT_TRUE(Near(PixelAt(*shot, 320, shot->h - 3), row.bottom));
    }
}

TEST_F(OffscreenRender, MeshTextureRepeatsWithItsMaterialScaleAndOffset) {
    Camera& camera = MakeCamera();
    Object& o = engine.CreateObject("Strip");
    auto* filter = o.AddComponent<MeshFilter>();
    Mesh& mesh = *filter->mesh;
    mesh.vertices = {{-4, -1, 0}, {4, -1, 0}, {-4, 1, 0}, {4, 1, 0}};
    mesh.uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    mesh.triangles = {0, 1, 2, 1, 3, 2};
    auto* r = o.AddComponent<MeshRenderer>();
    r->material.mainTexture = LoadSprite(engine, "halves.svg")->texture;
    // The mesh is 8 units wide with u from 0 to 1, so a scale of 2 lays two copies of 4 units
    // each. Each colour is then 2 units wide, and the probes at -3, -1, 1 and 3 sit in the middle
    // of the stripes, away from the filtered edges.
    r->material.mainTextureScale = {2.0f, 1.0f};
    struct Probe {
        float x;
        Rgb colour;
    };
    // Two copies across: red, green, red, green quarters.
    const Probe plain[] = {
        {-3, {255, 0, 0}}, {-1, {0, 255, 0}}, {1, {255, 0, 0}}, {3, {0, 255, 0}}};
    SurfacePtr shot = Frame();
    for (const Probe& p : plain) {
        const glm::ivec2 at = PixelOf(camera, {p.x, 0.0f, 0.0f});
        EXPECT_TRUE(Near(PixelAt(*shot, at.x, at.y), p.colour)) << p.x;
    }
    // Scrolled by half a picture: every quarter swaps.
    r->material.mainTextureOffset = {0.5f, 0.0f};
    shot = Frame();
    for (const Probe& p : plain) {
        const glm::ivec2 at = PixelOf(camera, {p.x, 0.0f, 0.0f});
        // Half a picture is exactly one stripe, so each probe now sees the other colour; swapping
        // red and green gives it.
        const Rgb swapped{p.colour.g, p.colour.r, 0};
        EXPECT_TRUE(Near(PixelAt(*shot, at.x, at.y), swapped)) << p.x;
    }
}

TEST_F(OffscreenRender, RepeatedPictureLeavesNoCracksAtItsSeams) {
    Camera& camera = MakeCamera();
    camera.transform().SetPosition({100.0f, 0.0f, -10.0f});
    Object& o = engine.CreateObject("Ground");
    auto* filter = o.AddComponent<MeshFilter>();
    Mesh& mesh = *filter->mesh;
    // Course ground: a column every unit, reaching far below the view, the picture repeating
    // every 5.12 units both ways, far from the texture's origin.
    for (int i = 0; i <= 24; ++i) {
        const float x = 88.0f + static_cast<float>(i);
        const float top = 2.0f + 0.3f * std::sin(static_cast<float>(i));
        for (const float y : {top, top - 30.0f}) {
            mesh.vertices.emplace_back(x, y, 0.0f);
            // Dividing the position by 5.12 makes the texture coordinates run far beyond 1, from
            // about 17.2 to 21.9 across, so that the repeats fall inside the one-unit cells and
            // not on their borders.
            mesh.uv.emplace_back(x / 5.12f, y / 5.12f);
        }
        if (i < 24) {
            const int a = 2 * i;
            // Each column adds its top vertex and then its bottom one, so a and a + 1 are this
            // column and a + 2 and a + 3 the next. The last column has no neighbour, hence the
            // check on i.
            mesh.triangles.insert(mesh.triangles.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
        }
    }
    o.AddComponent<MeshRenderer>()->material.mainTexture = LoadSprite(engine, "red.svg")->texture;
    const SurfacePtr shot = Frame();
    int cracks = 0;
    // Row 160 is about 0.5 units above the centre, while the surface never drops below 1.7, so
    // every pixel scanned should be ground. The wide tolerance accepts slight shading at a seam
    // but still counts sky showing through.
    for (int y = 160; y < 360; ++y) {
        for (int x = 0; x < 640; ++x) cracks += !Near(PixelAt(*shot, x, y), {255, 0, 0}, 60);
    }
    EXPECT_EQ(cracks, 0);
}

TEST_F(OffscreenRender, SkinnedStripFollowsItsBones) {
    Camera& camera = MakeCamera();
    Object& o = engine.CreateObject("Strip");
    Object& lower = engine.CreateObject("Lower", &o.transform());
    Object& upper = engine.CreateObject("Upper", &o.transform());
    upper.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 2, 0}, {0.5f, 2, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    mesh->triangles = {0, 1, 2, 1, 3, 2};
    mesh->boneWeights.resize(4);
    for (int i = 0; i < 4; ++i) {
        mesh->boneWeights[static_cast<size_t>(i)].boneIndex = glm::ivec4(i < 2 ? 0 : 1, 0, 0, 0);
        mesh->boneWeights[static_cast<size_t>(i)].weight = glm::vec4(1, 0, 0, 0);
    }
    // Taken while the bones stand at rest, with the upper one already at the top edge, and listed
    // in the order of skinned->bones.
    mesh->bindposes = {lower.transform().worldToLocalMatrix() * o.transform().localToWorldMatrix(),
                       upper.transform().worldToLocalMatrix() * o.transform().localToWorldMatrix()};
    auto* skinned = o.AddComponent<SkinnedMeshRenderer>();
    skinned->sharedMesh = mesh;
    skinned->bones = {&lower.transform(), &upper.transform()};
    skinned->material.mainTexture = LoadSprite(engine, "red.svg")->texture;

    const glm::ivec2 top = PixelOf(camera, {0.0f, 1.8f, 0.0f});
    // Moving the upper bone by 3 shears the strip. At height 1.8 of 2 the shift is 0.9 * 3 = 2.7,
    // so the strip covers x 2.2 to 3.2 there, which includes 2.6 and leaves 0 clear.
    const glm::ivec2 movedTop = PixelOf(camera, {2.6f, 1.8f, 0.0f});
    SurfacePtr shot = Frame();
    EXPECT_TRUE(Near(PixelAt(*shot, top.x, top.y), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(*shot, movedTop.x, movedTop.y), kSky));
    // The upper bone moves right: the strip's top goes with it, its foot stays.
    upper.transform().SetLocalPosition({3.0f, 2.0f, 0.0f});
    shot = Frame();
    EXPECT_TRUE(Near(PixelAt(*shot, movedTop.x, movedTop.y), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(*shot, top.x, top.y), kSky));
    // At height 0.1 the shift is only 0.15, so the strip still covers x 0.
    const glm::ivec2 foot = PixelOf(camera, {0.0f, 0.1f, 0.0f});
    EXPECT_TRUE(Near(PixelAt(*shot, foot.x, foot.y), {255, 0, 0}));
}

TEST_F(OffscreenRender, TextIsDrawnInsideItsRectangle) {
    MakeCamera();
    Object& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    Object& label = engine.CreateObject("Label", &canvas.transform());
    auto* rect = label.AddComponent<RectTransform>();
    // Anchor and pivot are both the upper-left corner. As y points up in the canvas, an anchored y
    // of -40 puts the rectangle's top 40 pixels below the top of the screen.
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.0f, 1.0f};
    rect->anchoredPosition = {40.0f, -40.0f};
    rect->sizeDelta = {240.0f, 60.0f};
    auto* text = label.AddComponent<Text>();
    text->text = "HELLO 42";
    text->fontSize = 36;
    text->alignment = TextAnchor::MiddleCenter;
    const SurfacePtr shot = Frame();

    // The rectangle is x 40..280, rows 40..100 from the top.
    int inside = 0, outside = 0;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 360; ++x) {
            // The wide tolerance passes over the faintest edge pixels of the letters, so that a
            // trace of smoothing is not counted as text.
            if (Near(PixelAt(*shot, x, y), kSky, 40)) continue;
            (x >= 40 && x < 280 && y >= 40 && y < 100 ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(renderer->stats().textureBytes, 0u);
}

// An element of the canvas with its lower-left corner at (x, y) screen pixels.
RectTransform& Place(Engine& engine, Object& parent, const char* name, float x, float y, float w,
                     float h) {
    Object& o = engine.CreateObject(name, &parent.transform());
    auto* rect = o.AddComponent<RectTransform>();
    // With anchors and pivot all at the lower-left corner, anchoredPosition is the distance from
    // the parent's lower-left corner to the element's. An element placed inside another is
    // therefore positioned relative to that one, not to the screen.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
    rect->anchoredPosition = {x, y};
    rect->sizeDelta = {w, h};
    return *rect;
}

TEST_F(OffscreenRender, ControlsShowTheirStateAndAFocusedFieldItsCaret) {
    MakeCamera();
    Object& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    RectTransform& buttonRect = Place(engine, canvas, "Button", 20, 20, 100, 60);
    auto* image = buttonRect.object().AddComponent<Image>();
    image->color = {1.0f, 1.0f, 0.0f, 1.0f};
    auto* button = buttonRect.object().AddComponent<Button>();
    button->targetGraphic = image;
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};

    RectTransform& fieldRect = Place(engine, canvas, "Field", 200, 20, 300, 60);
    auto* field = fieldRect.object().AddComponent<InputField>();
    RectTransform& labelRect = Place(engine, fieldRect.object(), "Label", 0, 0, 300, 60);
    auto* label = labelRect.object().AddComponent<Text>();
    label->fontSize = 30;
    label->color = {1.0f, 1.0f, 1.0f, 1.0f};
    field->textComponent = label;

    SurfacePtr shot = Frame();
    // The button covers x 20 to 120 and y 20 to 80 from the bottom, which is rows 280 to 339.
    // Column 70, row 310 is about its middle.
    EXPECT_TRUE(Near(PixelAt(*shot, 70, 310), {255, 255, 0}));
    int lit = 0;
    for (int y = 280; y < 340; ++y) lit += !Near(PixelAt(*shot, 201, y), kSky, 40);
    EXPECT_EQ(lit, 0);  // an empty, unfocused field shows nothing

    button->SetPressed(true);
    field->ActivateInputField();
    shot = Frame();
    // The pressed colour multiplies the image's yellow: half of 255 is 128 after rounding, and
    // blue stays 0.
    EXPECT_TRUE(Near(PixelAt(*shot, 70, 310), {128, 128, 0}));
    // The count goes on from the zero checked above. Column 201 is just inside the field, whose
    // left edge is at x 200.
    for (int y = 280; y < 340; ++y) lit += !Near(PixelAt(*shot, 201, y), kSky, 40);
    EXPECT_GT(lit, 20);  // the caret, a line high, at the field's left edge
}

TEST_F(OffscreenRender, LabelGrowingEveryFrameReusesAFewFontSizes) {
    MakeCamera();
    Object& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    RectTransform& box = Place(engine, canvas, "AwardBox", 100, 100, 300, 120);
    RectTransform& rect = Place(engine, box.object(), "Label", 0, 0, 300, 120);
    auto* text = rect.object().AddComponent<Text>();
    text->text = "+2000";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    // The box pops from 1 to 2 times its size over 60 frames.
    for (int frame = 0; frame <= 60; ++frame) {
        const float s = 1.0f + static_cast<float>(frame) / 60.0f;
        // Only the parent's scale changes, while fontSize stays at 40, so the renderer has to take
        // the size on screen, 40 to 80 pixels, from the transforms.
        box.transform().SetLocalScale({s, s, 1.0f});
        Frame();
    }
    // A face for every whole pixel size from 40 to 80 would make 41. The lower limit below shows
    // that the text is not just one face stretched.
    EXPECT_LE(renderer->stats().fontFaces, 13);  // one octave
    EXPECT_GE(renderer->stats().fontFaces, 2);
}

TEST_F(OffscreenRender, CroppedCameraLeavesBlackBarsOnAFourToThreeScreen) {
    // The store has to be active before the setting is written, and stay so through the frame in
    // which the camera's crop runs.
    SetActivePrefsStore(std::make_unique<MemoryPrefsStore>());
    savedstate::SPrefs::SetInt("Resolution", 9);  // no choice: the screen stays 4:3
    Screen::Of(engine).SetResolution(1024, 768, false);
    Camera& camera = MakeCamera();
    camera.object().AddComponent<kelkka::CameraCrop>();
    const SurfacePtr shot = Frame();
    // Put back before the ASSERT lines, which would leave the test early if they failed.
    SetActivePrefsStore(nullptr);

    ASSERT_EQ(shot->w, 1024);
    ASSERT_EQ(shot->h, 768);
    // 16:9 across 1024 is 576 rows high: 96 black rows above and below.
    for (int x : {0, 300, 1023}) {
        // Rows 95 and 96, and 671 and 672, are the two sides of each bar's edge, so a bar that is
        // off by a single row fails. The tolerance of 0 demands pure black here and the unmixed
        // background below.
        for (int y : {0, 95, 672, 767})
            EXPECT_TRUE(Near(PixelAt(*shot, x, y), {0, 0, 0}, 0)) << x << "," << y;
        for (int y : {96, 384, 671})
            EXPECT_TRUE(Near(PixelAt(*shot, x, y), kSky, 0)) << x << "," << y;
    }
}

// A see-through picture whose bottom half is opaque (rows 0-40 empty, 40-50 half red, 50-100
// red), five units high: upright and flipped, every row down its middle shows what it
// should, with no gap or doubled row where the opaque band meets the rest.
TEST_F(OffscreenRender, OpaqueBandOfASeeThroughPictureLooksTheSameInEveryRow) {
    Camera& camera = MakeCamera();
    SpriteRenderer& s = MakeSprite("range.svg", {0.0f, 0.0f, 0.0f}, 0);
    s.transform().SetLocalScale({5.0f, 5.0f, 1.0f});
    // Half-transparent red over the blue background: each contributes about half of 255.
    const Rgb halfRed{128, 0, 127};
    for (bool flipped : {false, true}) {
        s.flipY = flipped;
        const SurfacePtr shot = Frame();
        const int top = PixelOf(camera, {0.0f, 2.5f, 0.0f}).y;
        const int bottom = PixelOf(camera, {0.0f, -2.5f, 0.0f}).y;
        const int x = PixelOf(camera, {0.0f, 0.0f, 0.0f}).x;
        // The picture is 180 rows high on screen, rows 89 to 269. Two rows at either end are left
        // out, where the edge may mix with the sky.
        for (int y = top + 2; y < bottom - 2; ++y) {
            // Down the picture as drawn; a flipped picture has its rows in the other order.
            const float down = static_cast<float>(y - top) / static_cast<float>(bottom - top);
            // A quarter of the way down, the upright picture shows its row 0.25, which is empty,
            // and the flipped one its row 0.75, which is red.
            const float row = flipped ? 1.0f - down : down;
            // Close to a colour change scaling may blend the neighbours, so about 3.6 screen rows
            // on either side of 0.4 and of 0.5 are not compared.
            if (std::abs(row - 0.4f) < 0.02f || std::abs(row - 0.5f) < 0.02f) continue;
            const Rgb want = row < 0.4f ? kSky : row < 0.5f ? halfRed : Rgb{255, 0, 0};
            EXPECT_TRUE(Near(PixelAt(*shot, x, y), want, 16)) << "flipped " << flipped << " row " << y;
        }
    }
}

TEST_F(OffscreenRender, SmallPicturesShareAnAtlasAndBatchAcrossSortingOrders) {
    MakeCamera();
    MakeSprite("red.svg", {0.0f, 0.0f, 0.0f}, 0);
    Frame();
    // Taken as the baseline because the count also includes the background's fill; the checks
    // below compare against it and not against a fixed number.
    const int one = renderer->stats().drawCalls;
    for (int i = 0; i < 49; ++i) MakeSprite("red.svg", {-4.0f + 0.15f * i, 1.0f, 0.0f}, 0);
    Frame();
    EXPECT_EQ(renderer->stats().drawCalls, one);
    // Fifty sprites of one picture count as one texture. The counter goes by pictures, not atlas
    // pages: it rises to 2 below although red and green share a page.
    EXPECT_EQ(renderer->stats().textures, 1);
    // Two small pictures at alternating orders come from one atlas page: still one call.
    for (int i = 0; i < 4; ++i) {
        // All four lie on the same spot, so their order matters and they cannot be regrouped by
        // picture to save calls.
        MakeSprite(i % 2 ? "red.svg" : "green.svg", {0.0f, -2.0f, 0.0f}, 10 + i);
    }
    Frame();
    EXPECT_EQ(renderer->stats().drawCalls, one);
    EXPECT_EQ(renderer->stats().textures, 2);
    // A picture too large for the atlas has its own texture: alternating with it must break
    // the batch, or the order would be lost.
    for (int i = 0; i < 4; ++i) {
        MakeSprite(i % 2 ? "red.svg" : "wide.svg", {0.0f, -3.0f, 0.0f}, 20 + i);
    }
    const SurfacePtr shot = Frame();
    // The orders 20 to 23 go wide, red, wide, red. Each one changes the texture against the one
    // before, the first against the atlas batch, which makes four more calls.
    EXPECT_EQ(renderer->stats().drawCalls, one + 4);
    const glm::ivec2 top = PixelOf(*Camera::main(engine), {0.0f, -3.0f, 0.0f});
    EXPECT_TRUE(Near(PixelAt(*shot, top.x, top.y), {255, 0, 0}));  // order 23: red on top
}

TEST_F(OffscreenRender, TexturesAreReleasedWhenTheirPictureGoes) {
    MakeCamera();
    SpriteRenderer& small = MakeSprite("red.svg", {0.0f, 0.0f, 0.0f}, 0);
    SpriteRenderer& large = MakeSprite("wide.svg", {0.0f, 2.0f, 0.0f}, 0);
    Frame();
    EXPECT_EQ(renderer->stats().textures, 2);
    EXPECT_GT(renderer->stats().textureBytes, 0u);
    small.sprite.reset();
    large.sprite.reset();
    Frame();
    EXPECT_EQ(renderer->stats().textures, 2);  // the resources still hold them
    // Resetting the sprites dropped the last references outside the resources, so this lets the
    // pictures go. The renderer gives up its textures in the frame that follows, which is why
    // Frame runs before the counters are read.
    engine.UnloadUnusedAssets();
    Frame();
    EXPECT_EQ(renderer->stats().textures, 0);
    EXPECT_EQ(renderer->stats().textureBytes, 0u);  // the emptied atlas page went too
}

TEST_F(OffscreenRender, QualityLevelsChangeParticleDensityAndGlows) {
    Camera& camera = MakeCamera();
    Object& spray = engine.CreateObject("Spray");
    auto* particles = spray.AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    // Emitted once by hand, so that all three quality levels look at the same spray.
    particles->Emit(100);
    Object& lamp = engine.CreateObject("Lamp");
    lamp.transform().SetPosition({-3.0f, 2.0f, 0.0f});
    auto* light = lamp.AddComponent<Light>();
    light->intensity = 10.0f;
    light->range = 20.0f;
    const glm::ivec2 glowAt = PixelOf(camera, {-3.0f, 2.0f, 0.0f});

    struct Seen {
        int triangles;
        Rgb glow;
    };
    auto look = [&](int level) {
        // The level is set before the frame, and the counter and the pixel are taken from that
        // same frame.
        Screen::Of(engine).SetQualityLevel(level);
        const SurfacePtr shot = Frame();
        return Seen{renderer->stats().triangles, PixelAt(*shot, glowAt.x, glowAt.y)};
    };
    // Three frames of 1/60 second pass between the first look and the last.
    const Seen low = look(0), medium = look(3), high = look(5);
    EXPECT_LT(low.triangles, medium.triangles);
    EXPECT_LT(medium.triangles, high.triangles);
    // With a tolerance of 0, the lowest level must leave no trace of the light.
    EXPECT_TRUE(Near(low.glow, kSky, 0));
    // The sky has no red, so any red at this point comes from the lamp.
    EXPECT_GT(high.glow.r, 100);  // white light added to the blue sky
}

TEST_F(OffscreenRender, ScreenshotFileIsAPng) {
    MakeCamera();
    // A frame has to be drawn first, so that there is a picture to save.
    Frame();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "kelkka-render-test.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    // Reading the file back shows that it was fully written and can be decoded, at the size of the
    // screen.
    SDL_Surface* back = IMG_Load(file.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 640);
    EXPECT_EQ(back->h, 360);
    SDL_FreeSurface(back);
    std::filesystem::remove(file);
}

}  // namespace
