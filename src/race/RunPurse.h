// The run's coin purse: the coins a run collects, and their banking into the player's
// wallet when the run ends at the finish or in a crash.
#pragma once

namespace platform {
class Reflector;
}

namespace kelkka {

class RunPurse {
public:
    int LevelCoins = 0;  // collected in this run
    int Coins = 0;       // the player's balance, as the wallet last gave it

    // An empty purse for a new run, beside the wallet's balance.
    void OpenPurse();
    // Banks the coins collected since the last banking: a finish reached in a crash's slow
    // motion banks again, and no coin of the run counts twice. The finish and the crash bank
    // once more as their menu shows, so the coins the sled picked up in the slow motion, and
    // a credit still on its way at the ending, reach the wallet as the counter showed them.
    void BankCoins();

    void ReflectPurse(platform::Reflector& r);

private:
    int bankedCoins_ = 0;  // of LevelCoins, already in the wallet
};

}  // namespace kelkka
