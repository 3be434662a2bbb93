#include "menus/FirstRunDefaults.h"

#include "online/protocol/Requests.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

namespace {
constexpr int kCoinGift = 30000;
constexpr int kOwned = 3;
constexpr int kOn = 3;
constexpr int kResolution1080 = 2;
constexpr int kFirstOutfit = 2;
}  // namespace

bool WriteFirstRunDefaults(int upgradeLevel) {
    using savedstate::SPrefs;
    namespace keys = savedstate::keys;
    if (SPrefs::GetString(keys::FirstRun) == "True") return false;
    // "FirstRun" goes first: a crash half-way leaves a player with a partial set rather
    // than a second coin gift on every start.
    SPrefs::SetString(keys::FirstRun, "True");
    SPrefs::SetInt(keys::AllCoins, SPrefs::GetInt(keys::AllCoins) + kCoinGift);
    SPrefs::SetInt(keys::Resolution, kResolution1080);
    SPrefs::SetFloat(keys::EngineVolume, 0.74f);
    SPrefs::SetFloat(keys::MusicVolume, 1.0f);
    SPrefs::SetInt(keys::ShowDistance, kOn);
    SPrefs::SetInt(keys::CoinAudio, kOn);
    SPrefs::SetInt(keys::Car(0), kOwned);
    SPrefs::SetInt(keys::Level(0), kOwned);
    SPrefs::SetInt(keys::Gear(kFirstOutfit), kOwned);
    SPrefs::SetInt(keys::GearID, kFirstOutfit);
    SPrefs::SetInt(keys::SelectedGear, kFirstOutfit);
    SPrefs::SetInt(keys::PorukkaLuotu, 0);
    SPrefs::SetInt(keys::TrackFrictionHigh(0), upgradeLevel);
    SPrefs::SetInt(keys::TrackFriction(0), upgradeLevel);
    SPrefs::SetInt(keys::SpeedHigh(0), upgradeLevel);
    SPrefs::SetInt(keys::Speed(0), upgradeLevel);
    SPrefs::SetInt(keys::EngineHigh(0), upgradeLevel);
    SPrefs::SetInt(keys::Engine(0), upgradeLevel);
    return true;
}

void EnsureCrew() {
    using savedstate::SPrefs;
    if (SPrefs::GetString(savedstate::keys::Tiimi).empty()) {
        SPrefs::SetString(savedstate::keys::Tiimi, online::protocol::DEFAULT_CREW);
    }
}

}  // namespace kelkka
