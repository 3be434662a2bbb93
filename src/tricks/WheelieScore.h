// The trick and contact detector on the sled body: every frame it probes the ground under
// the rear, under the skis and at the helmet, reads the sled's attitude, and publishes
// whether the helmet is down, the sled is in the air (and long enough for an award), a
// wheelie is held, or a back or front flip was just completed.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "racestate/RaceState.h"
#include "tricks/TrickCounters.h"

namespace platform {
class PhysicsWorld;
}  // namespace platform

namespace kelkka {

class WheelJointCarMovement;

class WheelieScore : public platform::Component, public TrickCounters {
public:
    platform::Handle<platform::Transform> groundCheckPoint;        // under the rear of the track
    platform::Handle<platform::Transform> groundCheckPointSukset;  // under the skis
    platform::Handle<platform::Transform> groundCheckPointKypara;  // at the helmet
    float groundCheckRadius = 0.0f;
    float groundCheckRadiusSukset = 0.0f;
    float groundCheckRadiusKypara = 0.0f;
    std::uint32_t groundLayer = 0;  // mask of the layers that count as ground
    bool isTouchingGround = false;
    bool isTouchingGroundSukset = false;
    platform::Handle<WheelJointCarMovement> carbody;  // kept for reference; no decision uses it
    float keulimisAste = 0.0f;
    float KokonaisAsteet = 0.0f;
    // Declared for the scene; no decision reads them.
    platform::Handle<platform::Rigidbody2D> playerBox;
    platform::Handle<platform::Rigidbody2D> affected;
    float Angle = 0.0f;
    float RightAngle = 0.0f;
    float edellinenKeulimisAste = 0.0f;
    float edellisenEdellinen = 0.0f;
    float sitaEdellinenKeulimisAste = 0.0f;
    static inline bool maassa = false;  // class-wide, never read or written

    static bool KyparaKolahti() { return RaceState::Current().isTouchingGroundKypara; }
    static void SetKyparaKolahti(bool v) { RaceState::Current().isTouchingGroundKypara = v; }
    static bool KelkkaIlmassa() { return RaceState::Current().vielaIlmassa; }
    static void SetKelkkaIlmassa(bool v) { RaceState::Current().vielaIlmassa = v; }
    static bool Lentaa() { return RaceState::Current().ilmaa; }
    static void SetLentaa(bool v) { RaceState::Current().ilmaa = v; }
    static bool Keulii() { return RaceState::Current().keulittaa; }
    static void SetKeulii(bool v) { RaceState::Current().keulittaa = v; }
    static bool Takavoltti() { return RaceState::Current().takaVolttaa; }
    static void SetTakavoltti(bool v) { RaceState::Current().takaVolttaa = v; }
    static bool Etuvoltti() { return RaceState::Current().etuVolttaa; }
    static void SetEtuvoltti(bool v) { RaceState::Current().etuVolttaa = v; }
    static int RadanPisteet() { return RaceState::Current().loppuPisteet; }
    static void SetRadanPisteet(int v) { RaceState::Current().loppuPisteet = v; }

    bool MaalissaVaiEi() const { return RaceState::Of(*this).onkoMaalissa; }

    void Reflect(platform::Reflector& r) override;
    void Start() override;
    void Update() override;

private:
    bool Probe(const platform::Transform* point, float radius) const;

    const platform::PhysicsWorld* world_ = nullptr;
};

}  // namespace kelkka
