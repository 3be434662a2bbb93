/*
 * Pushes race figures into label texts and slider positions at the moments the caller picks.
 * DistanceTemp is the only figure remembered between calls: ShowFurthest both tests against it and
 * raises it.
 */
#include "race/RaceHud.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "race/BestTimes.h"
#include "race/RaceTime.h"

namespace kelkka {
namespace {

void SetText(platform::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

std::string WholeUnitsText(float value) {
    // Flooring goes down for negatives too: -0.5 gives "-1", where a bare cast would give "0".
    return std::to_string(static_cast<long long>(std::floor(value)));
}

void RaceHud::ShowCoins(int coins) { SetText(CoinTXT, std::to_string(coins)); }

void RaceHud::ShowFuel(float fuel) {
    if (FuelSlider) FuelSlider->SetValue(fuel);
    // A tank at -0.4 would floor to "-1", so the label is not written below 0.
    if (fuel >= 0.0f) SetText(FuelTXT, WholeUnitsText(fuel));
}

void RaceHud::ShowFurthest(float x) {
    // An equal x passes, so x = 0 on a fresh HUD still writes "0". DistanceTemp rises even when
    // the label and the slider are missing.
    if (x < DistanceTemp) return;
    SetText(DistanceTXT, WholeUnitsText(x));
    DistanceTemp = x;
    if (DitanceSlider) DitanceSlider->SetValue(x);
}

void RaceHud::ShowTime(float elapsed) { SetText(TimerText, MuunnaAika(elapsed)); }

void RaceHud::ShowRecord(float best) { SetText(LastRecord, RowTimeText(best)); }

void RaceHud::PlayCoinSound() {
    if (coinSound) coinSound->Play();
}

void RaceHud::ReflectHud(platform::Reflector& r) {
    r.Field("DistanceTXT", DistanceTXT);
    r.Field("CoinTXT", CoinTXT);
    r.Field("FuelTXT", FuelTXT);
    r.Field("LastRecord", LastRecord);
    r.Field("TimerText", TimerText);
    r.Field("FuelSlider", FuelSlider);
    r.Field("DitanceSlider", DitanceSlider);
    r.Field("coinSound", coinSound);
    r.Field("DistanceTemp", DistanceTemp);
}

}  // namespace kelkka
