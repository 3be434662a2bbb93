/*
 * Plays a list of timed steps into the virtual input. next_ divides the list into steps already
 * played and steps still waiting; Add keeps the waiting part sorted, and BeginFrame moves next_
 * forward through it.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"

namespace platform {

void ScriptedInput::Add(Step step) {
    // The search starts at next_, so a step added for a past frame still lands among the waiting
    // ones and plays at the next BeginFrame. upper_bound puts it after steps of the same frame,
    // which therefore play in the order added.
    auto at = std::upper_bound(steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end(),
                               step.frame,
                               [](std::uint64_t f, const Step& s) { return f < s.frame; });
    steps_.insert(at, std::move(step));
}

void ScriptedInput::Press(std::uint64_t frame, std::string name) {
    Add({frame, Action::Press, std::move(name)});
}
void ScriptedInput::Release(std::uint64_t frame, std::string name) {
    Add({frame, Action::Release, std::move(name)});
}
void ScriptedInput::SetAxis(std::uint64_t frame, std::string name, float value) {
    Add({frame, Action::Axis, std::move(name), value});
}
void ScriptedInput::KeyDown(std::uint64_t frame, std::string name) {
    Add({frame, Action::KeyDown, std::move(name)});
}
void ScriptedInput::KeyUp(std::uint64_t frame, std::string name) {
    Add({frame, Action::KeyUp, std::move(name)});
}

void ScriptedInput::BeginFrame(Engine& engine) {
    const std::uint64_t frame = engine.time().frameCount();
    // With <=, steps at frames 3 and 5 both play if the first frame seen is 5.
    while (next_ < steps_.size() && steps_[next_].frame <= frame) {
        const Step& s = steps_[next_++];
        switch (s.action) {
            case Action::Press: input_.SetButtonDown(s.name); break;
            case Action::Release: input_.SetButtonUp(s.name); break;
            case Action::Axis: input_.SetAxis(s.name, s.value); break;
            case Action::KeyDown: input_.SetKey(s.name, true); break;
            case Action::KeyUp: input_.SetKey(s.name, false); break;
        }
    }
}

}  // namespace platform
