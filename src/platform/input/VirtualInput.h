// The virtual-input layer: named buttons ("Accelerator", "Brake", "Quit") and axes
// ("Horizontal") that keys, gamepads, on-screen touch buttons, scripts and bots all feed.
// Game code reads only this. Edges (pressed / released this frame) last exactly one frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputMap.h"

namespace platform {

class VirtualInput : public EngineSystem {
public:
    VirtualInput();
    explicit VirtualInput(InputMap map);

    // Reading.
    bool GetButton(std::string_view name) const;      // held
    bool GetButtonDown(std::string_view name) const;  // pressed this frame
    bool GetButtonUp(std::string_view name) const;    // released this frame
    float GetAxisRaw(std::string_view name) const;    // -1 … +1, unsmoothed
    // Smoothed the way a keyboard axis is: it moves towards the raw value at the axis's
    // sensitivity, falls back at its gravity, and snaps through 0 on a reversal.
    float GetAxis(std::string_view name) const;
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;

    // Feeding: touch buttons, bots and scripts. A press and a release between two frames
    // still give one frame of each edge.
    void SetButtonDown(std::string_view name);
    void SetButtonUp(std::string_view name);
    void SetAxis(std::string_view name, float value);
    void SetAxisPositive(std::string_view name) { SetAxis(name, 1.0f); }
    void SetAxisNegative(std::string_view name) { SetAxis(name, -1.0f); }
    void SetAxisZero(std::string_view name) { SetAxis(name, 0.0f); }
    // Raw keys from the window (or a script), by name: "left", "space", "escape", "h", …
    void SetKey(std::string_view key, bool down);
    // Lets go of everything (focus lost, scene change in tests).
    void ReleaseAll();

    void BeginFrame(Engine& engine) override;
    // A new scene starts from the keys actually held: what components, bots and touches fed
    // in the old one (a finish's tilt override, a rider's throttle) is dropped without an
    // edge, so nothing reads as pressed or released by the load.
    void SceneChanging(Engine& engine) override;

    const InputMap& map() const { return map_; }
    // Another map from now on (the player's own keys), at once; held keys stay held.
    void SetMap(InputMap map);
    // Raw keys that went down this frame, in the order first seen.
    std::vector<std::string> KeysPressedThisFrame() const;
    // Every button and axis known so far, in the order first named (for dumps).
    std::vector<std::string> ButtonNames() const;
    std::vector<std::string> AxisNames() const;

private:
    struct Edge {
        std::string name;
        bool held = false;      // as seen this frame
        bool fed = false;       // latest state fed in
        bool pressedSinceFrame = false;
        bool releasedSinceFrame = false;
        bool down = false;      // pressed this frame
        bool up = false;        // released this frame
        int mapIndex = -1;      // its entry in the key map, if any
    };
    struct Axis {
        std::string name;
        float fed = 0.0f;       // set by touch, bots and scripts
        float raw = 0.0f;       // fed + keys, clamped
        float smoothed = 0.0f;
        int mapIndex = -1;
    };
    static Edge* FindEdge(std::vector<Edge>& list, std::string_view name);
    static const Edge* FindEdge(const std::vector<Edge>& list, std::string_view name);
    static Edge& Entry(std::vector<Edge>& list, std::string_view name);
    static void Feed(Edge& e, bool down);
    static void TakeEdges(Edge& e);
    Axis* FindAxis(std::string_view name);
    const Axis* FindAxis(std::string_view name) const;
    bool AnyKeyHeld(const std::vector<std::string>& keys) const;

    InputMap map_;
    std::vector<Edge> keys_;
    std::vector<Edge> buttons_;
    std::vector<Axis> axes_;
};

}  // namespace platform
