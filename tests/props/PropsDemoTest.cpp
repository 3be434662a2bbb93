// The props' demo scene in the headless game: the belt carries its crate, the rock rolls
// itself along the snow, the sling can floats on its line, and the space key starts over.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/physics/Rigidbody2D.h"
#include "props/Collide.h"
#include "support/TempDir.h"

namespace {

class PropsDemo : public ::testing::Test {
protected:
    void SetUp() override { game.LoadScene("PropsDemo"); }
    platform::Rigidbody2D& Body(const char* name) {
        platform::Object* o = game.engine().Find(name);
        if (!o) throw std::runtime_error(std::string("no object ") + name);
        return *o->GetComponent<platform::Rigidbody2D>();
    }

    testsupport::TempDir dataDir;  // before the game, which opens its store there
    kelkka::Game game{{.headless = true, .dataDir = dataDir.Path()}};
};

TEST_F(PropsDemo, TheBeltCarriesTheCrateAndTheRockRollsItself) {
    const glm::vec2 crate = Body("Laatikko").position();
    const glm::vec2 rock = Body("Kivi").position();
    game.Step(180);
    // The belt (speed 0.01) runs at 0.24 m/s; the crate dropped onto it is carried along.
    EXPECT_NEAR(Body("Laatikko").velocity().x, 0.24f, 0.01f);
    EXPECT_GT(Body("Laatikko").position().x, crate.x + 0.4f);
    EXPECT_GT(Body("Laatikko").position().y, 1.2f);  // on the belt, not beside it
    EXPECT_GT(Body("Kivi").position().x, rock.x + 1.0f);
    EXPECT_LT(Body("Kivi").angularVelocity(), 0.0f);  // clockwise: rolling to the right
    const glm::vec2 can = Body("Linko").position();
    EXPECT_NEAR(can.x, 6.0f, 1e-4f);
    EXPECT_NEAR(can.y, 3.0f, 1e-4f);
}

TEST_F(PropsDemo, TheSpaceKeyStartsTheSceneOver) {
    game.Step(120);
    ASSERT_GT(Body("Laatikko").position().x, -6.3f);  // carried from -6.5
    game.input().SetKey("space", true);
    game.Step(1);
    game.input().SetKey("space", false);
    game.Step(1);
    EXPECT_LT(Body("Laatikko").position().x, -6.4f);  // back where the scene puts it
    EXPECT_LT(game.engine().time().timeSinceLevelLoad(), 0.1);
}

}  // namespace
