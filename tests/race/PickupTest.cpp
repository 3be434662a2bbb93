#include <gtest/gtest.h>

#include "RaceRig.h"
#include "platform/core/Layers.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using racetest::RaceRig;

platform::Object& Catcher(RaceRig& rig, float x) {
    platform::Object& o = rig.engine().CreateObject("Catcher");
    o.tag = "CoinTrigger";
    o.layer = platform::LayerFromName("Sled");  // the layer the sleds carry it on
    o.transform().SetPosition({x, 0.0f, 0.0f});
    auto* rb = o.AddComponent<platform::Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    auto* c = o.AddComponent<platform::CircleCollider2D>();
    c->SetRadius(0.5f);
    c->SetIsTrigger(true);
    return o;
}

// A collected coin pays, rises and fades out, then stays where it vanished; one along the
// course that nothing touched stays put.
TEST(PickupTest, ACollectedCoinRisesFadesAndThenStops) {
    RaceRig rig;
    platform::Engine& e = rig.engine();
    platform::Object& coin = e.Instantiate("Coin", {20.0f, 0.0f, 0.0f});
    platform::Object& waiting = e.Instantiate("Coin", {40.0f, 0.0f, 0.0f});
    const int before = rig.gm().LevelCoins;
    Catcher(rig, 20.0f);
    rig.Step(4);  // the coins are counted a moment after the touch
    EXPECT_EQ(rig.gm().LevelCoins, before + 100);
    auto* sprite = coin.GetComponent<platform::SpriteRenderer>();
    const float startY = coin.transform().position().y;
    rig.Step(10);
    EXPECT_GT(coin.transform().position().y, startY);
    EXPECT_LT(sprite->color.a, 1.0f);
    ASSERT_TRUE(rig.StepUntil([&] { return !sprite->enabled(); }, 120));
    const glm::vec3 vanishedAt = coin.transform().position();
    rig.Step(60);
    EXPECT_EQ(coin.transform().position(), vanishedAt);
    EXPECT_EQ(waiting.transform().position(), glm::vec3(40.0f, 0.0f, 0.0f));
    EXPECT_TRUE(waiting.GetComponent<platform::SpriteRenderer>()->enabled());
}

}  // namespace
