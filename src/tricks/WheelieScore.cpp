/*
 * Connects the scene to the counting inherited from TrickCounters. Start caches the physics world
 * that Probe queries, so it has to run before the first Update. Each Update probes three points,
 * adds the local z angle and the shared speed, runs Step, and copies the flags back to the shared
 * race state, which holds them until the next frame.
 */
#include "tricks/WheelieScore.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsWorld.h"
#include "sled/drive/WheelJointCarMovement.h"

namespace kelkka {

void WheelieScore::Reflect(platform::Reflector& r) {
    r.Field("groundCheckPoint", groundCheckPoint);
    r.Field("groundCheckPointSukset", groundCheckPointSukset);
    r.Field("groundCheckPointKypara", groundCheckPointKypara);
    r.Field("groundCheckRadius", groundCheckRadius);
    r.Field("groundCheckRadiusSukset", groundCheckRadiusSukset);
    r.Field("groundCheckRadiusKypara", groundCheckRadiusKypara);
    int mask = static_cast<int>(groundLayer);
    r.Field("groundLayer", mask);
    // The mask is reflected through an int copy, so it has to be written back for a changed value
    // to take effect.
    groundLayer = static_cast<std::uint32_t>(mask);
    r.Field("isTouchingGround", isTouchingGround);
    r.Field("isTouchingGroundSukset", isTouchingGroundSukset);
    r.Field("carbody", carbody);
    r.Field("Pisteet", Pisteet);
    r.Field("IlmaPisteet", IlmaPisteet);
    r.Field("over90", over90);
    r.Field("over180", over180);
    r.Field("over270", over270);
    r.Field("ali90", ali90);
    r.Field("ali180", ali180);
    r.Field("ali270", ali270);
    r.Field("keulimisAste", keulimisAste);
    r.Field("BackFlip", BackFlip);
    r.Field("FrontFlip", FrontFlip);
    r.Field("KokonaisAsteet", KokonaisAsteet);
    r.Field("playerBox", playerBox);
    r.Field("affected", affected);
    r.Field("Angle", Angle);
    r.Field("RightAngle", RightAngle);
    r.Field("edellinenKeulimisAste", edellinenKeulimisAste);
    r.Field("edellisenEdellinen", edellisenEdellinen);
    r.Field("sitaEdellinenKeulimisAste", sitaEdellinenKeulimisAste);
}

void WheelieScore::Start() {
    // Overwrites the reflected carbody with the one found among the parents.
    carbody = object().GetComponentInParent<WheelJointCarMovement>();
    KokonaisAsteet = 0.0f;
    world_ = &platform::PhysicsWorld::Of(engine());
}

bool WheelieScore::Probe(const platform::Transform* point, float radius) const {
    const glm::vec3 at = point->position();
    // The overlap test is flat, so the point's z plays no part.
    return world_->OverlapCircle({at.x, at.y}, radius, groundLayer) != nullptr;
}

void WheelieScore::Update() {
    isTouchingGround = Probe(groundCheckPoint, groundCheckRadius);
    isTouchingGroundSukset = Probe(groundCheckPointSukset, groundCheckRadiusSukset);
    RaceFacts& shared = RaceState::Of(*this);
    // Unlike the other two contacts, the helmet's goes straight into the shared state, where the
    // static accessors read it.
    shared.isTouchingGroundKypara = Probe(groundCheckPointKypara, groundCheckRadiusKypara);

    TrickProbes probes;
    probes.rear = isTouchingGround;
    probes.skis = isTouchingGroundSukset;
    probes.helmet = shared.isTouchingGroundKypara;
    probes.angle = transform().localEulerAngles().z;
    probes.velocity = shared.Vauhti;
    keulimisAste = probes.angle;

    // Filled by position, so the order has to match the fields of TrickFlags; all five are bool
    // and a swap would still compile. Starting from defaults instead would drop an award flag
    // while its counter is still climbing.
    TrickFlags flags{shared.vielaIlmassa, shared.ilmaa, shared.keulittaa, shared.takaVolttaa,
                     shared.etuVolttaa};
    Step(probes, flags);
    shared.vielaIlmassa = flags.vielaIlmassa;
    shared.ilmaa = flags.ilmaa;
    shared.keulittaa = flags.keulittaa;
    shared.takaVolttaa = flags.takaVolttaa;
    shared.etuVolttaa = flags.etuVolttaa;
}

}  // namespace kelkka
