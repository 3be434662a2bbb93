// The key catalogue: the key texts the helpers build and the catalogue's coverage.
#include <gtest/gtest.h>

#include <set>

#include "savedstate/SavedKeys.h"

namespace {

namespace keys = savedstate::keys;
using savedstate::KeyForm;
using savedstate::KeyType;

// These tests pin the text under which values are saved and the list of keys the game knows. A
// helper appends its numbers in decimal to the key's name, the first argument before the second,
// so BestTime(10, 3) gives "BestTime103" and Gear(-1) keeps its minus sign. The expected texts are
// spelled out rather than built, because a stored entry is found by its exact key: a changed
// prefix or an added separator would leave existing saves unread.
TEST(SavedKeys, NumbersFollowTheKeyTextWithNoSeparator) {
    EXPECT_EQ(keys::Car(3), "Car3");
    EXPECT_EQ(keys::Level(12), "Level12");
    EXPECT_EQ(keys::Gear(-1), "Gear-1");
    EXPECT_EQ(keys::EngineHigh(0), "EngineHigh0");
    EXPECT_EQ(keys::SuspensionBackFront(2), "SuspensionBackFront2");
    EXPECT_EQ(keys::BestTime(10, 3), "BestTime103");
    EXPECT_EQ(keys::BestTime(1, 3), "BestTime13");
    EXPECT_EQ(keys::BestTime(2, 5), "BestTime25");
    EXPECT_EQ(keys::BestNimi(1, 0), "BestNimi10");
}

// The list below is written out by hand, so adding, removing or retyping a key in the catalogue
// fails here until the list is changed to match.
TEST(SavedKeys, TheCatalogueHoldsEverySavedKeyWithItsType) {
    using enum KeyType;
    // Plain keys are used as they stand, Numbered ones take one number, as in Car(3), and Ranked
    // ones take two, as in BestTime(10, 3). For the last two the name here is just the part before
    // the digits.
    const std::set<std::tuple<std::string_view, KeyType, KeyForm>> expected{
        {"AllCoins", Int, KeyForm::Plain},
        {"SelectedCar", Int, KeyForm::Plain},
        {"SelectedLevel", Int, KeyForm::Plain},
        {"SelectedGear", Int, KeyForm::Plain},
        {"SelectedItem", Int, KeyForm::Plain},
        {"CarID", Int, KeyForm::Plain},
        {"LevelID", Int, KeyForm::Plain},
        {"GearID", Int, KeyForm::Plain},
        {"ItemID", Int, KeyForm::Plain},
        {"Car", Int, KeyForm::Numbered},
        {"Level", Int, KeyForm::Numbered},
        {"Gear", Int, KeyForm::Numbered},
        {"Item", Int, KeyForm::Numbered},
        {"Engine", Int, KeyForm::Numbered},
        {"Speed", Int, KeyForm::Numbered},
        {"SuspensionBackFront", Int, KeyForm::Numbered},
        {"SuspensionBackBack", Int, KeyForm::Numbered},
        {"FrontSuspension", Int, KeyForm::Numbered},
        {"TrackFriction", Int, KeyForm::Numbered},
        {"EngineHigh", Int, KeyForm::Numbered},
        {"SpeedHigh", Int, KeyForm::Numbered},
        {"SuspensionBackFrontHigh", Int, KeyForm::Numbered},
        {"SuspensionBackBackHigh", Int, KeyForm::Numbered},
        {"FrontSuspensionHigh", Int, KeyForm::Numbered},
        {"TrackFrictionHigh", Int, KeyForm::Numbered},
        {"Fuel", Int, KeyForm::Numbered},
        {"Assistance", Int, KeyForm::Plain},
        {"BestTime", Float, KeyForm::Ranked},
        {"BestNimi", String, KeyForm::Ranked},
        {"TempNimi", String, KeyForm::Plain},
        {"Medal", Int, KeyForm::Numbered},
        {"Tiimi", String, KeyForm::Plain},
        {"PorukkaLuotu", Int, KeyForm::Plain},
        {"PostOutbox", String, KeyForm::Plain},
        {"FirstRun", String, KeyForm::Plain},
        {"Resolution", Int, KeyForm::Plain},
        {"Quality", Int, KeyForm::Plain},
        {"EngineVolume", Float, KeyForm::Plain},
        {"MusicVolume", Float, KeyForm::Plain},
        {"ShowDistance", Int, KeyForm::Plain},
        {"CoinAudio", Int, KeyForm::Plain},
        {"Ghosts", Int, KeyForm::Plain},
        {"Loaded", Int, KeyForm::Plain},
        {"MontakoKertaaKuollu", Int, KeyForm::Plain},
        {"ControlsShown", Int, KeyForm::Plain},
        {"KeyAccelerator", String, KeyForm::Plain},
        {"KeyBrake", String, KeyForm::Plain},
        {"KeyLeft", String, KeyForm::Plain},
        {"KeyRight", String, KeyForm::Plain},
        {"KeyPause", String, KeyForm::Plain},
        {"TouchThrottle", String, KeyForm::Plain},
        {"TouchBrake", String, KeyForm::Plain},
        {"TouchTiltLeft", String, KeyForm::Plain},
        {"TouchTiltRight", String, KeyForm::Plain},
    };
    // Name, type and form together make up an element, so a key listed with the wrong type counts
    // as a different element and fails the comparison. A set also makes the catalogue's order
    // irrelevant.
    std::set<std::tuple<std::string_view, KeyType, KeyForm>> catalogued;
    for (const auto& entry : savedstate::Catalogue()) {
        // emplace reports false when the same triple is already present. Comparing the sets alone
        // would hide such a repeat, since a set drops duplicates.
        EXPECT_TRUE(catalogued.emplace(entry.name, entry.type, entry.form).second) << entry.name;
    }
    // Equality works both ways: a key missing from the catalogue fails, and so does one that this
    // list lacks.
    EXPECT_EQ(catalogued, expected);
}

}  // namespace
