// The facts race components publish for one another (start crossed, finish touched, rider
// released, trick flags, revolutions and speed, ground contacts), owned by the engine that
// runs the race. Each fact has one writer, named beside it; everyone else only reads.
// Every scene load starts them afresh, so a race never reads what the scene before it left
// there (a stale speed, a ground contact) and is the same whether it follows the menu, a
// retry or nothing at all, which a replay's re-run relies on.
#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {
class Component;
class Engine;
}  // namespace platform

namespace kelkka {

struct RaceFacts {
    // LahtoCheck: a collider left the start area.
    bool lahtoTapahtui = false;
    // FinishLine: the sled touched the finish line.
    bool onkoMaalissa = false;
    // JointBreak: the rider let go of the sled.
    bool OteKirposi = false;
    // WheelieScore, recomputed every frame.
    bool isTouchingGroundKypara = false;  // the helmet touches ground
    bool vielaIlmassa = false;            // the sled touches no ground
    bool ilmaa = false;                   // airborne long enough for an air award
    bool keulittaa = false;               // wheelie held long enough for an award
    bool takaVolttaa = false;             // a back flip completed this frame
    bool etuVolttaa = false;              // a front flip completed this frame
    int loppuPisteet = 0;                 // declared, always 0
    // EngineSound, measured once a frame right after the physics steps (RaceMeter), before
    // any frame update reads them; the drive reads the speed in the next frame's steps.
    float PaskaRpm = 0.0f;  // sensing wheel's revolutions, degrees a second, positive forward
    float Vauhti = 0.0f;    // sensing wheel's speed along world x, positive towards the finish
    // WheelJointCarMovement: after the finish, the tilt it holds in place of the player's
    // (-1 while the sled still moves forward, 0 once it rolls back); 0 before.
    float finishTilt = 0.0f;
    // Ground sensors (GroundCheck, GroundCheckPera, GroundCheckSukset), changed only by their
    // own trigger reports.
    bool groundCheckMaassa = false;
    bool groundCheckPeraMaassa = false;
    bool groundCheckSuksetMaassa = false;
};

// What measures the sled's revolutions and speed for the race: the engine sound on a track
// wheel. Measured once a frame, as the revolutions are the wheel's turn over the frame time.
class RaceMeter {
public:
    virtual void MeasureRace(RaceFacts& facts) = 0;

protected:
    ~RaceMeter() = default;
};

class RaceState : public platform::EngineSystem {
public:
    explicit RaceState(platform::Engine& engine);
    ~RaceState() override;
    RaceState(const RaceState&) = delete;
    RaceState& operator=(const RaceState&) = delete;

    // The engine's race state, made on first use.
    static RaceState& Of(platform::Engine& engine);
    static RaceFacts& Of(const platform::Component& component);
    // The facts of the engine that last ran a frame (or made its race state), for the
    // class-wide accessors the components offer under their own names. With no engine at
    // all they read a blank record that no race writes.
    static RaceFacts& Current();

    RaceFacts& facts() { return facts_; }
    const RaceFacts& facts() const { return facts_; }

    // A meter measures from its start until it is gone (or the scene is); with more than one,
    // the last started writes last.
    void AddMeter(RaceMeter& meter);
    void RemoveMeter(RaceMeter& meter);

    void BeginFrame(platform::Engine& engine) override;
    void AfterFixedSteps(platform::Engine& engine) override;
    void SceneChanging(platform::Engine& engine) override;

private:
    platform::Engine& engine_;
    RaceFacts facts_;
    std::vector<RaceMeter*> meters_;
};

}  // namespace kelkka
