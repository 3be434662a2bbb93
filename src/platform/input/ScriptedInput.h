// Input from a script, for tests and bots: at given frames, press or release buttons and
// keys, or set axes. Runs before the virtual input takes its edges, so it acts like a
// player's hand between two frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class VirtualInput;

class ScriptedInput : public EngineSystem {
public:
    enum class Action { Press, Release, Axis, KeyDown, KeyUp };
    struct Step {
        std::uint64_t frame;  // the engine frame in which the change is first seen
        Action action;
        std::string name;
        float value = 0.0f;
    };

    explicit ScriptedInput(VirtualInput& input) : input_(input) {}

    void Press(std::uint64_t frame, std::string name);
    void Release(std::uint64_t frame, std::string name);
    void SetAxis(std::uint64_t frame, std::string name, float value);
    void KeyDown(std::uint64_t frame, std::string name);
    void KeyUp(std::uint64_t frame, std::string name);
    bool finished() const { return next_ >= steps_.size(); }

    void BeginFrame(Engine& engine) override;

private:
    void Add(Step step);

    VirtualInput& input_;
    std::vector<Step> steps_;  // kept in frame order
    size_t next_ = 0;
};

}  // namespace platform
