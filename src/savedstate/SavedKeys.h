// Every key the game keeps through SPrefs, so no component spells one by hand. Plain keys
// are constants; keys with numbers are built by their helpers: keys::Car(3) is "Car3",
// keys::BestTime(2, 5) is "BestTime25" (rank 2 of course 5). Catalogue() lists them all
// with their types, for tools that show a store.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace savedstate {

enum class KeyType { Int, Float, String };

// A key text followed by one decimal number: an item, sled or course.
struct NumberedKey {
    std::string_view prefix;
    std::string operator()(int number) const;
};

// A key text followed by a rank (1 ... 10) and then a course number.
struct RankedKey {
    std::string_view prefix;
    std::string operator()(int rank, int course) const;
};

namespace keys {

// Coins and choices.
inline constexpr std::string_view AllCoins = "AllCoins";
inline constexpr std::string_view SelectedCar = "SelectedCar";
inline constexpr std::string_view SelectedLevel = "SelectedLevel";
inline constexpr std::string_view SelectedGear = "SelectedGear";
inline constexpr std::string_view SelectedItem = "SelectedItem";
inline constexpr std::string_view CarID = "CarID";
inline constexpr std::string_view LevelID = "LevelID";
inline constexpr std::string_view GearID = "GearID";
inline constexpr std::string_view ItemID = "ItemID";

// Ownership: 3 = owned or unlocked.
inline constexpr NumberedKey Car{"Car"};
inline constexpr NumberedKey Level{"Level"};
inline constexpr NumberedKey Gear{"Gear"};
inline constexpr NumberedKey Item{"Item"};

// Garage upgrades per sled: the current level and the highest level ever bought.
inline constexpr NumberedKey Engine{"Engine"};
inline constexpr NumberedKey Speed{"Speed"};
inline constexpr NumberedKey SuspensionBackFront{"SuspensionBackFront"};
inline constexpr NumberedKey SuspensionBackBack{"SuspensionBackBack"};
inline constexpr NumberedKey FrontSuspension{"FrontSuspension"};
inline constexpr NumberedKey TrackFriction{"TrackFriction"};
inline constexpr NumberedKey EngineHigh{"EngineHigh"};
inline constexpr NumberedKey SpeedHigh{"SpeedHigh"};
inline constexpr NumberedKey SuspensionBackFrontHigh{"SuspensionBackFrontHigh"};
inline constexpr NumberedKey SuspensionBackBackHigh{"SuspensionBackBackHigh"};
inline constexpr NumberedKey FrontSuspensionHigh{"FrontSuspensionHigh"};
inline constexpr NumberedKey TrackFrictionHigh{"TrackFrictionHigh"};
inline constexpr NumberedKey Fuel{"Fuel"};
inline constexpr std::string_view Assistance = "Assistance";

// Best times per course.
inline constexpr RankedKey BestTime{"BestTime"};
inline constexpr RankedKey BestNimi{"BestNimi"};
inline constexpr std::string_view TempNimi = "TempNimi";
// The best medal won on each course: 0 none, 1 bronze, 2 silver, 3 gold (race/Medals.h).
inline constexpr NumberedKey Medal{"Medal"};

// Riding crew.
inline constexpr std::string_view Tiimi = "Tiimi";
inline constexpr std::string_view PorukkaLuotu = "PorukkaLuotu";
// Score posts waiting to be sent again (online/PostOutbox.h).
inline constexpr std::string_view PostOutbox = "PostOutbox";

// Settings and bookkeeping.
inline constexpr std::string_view FirstRun = "FirstRun";
inline constexpr std::string_view Resolution = "Resolution";
inline constexpr std::string_view Quality = "Quality";
inline constexpr std::string_view EngineVolume = "EngineVolume";
inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view ShowDistance = "ShowDistance";
inline constexpr std::string_view CoinAudio = "CoinAudio";
// 3: earlier runs ride along as ghosts (the default, also with no key); 0: they do not.
inline constexpr std::string_view Ghosts = "Ghosts";
inline constexpr std::string_view Loaded = "Loaded";
inline constexpr std::string_view MontakoKertaaKuollu = "MontakoKertaaKuollu";
// 3 once a player has ridden with the controls shown; the race then stops showing them.
inline constexpr std::string_view ControlsShown = "ControlsShown";
// The player's own keys, as SDL key names (platform/input/KeyBindings.h); none: the shipped.
inline constexpr std::string_view KeyAccelerator = "KeyAccelerator";
inline constexpr std::string_view KeyBrake = "KeyBrake";
inline constexpr std::string_view KeyLeft = "KeyLeft";
inline constexpr std::string_view KeyRight = "KeyRight";
inline constexpr std::string_view KeyPause = "KeyPause";
// Where the player put each touch control: "x y size", the centre as shares of the screen's
// width and height, the size in canvas units (race/TouchLayout.h); none: the race template's.
inline constexpr std::string_view TouchThrottle = "TouchThrottle";
inline constexpr std::string_view TouchBrake = "TouchBrake";
inline constexpr std::string_view TouchTiltLeft = "TouchTiltLeft";
inline constexpr std::string_view TouchTiltRight = "TouchTiltRight";

}  // namespace keys

// How a catalogued key is formed from its name.
enum class KeyForm {
    Plain,     // the name itself
    Numbered,  // name + item, sled or course number
    Ranked,    // name + rank + course
};

struct CatalogueEntry {
    std::string_view name;
    KeyType type;
    KeyForm form;
};

// Every key above, with its type.
std::span<const CatalogueEntry> Catalogue();

std::string_view KeyTypeName(KeyType type);  // "int", "float", "string"

}  // namespace savedstate
