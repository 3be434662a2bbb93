#include "sled/SledRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "sled/CenterOfMass.h"
#include "sled/Cntrl.h"
#include "sled/ConveyerBelt.h"
#include "sled/EngineSound.h"
#include "sled/EngineSoundBackup.h"
#include "sled/EtuJousitus.h"
#include "sled/Etuvalo.h"
#include "sled/GroundCheck.h"
#include "sled/GroundCheckPera.h"
#include "sled/GroundCheckSukset.h"
#include "sled/IrroitaOte.h"
#include "sled/JointBreak.h"
#include "sled/Jarruvalo.h"
#include "sled/Jousitus.h"
#include "sled/MotorAcceleration.h"
#include "sled/Rpm.h"
#include "sled/SinusoidalMotor.h"
#include "sled/SnowBlow.h"
#include "sled/SnowBlow1.h"
#include "sled/SnowBlow2.h"
#include "sled/Tela.h"
#include "sled/TelaAnimation.h"
#include "sled/TelanPito.h"
#include "sled/WheelJointCarMovement.h"
#include "sled/WheelJoint_hyvat_saadot.h"

namespace kelkka {

void RegisterSledComponents() {
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Instance();
    registry.Add<WheelJointCarMovement>("WheelJointCarMovement");
    registry.Add<WheelJoint_hyvat_saadot>("WheelJoint_hyvat_saadot");
    registry.Add<Jousitus>("Jousitus");
    registry.Add<EtuJousitus>("EtuJousitus");
    registry.Add<CenterOfMass>("CenterOfMass");
    registry.Add<GroundCheck>("GroundCheck");
    registry.Add<GroundCheckPera>("GroundCheckPera");
    registry.Add<GroundCheckSukset>("GroundCheckSukset");
    registry.Add<JointBreak>("JointBreak");
    registry.Add<IrroitaOte>("IrroitaOte");
    registry.Add<EngineSound>("EngineSound");
    registry.Add<Rpm>("Rpm");
    registry.Add<EngineSoundBackup>("EngineSoundBackup");
    registry.Add<TelanPito>("TelanPito");
    registry.Add<TelaAnimation>("TelaAnimation");
    registry.Add<Tela>("Tela");
    registry.Add<ConveyerBelt>("ConveyerBelt");
    registry.Add<Etuvalo>("Etuvalo");
    registry.Add<Jarruvalo>("Jarruvalo");
    registry.Add<SnowBlow>("SnowBlow");
    registry.Add<SnowBlow1>("SnowBlow1");
    registry.Add<SnowBlow2>("SnowBlow2");
    registry.Add<Cntrl>("Cntrl");
    registry.Add<MotorAcceleration>("MotorAcceleration");
    registry.Add<SinusoidalMotor>("SinusoidalMotor");
}

}  // namespace kelkka
