// The test course with a sled on it, ridden headless: the game's engine, a sled copied from
// its template, and the pedals and tilt held by hand between frames.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "app/Game.h"
#include "support/TempDir.h"
#include "platform/physics/Rigidbody2D.h"

namespace sledtest {

class SledWorld {
public:
    explicit SledWorld(const std::string& car, glm::vec2 at = {0.0f, 0.8f}, float degrees = 0.0f)
        : game({.headless = true, .dataDir = dataDir.Path()}) {
        auto& engine = game.engine();
        game.LoadScene("TestCourse");
        sled = &engine.Instantiate(car, {at.x, at.y, 0.0f},
                                   glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
        body = sled->GetComponent<platform::Rigidbody2D>();
    }

    void Hold(const char* button) { game.input().SetButtonDown(button); }
    void Let(const char* button) { game.input().SetButtonUp(button); }
    void Tilt(float value) { game.input().SetAxis("Horizontal", value); }
    void Frames(int n) { game.Step(n); }
    double Seconds() { return game.engine().time().timeSinceLevelLoad(); }

    template <class T>
    T* Part(const std::string& path) {
        platform::Transform* t = sled->transform().Find(path);
        return t ? t->object().GetComponent<T>() : nullptr;
    }

    testsupport::TempDir dataDir;  // before the game, which opens its store there
    kelkka::Game game;
    platform::Object* sled = nullptr;
    platform::Rigidbody2D* body = nullptr;
};

}  // namespace sledtest
