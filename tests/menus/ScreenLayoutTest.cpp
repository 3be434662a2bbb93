// Every panel of the menus, the garage and the race, opened in turn at a desktop, a full HD,
// a 19.5:9 phone and a 4:3 tablet size: each visible label lies inside its panel, no two
// labels of one panel overlap, and nothing drawn leaves the picture the camera shows. Coin figures have room for a seven-digit balance, and the race's figures sit
// in their pills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/FullscreenSprite.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "savedstate/SPrefs.h"
#include "support/TempDir.h"

namespace {

using platform::Object;

bool Inside(const glm::vec4& inner, const glm::vec4& outer) {
    constexpr float kSlack = 0.5f;  // rounding of the scaled layout
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.z <= outer.x + outer.z + kSlack && inner.y + inner.w <= outer.y + outer.w + kSlack;
}

bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.x + b.z - 1 && b.x < a.x + a.z - 1 && a.y < b.y + b.w - 1 && b.y < a.y + a.w - 1;
}

std::string Describe(const glm::vec4& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.z)) +
           " x " + std::to_string(int(r.w)) + ")";
}

// The labels a player sees under `o`: shown, with text, not see-through.
void VisibleLabels(Object& o, std::vector<Object*>& out) {
    if (!o.activeInHierarchy()) return;
    if (const auto* t = o.GetComponent<platform::Text>(); t && t->enabled() && !t->text.empty() && t->color.a > 0.0f) {
        out.push_back(&o);
    }
    for (auto* child : o.transform().children()) VisibleLabels(child->object(), out);
}

// Everything a player sees drawn under `o`: images and labels that are shown and not
// see-through.
void VisibleGraphics(Object& o, std::vector<Object*>& out) {
    if (!o.activeInHierarchy()) return;
    const auto* image = o.GetComponent<platform::Image>();
    const auto* text = o.GetComponent<platform::Text>();
    if ((image && image->enabled() && image->color.a > 0.0f) ||
        (text && text->enabled() && !text->text.empty() && text->color.a > 0.0f)) {
        out.push_back(&o);
    }
    for (auto* child : o.transform().children()) VisibleGraphics(child->object(), out);
}

void Show(Object& o) {
    for (platform::Transform* t = &o.transform(); t; t = t->parent()) t->object().SetActive(true);
}

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}};

class ScreenLayoutTest : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }

    void Load(Size size) {
        // Sized first: the camera fits its picture to the screen when the scene starts.
        platform::Screen::Of(engine).FixSize(size.w, size.h);
        game.LoadScene(GetParam());
        game.Step(2);
    }
    std::vector<Object*> Panels() {
        std::vector<Object*> panels;
        for (const auto& o : engine.objects()) {
            const auto* image = o->GetComponent<platform::Image>();
            if (!o->destroyed() && image && image->sprite &&
                engine.resources().PathOf(image->sprite.get()).find("ui/panel") != std::string::npos) {
                panels.push_back(o.get());
            }
        }
        return panels;
    }

    // The part of the screen the main camera draws into; black bars lie outside it.
    glm::vec4 Picture() {
        const platform::Camera* camera = platform::Camera::main(engine);
        EXPECT_NE(camera, nullptr);
        return camera ? camera->pixelRect() : glm::vec4(0.0f);
    }
    void ExpectInsidePicture(Object& root, const std::string& where) {
        const glm::vec4 picture = Picture();
        std::vector<Object*> shown;
        VisibleGraphics(root, shown);
        for (Object* o : shown) {
            const glm::vec4 r = o->GetComponent<platform::RectTransform>()->screenRect();
            EXPECT_TRUE(Inside(r, picture)) << where << ": " << o->Path() << " " << Describe(r)
                                            << " leaves the picture " << Describe(picture);
        }
    }

    testsupport::TempDir dir;
    kelkka::Game game{{.headless = true, .dataDir = dir.Path()}};
    platform::Engine& engine = game.engine();
};

TEST_P(ScreenLayoutTest, NothingDrawnLeavesTheShownPicture) {
    for (const Size size : kSizes) {
        Load(size);
        const std::string at = std::to_string(size.w) + " x " + std::to_string(size.h);
        std::vector<Object*> canvases;
        for (const auto& o : engine.objects()) {
            if (!o->destroyed() && o->GetComponent<platform::Canvas>()) canvases.push_back(o.get());
        }
        ASSERT_FALSE(canvases.empty());
        for (Object* canvas : canvases) ExpectInsidePicture(*canvas, "as loaded at " + at);
        for (Object* panel : Panels()) {
            Show(*panel);
            ExpectInsidePicture(*panel, panel->Path() + " shown at " + at);
        }
    }
}

TEST_P(ScreenLayoutTest, LabelsStayInsideTheirPanelsAndClearOfEachOther) {
    for (const Size size : kSizes) {
        Load(size);
        const std::vector<Object*> panels = Panels();
        ASSERT_FALSE(panels.empty());
        for (Object* panel : panels) {
            SCOPED_TRACE(panel->Path() + " at " + std::to_string(size.w) + " x " + std::to_string(size.h));
            Show(*panel);
            // A panel's labels are those under it and those of its own screen (its parent
            // that dims what is behind), which sit over it.
            std::vector<Object*> labels;
            VisibleLabels(*panel, labels);
            const glm::vec4 frame = panel->GetComponent<platform::RectTransform>()->screenRect();
            for (size_t i = 0; i < labels.size(); ++i) {
                const glm::vec4 a = labels[i]->GetComponent<platform::RectTransform>()->screenRect();
                EXPECT_TRUE(Inside(a, frame)) << labels[i]->Path() << " " << Describe(a) << " leaves "
                                              << Describe(frame);
                for (size_t j = i + 1; j < labels.size(); ++j) {
                    const glm::vec4 b = labels[j]->GetComponent<platform::RectTransform>()->screenRect();
                    EXPECT_FALSE(Overlap(a, b)) << labels[i]->Path() << " " << Describe(a) << " overlaps "
                                                << labels[j]->Path() << " " << Describe(b);
                }
            }
        }
    }
}

// A headed panel's divider runs across it a fixed share of its height from the top (the
// panel pictures of tools/spritegen/ui.py: y 76 of 440, and 64 of 280 for the small one).
// Whatever the panel holds lies wholly in the header band or wholly under it: a picture or a
// button across the line reads as slipped out of place.
TEST_P(ScreenLayoutTest, NothingCrossesAPanelsHeaderDivider) {
    const std::pair<std::string, float> headed[] = {{"sprites/ui/panel", 76.0f / 440.0f},
                                                    {"sprites/ui/panel_small", 64.0f / 280.0f}};
    for (const Size size : kSizes) {
        Load(size);
        for (Object* panel : Panels()) {
            std::string sprite = engine.resources().PathOf(panel->GetComponent<platform::Image>()->sprite.get());
            sprite = sprite.substr(0, sprite.rfind(".svg"));
            float share = 0.0f;
            for (const auto& [path, at] : headed) {
                if (sprite == path) share = at;
            }
            if (share == 0.0f) continue;
            SCOPED_TRACE(panel->Path() + " at " + std::to_string(size.w) + " x " + std::to_string(size.h));
            Show(*panel);
            const glm::vec4 frame = panel->GetComponent<platform::RectTransform>()->screenRect();
            const float line = frame.y + frame.w * (1.0f - share);  // screen y counts from the bottom
            std::vector<Object*> shown;
            for (auto* child : panel->transform().children()) VisibleGraphics(child->object(), shown);
            for (Object* o : shown) {
                const glm::vec4 r = o->GetComponent<platform::RectTransform>()->screenRect();
                EXPECT_FALSE(r.y < line - 1 && r.y + r.w > line + 1)
                    << o->Path() << " " << Describe(r) << " crosses the divider at y " << int(line);
            }
        }
    }
}

TEST_P(ScreenLayoutTest, CoinFiguresHaveRoomForSevenDigits) {
    Load(kSizes[1]);
    // DejaVu Sans draws every digit 0.636 of its size wide.
    constexpr float kDigitWidth = 0.636f;
    int checked = 0;
    for (const auto& o : engine.objects()) {
        const auto* t = o->GetComponent<platform::Text>();
        if (o->destroyed() || !t || (o->name != "Coins" && o->name != "Value")) continue;
        const auto* rect = o->GetComponent<platform::RectTransform>();
        const platform::RectFrame frame = rect->ScreenFrame();
        EXPECT_GE(frame.rect.z, 7 * kDigitWidth * t->fontSize * frame.unitScale.x) << o->Path();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The race's head-up display: each figure inside its own pill and each pill inside the
// race camera's picture, the distance clear of the bar above it and the clock below it.
TEST(RaceHudLayoutTest, FiguresSitInTheirPillsAndClearOfEachOther) {
    testsupport::TempDir dir;
    kelkka::Game game{{.headless = true, .dataDir = dir.Path()}};
    platform::Engine& engine = game.engine();
    const std::pair<const char*, const char*> inside[] = {
        {"Coins", "CoinPanel"}, {"Fuel", "FuelGauge"}, {"Timer", "TimerPanel"}, {"Record", "RecordPanel"}};
    const std::pair<const char*, const char*> apart[] = {
        {"DistanceBar/Distance", "TimerPanel"}, {"DistanceBar/Distance", "DistanceBar"}, {"Fuel", "FuelSlider"}, {"RecordPanel", "TimerPanel"}};
    for (const Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        platform::Screen::Of(engine).FixSize(size.w, size.h);
        game.LoadScene("Level0");
        game.Step(2);
        Object* hud = nullptr;
        for (const auto& o : engine.objects()) {
            if (o->name == "HUD" && !o->destroyed()) hud = o.get();
        }
        ASSERT_NE(hud, nullptr);
        auto frame = [&](const char* name) {
            platform::Transform* t = hud->transform().Find(name);
            EXPECT_NE(t, nullptr) << name;
            return t ? t->object().GetComponent<platform::RectTransform>()->screenRect() : glm::vec4(0.0f);
        };
        const platform::Camera* camera = platform::Camera::main(engine);
        ASSERT_NE(camera, nullptr);
        const glm::vec4 picture = camera->pixelRect();
        for (const auto& [label, pill] : inside) {
            EXPECT_TRUE(Inside(frame(pill), picture)) << pill << " " << Describe(frame(pill)) << " leaves the picture "
                                                      << Describe(picture);
            EXPECT_TRUE(Inside(frame(label), frame(pill))) << label << " " << Describe(frame(label)) << " leaves "
                                                          << pill << " " << Describe(frame(pill));
        }
        for (const auto& [a, b] : apart) {
            EXPECT_FALSE(Overlap(frame(a), frame(b))) << a << " " << Describe(frame(a)) << " overlaps " << b << " "
                                                      << Describe(frame(b));
        }
    }
    platform::SetActivePrefsStore(nullptr);
}

// Parts of one screen that must stay clear of each other at every size: a panel touching the
// banner over it, a button lying over a panel's corner, a description running into the
// button under it; or a heading inside its panel, keeping room from the border and corners.
TEST(ScreenPartsTest, StayClearOfEachOther) {
    enum class Keep { Apart, Inside };
    struct Apart {
        const char* scene;
        const char* a;
        const char* b;
        Keep keep = Keep::Apart;
    };
    const Apart cases[] = {
        {"Garage", "Canvas/Panel", "Canvas/TopBar/Title"},
        {"Garage", "Canvas/Panel", "Canvas/BottomBar/Start"},
        {"Garage", "Canvas/Panel", "Canvas/BottomBar/Assistance"},
        {"Garage", "Canvas/Panel/Heading", "Canvas/Panel/Torque"},
        {"Garage", "Canvas/Panel/Heading", "Canvas/Panel", Keep::Inside},
        {"Garage", "Canvas/Panel/PriceHeading", "Canvas/Panel", Keep::Inside},
        {"MainMenu", "Canvas/CourseCarousel/Panel/TrailDesc", "Canvas/CourseCarousel/Panel/Choose"},
        {"MainMenu", "Canvas/CourseCarousel/Panel/Price", "Canvas/CourseCarousel/Panel/LevelDesc"},
        {"MainMenu", "Canvas/SledCarousel/Panel/SledDesc", "Canvas/SledCarousel/Panel/Choose"},
        {"MainMenu", "Canvas/SettingsPanel/Panel/ShowDistance", "Canvas/SettingsPanel/Panel/Ghosts"},
        {"MainMenu", "Canvas/SettingsPanel/Panel/CoinAudio", "Canvas/SettingsPanel/Panel/MusicVolume"},
        // The first ride's controls hint: under the record, over the air award, off the
        // controls; the bar for moving the controls: off the HUD and the controls.
        {"Level0", "Root/Canvas/ControlsHint", "Root/Canvas/HUD/RecordPanel"},
        {"Level0", "Root/Canvas/ControlsHint", "Root/Canvas/Awards/AirBox"},
        {"Level0", "Root/Canvas/ControlsHint", "Root/Canvas/TouchControls/TiltRight"},
        {"Level0", "Root/Canvas/ControlsHint", "Root/Canvas/TouchControls/Brake"},
        {"Level0", "Root/Canvas/TouchLayout/MoveBar", "Root/Canvas/HUD/RecordPanel"},
        {"Level0", "Root/Canvas/TouchLayout/MoveBar", "Root/Canvas/HUD/FuelGauge"},
        {"Level0", "Root/Canvas/TouchLayout/MoveBar", "Root/Canvas/TouchControls/TiltRight"},
        {"Level0", "Root/Canvas/TouchLayout/MoveBar", "Root/Canvas/TouchControls/Brake"},
    };
    testsupport::TempDir dir;
    kelkka::Game game{{.headless = true, .dataDir = dir.Path()}};
    platform::Engine& engine = game.engine();
    for (const Apart& c : cases) {
        for (const Size size : kSizes) {
            SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(size.w) + " x " + std::to_string(size.h));
            platform::Screen::Of(engine).FixSize(size.w, size.h);
            game.LoadScene(c.scene);
            game.Step(2);
            auto frame = [&](const char* path) {
                for (const auto& o : engine.objects()) {
                    if (!o->destroyed() && o->Path() == path) {
                        return o->GetComponent<platform::RectTransform>()->screenRect();
                    }
                }
                ADD_FAILURE() << "no " << path;
                return glm::vec4(0.0f);
            };
            // A few pixels of air between them: touching edges read as one shape. Inside a
            // panel, more: its border and rounded corners take room of their own.
            const float gap = c.keep == Keep::Apart ? 6.0f : 24.0f;
            const glm::vec4 a = frame(c.a) + glm::vec4(-gap, -gap, 2 * gap, 2 * gap), b = frame(c.b);
            if (c.keep == Keep::Apart) {
                EXPECT_FALSE(Overlap(a, b)) << c.a << " " << Describe(a) << " meets " << c.b << " " << Describe(b);
            } else {
                EXPECT_TRUE(Inside(a, b)) << c.a << " with its room " << Describe(a) << " leaves " << c.b << " "
                                          << Describe(b);
            }
        }
    }
    platform::SetActivePrefsStore(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::Values("MainMenu", "Garage", "Level0"));

}  // namespace

// A screen's background picture fills the whole view its camera shows, at every size: no
// bands of the camera's plain colour above and below it.
class BackgroundTest : public ScreenLayoutTest {};

TEST_P(BackgroundTest, FillsTheCamerasWholeView) {
    for (const Size size : kSizes) {
        Load(size);
        const platform::Camera* camera = platform::Camera::main(engine);
        ASSERT_NE(camera, nullptr);
        const glm::vec2 half(camera->orthographicSize * camera->aspect(), camera->orthographicSize);
        const glm::vec2 centre(camera->transform().position());
        int backgrounds = 0;
        for (const auto& o : engine.objects()) {
            const auto* sprite = o->GetComponent<platform::SpriteRenderer>();
            if (o->destroyed() || !o->GetComponent<kelkka::FullscreenSprite>() || !sprite || !sprite->sprite) continue;
            ++backgrounds;
            const glm::vec2 extent = sprite->sprite->boundsSize() * glm::vec2(o->transform().lossyScale());
            const glm::vec2 low = glm::vec2(o->transform().position()) - sprite->sprite->pivot * extent;
            const glm::vec2 high = low + extent;
            EXPECT_TRUE(low.x <= centre.x - half.x + 1e-3f && low.y <= centre.y - half.y + 1e-3f &&
                        high.x >= centre.x + half.x - 1e-3f && high.y >= centre.y + half.y - 1e-3f)
                << o->Path() << " at " << size.w << " x " << size.h << " spans (" << low.x << ", " << low.y
                << ") to (" << high.x << ", " << high.y << "); the view is " << 2 * half.x << " x " << 2 * half.y;
        }
        EXPECT_GT(backgrounds, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BackgroundTest, ::testing::Values("MainMenu", "Garage", "Crew"));
