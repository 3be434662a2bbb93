// The player's own keys over the shipped map: a chosen key replaces its action's keyboard
// keys and leaves a gamepad's; a new map takes effect on the virtual input at once.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Engine.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/VirtualInput.h"

namespace {

using platform::InputMap;
using Strings = std::vector<std::string>;
using Store = std::map<std::string, std::string, std::less<>>;

platform::StoredKeys Reading(const Store& stored) {
    return [&stored](std::string_view key) {
        auto it = stored.find(key);
        return it == stored.end() ? std::string() : it->second;
    };
}

TEST(KeyBindings, AChosenKeyReplacesItsActionsKeyboardKeysOnly) {
    const InputMap shipped = InputMap::LoadDefault();
    const Store stored{{"KeyAccelerator", "I"}, {"KeyLeft", "Left Shift"}, {"KeyPause", "P"}};
    const InputMap mine = platform::WithPlayerKeys(shipped, Reading(stored));
    const struct {
        size_t action;
        Strings keyboard;
    } cases[] = {
        {0, {"i"}}, {1, {"down", "s"}}, {2, {"left shift"}}, {3, {"right", "d"}}, {4, {"p"}},
    };
    for (const auto& c : cases) {
        const auto& action = platform::KEY_ACTIONS[c.action];
        EXPECT_EQ(platform::KeyboardKeys(mine, action), c.keyboard) << action.storeKey;
    }
    // The pad's keys stay with their actions.
    for (const auto& button : mine.buttons) {
        if (button.name == "Accelerator") {
            EXPECT_EQ(button.keys, (Strings{"i", "pad_righttrigger", "pad_a"}));
        }
        if (button.name == "Pause") {
            EXPECT_EQ(button.keys, (Strings{"p", "pad_start"}));
        }
    }
    // What feeds the race: the chosen keys and the pad's, not a key nothing uses.
    for (const char* key : {"p", "left shift", "pad_a"}) EXPECT_TRUE(platform::IsBound(mine, key)) << key;
    EXPECT_FALSE(platform::IsBound(mine, "return"));
    EXPECT_EQ(platform::SdlKeyName("left shift"), "Left Shift");
    EXPECT_EQ(platform::InputKeyName("Left Shift"), "left shift");
}

TEST(KeyBindings, AChosenKeyIsTakenFromTheOtherActions) {
    // Down for the throttle and A for driving on: the brake keeps S, driving back keeps Left.
    const Store stored{{"KeyAccelerator", "Down"}, {"KeyRight", "A"}};
    const InputMap mine = platform::WithPlayerKeys(InputMap::LoadDefault(), Reading(stored));
    const Strings expected[] = {{"down"}, {"s"}, {"left"}, {"a"}, {"escape"}};
    for (size_t i = 0; i < platform::KEY_ACTIONS.size(); ++i) {
        EXPECT_EQ(platform::KeyboardKeys(mine, platform::KEY_ACTIONS[i]), expected[i])
            << platform::KEY_ACTIONS[i].storeKey;
    }
    EXPECT_EQ(platform::StoreKeysHolding("down", Reading(stored)),
              (std::vector<std::string_view>{"KeyAccelerator"}));
    EXPECT_TRUE(platform::StoreKeysHolding("s", Reading(stored)).empty());
}

TEST(KeyBindings, ANewMapTakesEffectAtOnceAndHeldKeysStayHeld) {
    platform::Engine engine;
    auto& input = engine.AddSystem(std::make_unique<platform::VirtualInput>(InputMap::LoadDefault()));
    input.SetKey("right", true);
    engine.Frame(1.0 / 60);
    ASSERT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    input.SetMap(platform::WithPlayerKeys(InputMap::LoadDefault(), [](std::string_view key) {
        return std::string(key == "KeyAccelerator" ? "I" : "");
    }));
    input.SetKey("i", true);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(input.GetButton("Accelerator"));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f) << "right is still held";
    input.SetKey("i", false);
    input.SetKey("up", true);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(input.GetButton("Accelerator")) << "up is no throttle any more";
    EXPECT_EQ(input.KeysPressedThisFrame(), (Strings{"up"}));
}

}  // namespace
