/*
 * Builds the text of numbered and ranked keys and holds the catalogue, a table made at compile
 * time. Small helpers turn the key constants into table entries, so the catalogue and the game's
 * own calls take their spelling from the same place.
 */
#include "savedstate/SavedKeys.h"

#include <array>

namespace savedstate {
namespace {

constexpr CatalogueEntry Plain(std::string_view name, KeyType type) {
    return {name, type, KeyForm::Plain};
}
constexpr CatalogueEntry Numbered(NumberedKey key) {
    return {key.prefix, KeyType::Int, KeyForm::Numbered};
}
// The type is an argument because ranked keys differ in it: BestTime holds floats and BestNimi
// strings.
constexpr CatalogueEntry Ranked(RankedKey key, KeyType type) {
    return {key.prefix, type, KeyForm::Ranked};
}

using enum KeyType;
// The size is deduced, so a new key needs only its own line; one left out is missing from
// Catalogue() without a compile error. The type must match the SPrefs calls used for the key,
// because each type has its own salt: a String key looked up as an Int finds nothing.
constexpr std::array CATALOGUE{
    Plain(keys::AllCoins, Int),
    Plain(keys::SelectedCar, Int),
    Plain(keys::SelectedLevel, Int),
    Plain(keys::SelectedGear, Int),
    Plain(keys::SelectedItem, Int),
    Plain(keys::CarID, Int),
    Plain(keys::LevelID, Int),
    Plain(keys::GearID, Int),
    Plain(keys::ItemID, Int),
    Numbered(keys::Car),
    Numbered(keys::Level),
    Numbered(keys::Gear),
    Numbered(keys::Item),
    Numbered(keys::Engine),
    Numbered(keys::Speed),
    Numbered(keys::SuspensionBackFront),
    Numbered(keys::SuspensionBackBack),
    Numbered(keys::FrontSuspension),
    Numbered(keys::TrackFriction),
    Numbered(keys::EngineHigh),
    Numbered(keys::SpeedHigh),
    Numbered(keys::SuspensionBackFrontHigh),
    Numbered(keys::SuspensionBackBackHigh),
    Numbered(keys::FrontSuspensionHigh),
    Numbered(keys::TrackFrictionHigh),
    Numbered(keys::Fuel),
    Plain(keys::Assistance, Int),
    Ranked(keys::BestTime, Float),
    Ranked(keys::BestNimi, String),
    Plain(keys::TempNimi, String),
    Numbered(keys::Medal),
    Plain(keys::Tiimi, String),
    Plain(keys::PorukkaLuotu, Int),
    Plain(keys::PostOutbox, String),
    Plain(keys::FirstRun, String),
    Plain(keys::Resolution, Int),
    Plain(keys::Quality, Int),
    Plain(keys::EngineVolume, Float),
    Plain(keys::MusicVolume, Float),
    Plain(keys::ShowDistance, Int),
    Plain(keys::CoinAudio, Int),
    Plain(keys::Ghosts, Int),
    Plain(keys::Loaded, Int),
    Plain(keys::MontakoKertaaKuollu, Int),
    Plain(keys::ControlsShown, Int),
    Plain(keys::KeyAccelerator, String),
    Plain(keys::KeyBrake, String),
    Plain(keys::KeyLeft, String),
    Plain(keys::KeyRight, String),
    Plain(keys::KeyPause, String),
    Plain(keys::TouchThrottle, String),
    Plain(keys::TouchBrake, String),
    Plain(keys::TouchTiltLeft, String),
    Plain(keys::TouchTiltRight, String),
};

}  // namespace

std::string NumberedKey::operator()(int number) const {
    return std::string(prefix) + std::to_string(number);
}

std::string RankedKey::operator()(int rank, int course) const {
    // No separator is needed while ranks stay within 1 to 10 and courses are not negative: a
    // course above 0 never starts with a 0, so "1012" can only be rank 10 of course 12. Rank 11
    // would break this, as (11, 1) and (1, 11) both give "111".
    return std::string(prefix) + std::to_string(rank) + std::to_string(course);
}

// The table lives as long as the program, so callers may keep the span.
std::span<const CatalogueEntry> Catalogue() { return CATALOGUE; }

std::string_view KeyTypeName(KeyType type) {
    switch (type) {
        case KeyType::Int:
            return "int";
        case KeyType::Float:
            return "float";
        case KeyType::String:
            return "string";
    }
    // Reached only by a value outside the three enumerators, such as one cast from a number.
    return "int";
}

}  // namespace savedstate
