/*
 * Tracks what a run has earned against what it has already paid into the wallet.
 */
#include "race/RunPurse.h"

#include "platform/core/Reflect.h"
#include "savedstate/Wallet.h"

namespace kelkka {

void RunPurse::OpenPurse() {
    Coins = savedstate::Wallet::Balance();
    LevelCoins = 0;
    bankedCoins_ = 0;
}

void RunPurse::BankCoins() {
    // With 300 collected and 200 banked, 100 is credited; an immediate repeat credits 0.
    Coins = savedstate::Wallet::Credit(LevelCoins - bankedCoins_);
    bankedCoins_ = LevelCoins;
}

void RunPurse::ReflectPurse(platform::Reflector& r) {
    r.Field("LevelCoins", LevelCoins);
    r.Field("Coins", Coins);
}

}  // namespace kelkka
