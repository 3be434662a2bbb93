// A service the engine drives each frame (physics, input, rendering, audio, HTTP). Systems
// are added to the engine once and live as long as it does.
#pragma once

#include <string>

namespace platform {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Before anything else in a frame (input takes its edges here).
    virtual void BeginFrame(Engine& /*engine*/) {}
    // One fixed step, after the FixedUpdates; reports are delivered here, after the step.
    virtual void FixedStep(Engine& /*engine*/, double /*dt*/) {}
    // After the frame's fixed steps and the starts that follow them, before the Updates;
    // every frame, also one that had no step: what the steps left, measured once a frame.
    virtual void AfterFixedSteps(Engine& /*engine*/) {}
    // After the LateUpdates: draw, play, poll.
    virtual void Render(Engine& /*engine*/) {}
    // The scene's objects (all but those kept across a load) are about to go at once, at a
    // load or as the engine closes: what dies with them need not be taken apart piece by piece.
    virtual void SceneEnding(Engine& /*engine*/) {}
    // A scene is about to replace the current one; first of the load's hooks.
    virtual void SceneLoading(Engine& /*engine*/, const std::string& /*name*/) {}
    // The old scene's objects are gone and the new scene's are not yet made.
    virtual void SceneChanging(Engine& /*engine*/) {}
};

}  // namespace platform
