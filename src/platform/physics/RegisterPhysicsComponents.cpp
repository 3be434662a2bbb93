/*
 * Fills the one shared component registry with the rigid body, the colliders and the joints,
 * pairing each class with the string that scene files use for it. The strings are therefore part
 * of the scene format: renaming one here leaves scenes that use the old name without a match.
 */
#include "platform/physics/RegisterPhysicsComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace platform {

void RegisterPhysicsComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<Rigidbody2D>("Rigidbody2D");
    r.Add<BoxCollider2D>("BoxCollider2D");
    r.Add<CircleCollider2D>("CircleCollider2D");
    r.Add<PolygonCollider2D>("PolygonCollider2D");
    r.Add<EdgeCollider2D>("EdgeCollider2D");
    r.Add<WheelJoint2D>("WheelJoint2D");
    r.Add<SpringJoint2D>("SpringJoint2D");
    r.Add<HingeJoint2D>("HingeJoint2D");
    r.Add<FixedJoint2D>("FixedJoint2D");
    r.Add<SliderJoint2D>("SliderJoint2D");
}

}  // namespace platform
