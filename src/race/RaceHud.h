// The race's head-up display, as the race controller writes it: the coin, fuel, distance,
// clock and record read-outs, the fuel and progress gauges, and the coin sound. Every
// reference is scene data and may be missing; a missing one is skipped.
#pragma once

#include <string>

#include "platform/core/Handle.h"

namespace platform {
class Text;
class Slider;
class AudioSource;
class Reflector;
}  // namespace platform

namespace kelkka {

// A read-out of whole units, floored: 99.7 shows "99".
std::string WholeUnitsText(float value);

struct RaceHud {
    platform::Handle<platform::Text> DistanceTXT;
    platform::Handle<platform::Text> CoinTXT;
    platform::Handle<platform::Text> FuelTXT;
    platform::Handle<platform::Text> LastRecord;
    platform::Handle<platform::Text> TimerText;
    platform::Handle<platform::Slider> FuelSlider;
    platform::Handle<platform::Slider> DitanceSlider;
    platform::Handle<platform::AudioSource> coinSound;
    float DistanceTemp = 0.0f;  // the furthest x shown so far

    void ShowCoins(int coins);
    // The gauge follows the tank below 0; the label keeps the last level at or above 0.
    void ShowFuel(float fuel);
    // Distance and progress move only when the sled is further than ever before.
    void ShowFurthest(float x);
    void ShowTime(float elapsed);
    void ShowRecord(float best);
    void PlayCoinSound();

    void ReflectHud(platform::Reflector& r);
};

}  // namespace kelkka
