#include "props/ProjectileCollisionTrigger2D.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace kelkka {

void ProjectileCollisionTrigger2D::Reflect(platform::Reflector& r) {
    int mask = static_cast<int>(hitLayers);
    r.Field("hitLayers", mask);
    hitLayers = static_cast<std::uint32_t>(mask);
    r.Field("MessageName", MessageName);
    r.Field("triggerTarget", triggerTarget);
    r.Field("momentumTransferFraction", momentumTransferFraction);
    r.Field("minimumExtent", minimumExtent);
    r.Field("sqrMinimumExtent", sqrMinimumExtent);
    r.Field("previousPosition", previousPosition);
    r.Field("myRigidbody", myRigidbody);
    r.Field("myCollider", myCollider);
}

void ProjectileCollisionTrigger2D::Awake() {
    myRigidbody = GetComponent<platform::Rigidbody2D>();
    myCollider = GetComponent<platform::Collider2D>();
    if (!myRigidbody || !myCollider) {
        platform::LogError(object().Path() +
                           ": ProjectileCollisionTrigger2D needs a 2D collider and a 2D rigid "
                           "body on its object; it is switched off");
        SetEnabled(false);
        return;
    }
    world_ = &platform::PhysicsWorld::Of(engine());
}

// The collider is in the world only once its object is enabled, after every Awake.
void ProjectileCollisionTrigger2D::Start() {
    previousPosition = myRigidbody->position();
    minimumExtent = MinimumExtent(myCollider->bounds().extents());
    sqrMinimumExtent = minimumExtent * minimumExtent;
}

void ProjectileCollisionTrigger2D::FixedUpdate() {
    const glm::vec3 here = transform().position();
    const glm::vec2 move = glm::vec2(here) - previousPosition;
    if (PathNeedsTest(move, sqrMinimumExtent)) {
        // The receivers see the body where it met them; the local position is put back
        // exactly, so the body does not take the round trip for a move by code.
        const glm::vec3 local = transform().localPosition();
        world_->RaycastAll(previousPosition, move, glm::length(move), hitLayers, hits_, myCollider);
        for (const platform::RaycastHit2D& hit : hits_) {
            // The hit body takes its share and no more; the rest stays with this body.
            if (hit.rigidbody && momentumTransferFraction != 0.0f) {
                const glm::vec2 impulse = TransferredImpulse(
                    myRigidbody->velocity(), myRigidbody->mass(), momentumTransferFraction);
                hit.rigidbody->AddForceAtPosition(impulse, hit.point,
                                                  platform::ForceMode2D::Impulse);
            }
            transform().SetPosition({hit.point, 0.0f});
            if (MessagesOther(triggerTarget, hit.collider->isTrigger())) {
                hit.collider->object().SendMessage(MessageName, *myCollider);
            }
            if (MessagesSelf(triggerTarget)) object().SendMessage(MessageName, *hit.collider);
        }
        transform().SetLocalPosition(local);
    }
    previousPosition = here;
}

}  // namespace kelkka
