#include "menus/FirstRunDefaults.h"

#include <string>
#include <string_view>
#include <vector>

#include "online/protocol/Requests.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "savedstate/Wallet.h"

namespace kelkka {

namespace {
constexpr int kCoinGift = 30000;
constexpr int kOwned = 3;
constexpr int kOn = 3;
constexpr int kResolution1080 = 2;
constexpr int kFirstOutfit = 2;

struct IntDefault {
    std::string key;
    int value;
};

struct FloatDefault {
    std::string_view key;
    float value;
};

std::vector<IntDefault> IntDefaults(int upgradeLevel) {
    namespace keys = savedstate::keys;
    return {
        {std::string(keys::Resolution), kResolution1080},
        {std::string(keys::ShowDistance), kOn},
        {std::string(keys::CoinAudio), kOn},
        {keys::Car(0), kOwned},
        {keys::Level(0), kOwned},
        {keys::Gear(kFirstOutfit), kOwned},
        {std::string(keys::GearID), kFirstOutfit},
        {std::string(keys::SelectedGear), kFirstOutfit},
        {std::string(keys::PorukkaLuotu), 0},
        {keys::TrackFrictionHigh(0), upgradeLevel},
        {keys::TrackFriction(0), upgradeLevel},
        {keys::SpeedHigh(0), upgradeLevel},
        {keys::Speed(0), upgradeLevel},
        {keys::EngineHigh(0), upgradeLevel},
        {keys::Engine(0), upgradeLevel},
    };
}

constexpr FloatDefault kFloatDefaults[] = {
    {savedstate::keys::EngineVolume, 0.74f},
    {savedstate::keys::MusicVolume, 1.0f},
};

}  // namespace

bool WriteFirstRunDefaults(int upgradeLevel) {
    using savedstate::SPrefs;
    namespace keys = savedstate::keys;
    // One transaction: a start killed half-way leaves all of them or none.
    savedstate::SPrefsTransaction transaction;
    const bool firstRun = SPrefs::GetString(keys::FirstRun) != "True";
    // A store marked done may still lack some: older games wrote them one by one, and a kill
    // between two writes left a player without coins or sled 0. Only absent keys are filled
    // in, so nothing the player changed since is touched.
    const auto missing = [firstRun](std::string_view key) { return firstRun || !SPrefs::HasKey(key); };
    if (missing(keys::AllCoins)) savedstate::Wallet::Credit(kCoinGift);
    for (const IntDefault& d : IntDefaults(upgradeLevel)) {
        if (missing(d.key)) SPrefs::SetInt(d.key, d.value);
    }
    for (const FloatDefault& d : kFloatDefaults) {
        if (missing(d.key)) SPrefs::SetFloat(d.key, d.value);
    }
    if (firstRun) SPrefs::SetString(keys::FirstRun, "True");
    transaction.Commit();
    return firstRun;
}

void EnsureCrew() {
    using savedstate::SPrefs;
    if (SPrefs::GetString(savedstate::keys::Tiimi).empty()) {
        SPrefs::SetString(savedstate::keys::Tiimi, online::protocol::DEFAULT_CREW);
    }
}

}  // namespace kelkka
