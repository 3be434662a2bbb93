// Turns the garage's upgrade levels into the sled's settings when a race scene is made:
// a table per upgrade, one value per level, written into the drive and the suspension
// before they start.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace kelkka {

class WheelJointCarMovement;
class Jousitus;
class EtuJousitus;
class TelanPito;

// The table's entry for a stored level. A level past the table's end (a table shorter than
// the garage's levels) takes the last entry; a negative one the first.
float UpgradeValue(const std::vector<float>& table, int level, float fallback);
std::string UpgradeValue(const std::vector<std::string>& table, int level,
                         const std::string& fallback);

class UpgradeLoader : public platform::Component {
public:
    int carID = 0;
    std::vector<float> engineUpgrade;                // drive maxFwdSpeed per "Engine" level
    std::vector<float> speedUpgrade;                 // drive accelerationRate per "Speed" level
    std::vector<float> SuspensionUpgradeBackFront;   // rear front springs' damping ratio
    std::vector<float> BackSuspensionFrequency;      // rear front springs' frequency
    std::vector<float> SuspensionUpgradeBackBack;    // rear back springs' damping ratio
    std::vector<float> BackBackSuspensionFrequency;  // rear back springs' frequency
    std::vector<float> FrontSuspensionUpgrade;       // front springs' damping ratio
    std::vector<float> frontSuspensionFrequency;     // front springs' frequency
    std::vector<std::string> trackFrictionUpgrade;   // track roller material per level

    platform::Handle<WheelJointCarMovement> carController;
    platform::Handle<Jousitus> jousitus;
    platform::Handle<EtuJousitus> etuJousitus;
    platform::Handle<TelanPito> telanPitoJaKitka;

    void Awake() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
