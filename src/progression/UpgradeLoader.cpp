/*
 * Carries the saved upgrade levels into the race: on creation it finds the sled's components and
 * overwrites their settings with entries from its own tables. The levels are read for carID, which
 * must be the number the garage saved them under. Each table is indexed by level, with entry 0 for
 * level 0, and the component's present value serves as the fallback for an empty table.
 */
#include "progression/UpgradeLoader.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "sled/drive/WheelJointCarMovement.h"
#include "sled/suspension/EtuJousitus.h"
#include "sled/suspension/Jousitus.h"
#include "sled/suspension/TelanPito.h"

namespace kelkka {

namespace {
// A level outside the table takes the nearest end: with four entries, level 7 reads entry 3 and
// level -1 reads entry 0.
template <class T>
T Entry(const std::vector<T>& table, int level, const T& fallback) {
    // Must precede the clamp, whose upper bound would be -1 for an empty table, below its lower
    // one.
    if (table.empty()) return fallback;
    return table[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
}
}  // namespace

float UpgradeValue(const std::vector<float>& table, int level, float fallback) {
    return Entry(table, level, fallback);
}

std::string UpgradeValue(const std::vector<std::string>& table, int level,
                         const std::string& fallback) {
    return Entry(table, level, fallback);
}

void UpgradeLoader::Reflect(platform::Reflector& r) {
    r.Field("carID", carID);
    r.Field("engineUpgrade", engineUpgrade);
    r.Field("speedUpgrade", speedUpgrade);
    r.Field("SuspensionUpgradeBackFront", SuspensionUpgradeBackFront);
    r.Field("BackSuspensionFrequency", BackSuspensionFrequency);
    r.Field("SuspensionUpgradeBackBack", SuspensionUpgradeBackBack);
    r.Field("BackBackSuspensionFrequency", BackBackSuspensionFrequency);
    r.Field("FrontSuspensionUpgrade", FrontSuspensionUpgrade);
    r.Field("frontSuspensionFrequency", frontSuspensionFrequency);
    r.Field("trackFrictionUpgrade", trackFrictionUpgrade);
}

// On creation, before the components it writes start and apply their settings.
void UpgradeLoader::Awake() {
    using savedstate::SPrefs;
    namespace keys = savedstate::keys;
    // Time scale belongs to the engine, not to the scene, so a value left from before is put back
    // to normal speed here.
    engine().time().SetTimeScale(1.0f);
    carController = FindObjectOfType<WheelJointCarMovement>();
    jousitus = FindObjectOfType<Jousitus>();
    etuJousitus = FindObjectOfType<EtuJousitus>();
    telanPitoJaKitka = FindObjectOfType<TelanPito>();

    const int engineLevel = SPrefs::GetInt(keys::Engine(carID));
    const int speedLevel = SPrefs::GetInt(keys::Speed(carID));
    const int backFront = SPrefs::GetInt(keys::SuspensionBackFront(carID));
    const int backBack = SPrefs::GetInt(keys::SuspensionBackBack(carID));
    const int front = SPrefs::GetInt(keys::FrontSuspension(carID));
    const int grip = SPrefs::GetInt(keys::TrackFriction(carID));
    // A missing component keeps its template's settings.
    if (carController) {
        // The current value is passed as the fallback, so an empty table assigns the setting to
        // itself.
        carController->maxFwdSpeed = UpgradeValue(engineUpgrade, engineLevel, carController->maxFwdSpeed);
        carController->accelerationRate =
            UpgradeValue(speedUpgrade, speedLevel, carController->accelerationRate);
    } else {
        platform::LogWarning("UpgradeLoader: no drive controller in the scene");
    }
    // Stiffness and frequency of one spring share a level: backFront picks from two tables and
    // backBack from two others. Keep each pair equally long, or the shorter one stays at its last
    // entry while the other goes on.
    if (jousitus) {
        jousitus->EtujousenJaykkyys =
            UpgradeValue(SuspensionUpgradeBackFront, backFront, jousitus->EtujousenJaykkyys);
        jousitus->TakajousenJaykkyys =
            UpgradeValue(SuspensionUpgradeBackBack, backBack, jousitus->TakajousenJaykkyys);
        jousitus->EtuJousenTaajuus =
            UpgradeValue(BackSuspensionFrequency, backFront, jousitus->EtuJousenTaajuus);
        jousitus->TakaJousenTaajuus =
            UpgradeValue(BackBackSuspensionFrequency, backBack, jousitus->TakaJousenTaajuus);
    }
    if (telanPitoJaKitka) {
        // This table holds names instead of numbers, picked by the same clamped lookup.
        telanPitoJaKitka->MateriaalinNimi =
            UpgradeValue(trackFrictionUpgrade, grip, telanPitoJaKitka->MateriaalinNimi);
    }
    // Both settings here follow the one front level.
    if (etuJousitus) {
        etuJousitus->Etujousen1_Jaykkyys =
            UpgradeValue(FrontSuspensionUpgrade, front, etuJousitus->Etujousen1_Jaykkyys);
        etuJousitus->JousenTaajuus =
            UpgradeValue(frontSuspensionFrequency, front, etuJousitus->JousenTaajuus);
    }
}

}  // namespace kelkka
