/*
 * Ties each sled component class to the string that scene files use for it, in the shared
 * component registry. The string and the class name are separate: a class can be renamed by
 * changing only the template argument, while a changed string no longer matches scenes that hold
 * the old one. Call this before loading scenes that use these names.
 */
#include "sled/SledRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "sled/drive/GroundCheck.h"
#include "sled/drive/GroundCheckPera.h"
#include "sled/drive/GroundCheckSukset.h"
#include "sled/drive/WheelJointCarMovement.h"
#include "sled/drive/WheelJoint_hyvat_saadot.h"
#include "sled/effects/Etuvalo.h"
#include "sled/effects/Jarruvalo.h"
#include "sled/effects/SnowBlow.h"
#include "sled/effects/SnowBlow1.h"
#include "sled/effects/SnowBlow2.h"
#include "sled/rider/IrroitaOte.h"
#include "sled/rider/JointBreak.h"
#include "sled/sound/EngineSound.h"
#include "sled/suspension/CenterOfMass.h"
#include "sled/suspension/EtuJousitus.h"
#include "sled/suspension/Jousitus.h"
#include "sled/suspension/TelaAnimation.h"
#include "sled/suspension/TelanPito.h"

namespace kelkka {

void RegisterSledComponents() {
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Instance();
    registry.Add<WheelJointCarMovement>("WheelJointCarMovement");
    registry.Add<WheelJoint_hyvat_saadot>("WheelJoint_hyvat_saadot");
    registry.Add<Jousitus>("Jousitus");
    registry.Add<EtuJousitus>("EtuJousitus");
    registry.Add<CenterOfMass>("CenterOfMass");
    // The three ground sensors are registered one by one; their base GroundSensor is not, since
    // its constructor is protected and needs to be told which flag to drive.
    registry.Add<GroundCheck>("GroundCheck");
    registry.Add<GroundCheckPera>("GroundCheckPera");
    registry.Add<GroundCheckSukset>("GroundCheckSukset");
    registry.Add<JointBreak>("JointBreak");
    registry.Add<IrroitaOte>("IrroitaOte");
    registry.Add<EngineSound>("EngineSound");
    registry.Add<TelanPito>("TelanPito");
    registry.Add<TelaAnimation>("TelaAnimation");
    registry.Add<Etuvalo>("Etuvalo");
    registry.Add<Jarruvalo>("Jarruvalo");
    registry.Add<SnowBlow>("SnowBlow");
    registry.Add<SnowBlow1>("SnowBlow1");
    registry.Add<SnowBlow2>("SnowBlow2");
}

}  // namespace kelkka
