/*
 * Shows and changes the saved upgrade levels of the selected sled. Start loads the phrases and the
 * sled number, then fills the labels; the buttons afterwards go through Up or Down, which gather
 * one kind's keys, table and labels with RowOf and leave the decision to the step rules. Those
 * rules only compute a result, and the writing to the store, the sounds and the label refresh
 * happen here. StartGame ends the screen by loading the scene of the selected course.
 */
#include "progression/Upgrade.h"

#include "ads/plugin/AdPlugin.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/services/localization/Localization.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progression/UpgradeRules.h"
#include "race/SceneCourse.h"
#include "savedstate/SPrefs.h"
#include "savedstate/Wallet.h"

namespace kelkka {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

namespace {
// On is stored as 3, so code reading the assistance key must not test for 1.
constexpr int kOn = 3;
constexpr int kOff = 0;
// The banner the menus put up; the race has none.
constexpr const char* kMenuBanner = "defaultBanner";

// The table length as an int: a kind with five prices has five levels.
int Count(const std::vector<int>& prices) { return static_cast<int>(prices.size()); }

void SetText(platform::Text* label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

void Upgrade::Reflect(platform::Reflector& r) {
    r.Field("enginePrice", enginePrice);
    r.Field("speedPrice", speedPrice);
    r.Field("suspensionBackFrontPrice", suspensionBackFrontPrice);
    r.Field("suspensionBackBackPrice", suspensionBackBackPrice);
    r.Field("frontSuspensionPrice", frontSuspensionPrice);
    r.Field("trackFrictionPrice", trackFrictionPrice);
    r.Field("fuelPrice", fuelPrice);
    r.Field("CoinsTXT", CoinsTXT);
    r.Field("TorqueTXT", TorqueTXT);
    r.Field("SpeedTXT", SpeedTXT);
    r.Field("SuspensionBackFrontTXT", SuspensionBackFrontTXT);
    r.Field("SuspensionBackBackTXT", SuspensionBackBackTXT);
    r.Field("FrontSuspensionTXT", FrontSuspensionTXT);
    r.Field("TrackFrictionTXT", TrackFrictionTXT);
    r.Field("FuelTXT", FuelTXT);
    r.Field("priceTorqueTXT", priceTorqueTXT);
    r.Field("priceSpeedTXT", priceSpeedTXT);
    r.Field("priceSuspensionBackFrontTXT", priceSuspensionBackFrontTXT);
    r.Field("priceSuspensionBackBackTXT", priceSuspensionBackBackTXT);
    r.Field("priceFrontSuspensionTXT", priceFrontSuspensionTXT);
    r.Field("priceTrackFrictionTXT", priceTrackFrictionTXT);
    r.Field("priceFuelTXT", priceFuelTXT);
    r.Field("Shop", Shop);
    r.Field("shopPriceTXT", shopPriceTXT);
    r.Field("shopBalanceTXT", shopBalanceTXT);
    r.Field("Loading", Loading);
    r.Field("Buy", Buy);
    r.Field("Caution", Caution);
    r.Field("audioSource", audioSource);
    r.Field("ControllAsist", ControllAsist);
    r.Operation("EngineUpgrade", [this] { EngineUpgrade(); });
    r.Operation("SpeedUpgrade", [this] { SpeedUpgrade(); });
    r.Operation("SuspensionUpgradeBackFront", [this] { SuspensionUpgradeBackFront(); });
    r.Operation("SuspensionUpgradeBackBack", [this] { SuspensionUpgradeBackBack(); });
    r.Operation("FrontSuspensionUpgrade", [this] { FrontSuspensionUpgrade(); });
    r.Operation("TrackFrictionUpgrade", [this] { TrackFrictionUpgrade(); });
    r.Operation("EngineDowngrade", [this] { EngineDowngrade(); });
    r.Operation("SpeedDowngrade", [this] { SpeedDowngrade(); });
    r.Operation("SuspensionDowngradeBackFront", [this] { SuspensionDowngradeBackFront(); });
    r.Operation("SuspensionDowngradeBackBack", [this] { SuspensionDowngradeBackBack(); });
    r.Operation("FrontSuspensionDowngrade", [this] { FrontSuspensionDowngrade(); });
    r.Operation("TrackFrictionDowngrade", [this] { TrackFrictionDowngrade(); });
    r.Operation("PaivitaKolikot", [this] { PaivitaKolikot(); });
    r.Operation("SetControll", [this] { SetControll(); });
    r.Operation("StartGame", [this] { StartGame(); });
}

// The keys are returned unnumbered and get the sled's number where they are used, as in
// levelKey(id). The row refers to this component's price table instead of copying it, so it must
// not outlive the component.
Upgrade::Row Upgrade::RowOf(Kind kind) {
    switch (kind) {
        case Kind::Engine:
            return {keys::Engine, keys::EngineHigh, enginePrice, TorqueTXT, priceTorqueTXT};
        case Kind::Speed:
            return {keys::Speed, keys::SpeedHigh, speedPrice, SpeedTXT, priceSpeedTXT};
        case Kind::SuspensionBackFront:
            return {keys::SuspensionBackFront, keys::SuspensionBackFrontHigh,
                    suspensionBackFrontPrice, SuspensionBackFrontTXT, priceSuspensionBackFrontTXT};
        case Kind::SuspensionBackBack:
            return {keys::SuspensionBackBack, keys::SuspensionBackBackHigh, suspensionBackBackPrice,
                    SuspensionBackBackTXT, priceSuspensionBackBackTXT};
        case Kind::FrontSuspension:
            return {keys::FrontSuspension, keys::FrontSuspensionHigh, frontSuspensionPrice,
                    FrontSuspensionTXT, priceFrontSuspensionTXT};
        case Kind::TrackFriction:
            // Leaves the switch for the return below, which also gives the function a value on
            // every path.
            break;
    }
    return {keys::TrackFriction, keys::TrackFrictionHigh, trackFrictionPrice, TrackFrictionTXT,
            priceTrackFrictionTXT};
}

void Upgrade::Start() {
    // The phrases and the sled number come first because the label code below uses them: an
    // earlier ShowLevel would print an empty level word and read the wrong sled's keys.
    const auto& phrases = platform::Localization::Instance();
    Maksimi = phrases.Get("Maksimi");
    LevelTaso = phrases.Get("Level");
    // Read once here. The operations keep working on this sled even if the stored selection
    // changes later, until Start runs again.
    id = SPrefs::GetInt(keys::SelectedCar);

    for (Kind kind : {Kind::Engine, Kind::SuspensionBackFront, Kind::SuspensionBackBack,
                      Kind::FrontSuspension}) {
        const Row row = RowOf(kind);
        ShowLevel(row.levelKey, row.prices, row.levelLabel);
    }
    // Fuel is not a Kind, since it has no buttons and no key for a highest level here, so its key,
    // table and label are passed directly.
    ShowLevel(keys::Fuel, fuelPrice, FuelTXT);
    for (Kind kind : {Kind::Speed, Kind::TrackFriction}) {
        const Row row = RowOf(kind);
        ShowLevel(row.levelKey, row.prices, row.levelLabel);
    }

    PaivitaKolikot();

    auto showPrice = [this](Kind kind) {
        const Row row = RowOf(kind);
        // The label depends on both the current and the highest level, so a kind that was turned
        // down can be labelled differently from one that never got higher.
        SetText(row.priceLabel, StartPriceLabel(SPrefs::GetInt(row.levelKey(id)),
                                                SPrefs::GetInt(row.highKey(id)), row.prices,
                                                Maksimi));
    };
    showPrice(Kind::Engine);
    showPrice(Kind::Speed);
    // Fuel is labelled from its level alone.
    SetText(priceFuelTXT, FuelPriceLabel(SPrefs::GetInt(keys::Fuel(id)), fuelPrice, Maksimi));
    showPrice(Kind::SuspensionBackBack);
    showPrice(Kind::SuspensionBackFront);
    showPrice(Kind::FrontSuspension);
    showPrice(Kind::TrackFriction);
}

void Upgrade::ShowLevel(savedstate::NumberedKey key, const std::vector<int>& prices,
                        platform::Text* label) {
    // Reads the level back from the store, so callers must write a new level before calling this.
    SetText(label, LevelLabel(LevelTaso, SPrefs::GetInt(key(id)), Count(prices)));
}

void Upgrade::PaivitaKolikot() { SetText(CoinsTXT, std::to_string(savedstate::Wallet::Balance())); }

void Upgrade::Play(const std::shared_ptr<platform::AudioClip>& clip) {
    // Without a source the screen works silently. With one, the two sounds share it, so a new clip
    // takes the place of the last.
    if (!audioSource) return;
    audioSource->clip = clip;
    audioSource->Play();
}

// Takes a snapshot of level, highest level and coins, asks StepUp what follows from it, and
// applies the answer. The step itself changes nothing, so returning before the transaction leaves
// the store as it was.
void Upgrade::Up(Kind kind) {
    const Row row = RowOf(kind);
    const UpgradeLevels now{.level = SPrefs::GetInt(row.levelKey(id)),
                            .highest = SPrefs::GetInt(row.highKey(id)),
                            .coins = savedstate::Wallet::Balance()};
    const UpgradeStep step = StepUp(now, row.prices, Maksimi);
    switch (step.move) {
        case UpgradeMove::Nothing:
            return;
        case UpgradeMove::Refused:
            // The shop's texts are filled before it is shown. The balance is the one the refusal
            // was based on.
            SetText(shopPriceTXT, std::to_string(step.cost));
            SetText(shopBalanceTXT, std::to_string(now.coins));
            if (Shop) Shop->SetActive(true);
            Play(Caution);
            return;
        case UpgradeMove::Paid:
        case UpgradeMove::Free:
            break;
    }
    savedstate::SPrefsTransaction purchase;  // the coins and the level change together
    // The amount is the difference between the two balances: 1000 coins before and 700 after
    // debits 300, and equal balances debit 0, so paid and free steps share this path. If the debit
    // is refused, level, labels and sound stay as they are.
    if (!savedstate::Wallet::Debit(now.coins - step.after.coins)) return;
    SPrefs::SetInt(row.levelKey(id), step.after.level);
    // Written only when the step moved it, so climbing back to a level already reached leaves this
    // key alone.
    if (step.after.highest != now.highest) SPrefs::SetInt(row.highKey(id), step.after.highest);
    purchase.Commit();
    Play(Buy);
    PaivitaKolikot();
    ShowLevel(row.levelKey, row.prices, row.levelLabel);
    // A step without a price label keeps the text already shown.
    if (step.priceLabel) SetText(row.priceLabel, *step.priceLabel);
}

// Writes the level key alone. The coins and the highest level stay as stored, which is how a later
// Up can tell that a level was reached before. With a single write, no transaction is needed.
void Upgrade::Down(Kind kind) {
    const Row row = RowOf(kind);
    const UpgradeLevels now{.level = SPrefs::GetInt(row.levelKey(id)),
                            .highest = SPrefs::GetInt(row.highKey(id)),
                            .coins = savedstate::Wallet::Balance()};
    const UpgradeStep step = StepDown(now, row.prices, Maksimi);
    if (step.move == UpgradeMove::Nothing) return;
    Play(Buy);
    SPrefs::SetInt(row.levelKey(id), step.after.level);
    ShowLevel(row.levelKey, row.prices, row.levelLabel);
    if (step.priceLabel) SetText(row.priceLabel, *step.priceLabel);
}

// The operations take no argument, so each button's kind is fixed by the name it calls.
void Upgrade::EngineUpgrade() { Up(Kind::Engine); }
void Upgrade::SpeedUpgrade() { Up(Kind::Speed); }
void Upgrade::SuspensionUpgradeBackFront() { Up(Kind::SuspensionBackFront); }
void Upgrade::SuspensionUpgradeBackBack() { Up(Kind::SuspensionBackBack); }
void Upgrade::FrontSuspensionUpgrade() { Up(Kind::FrontSuspension); }
void Upgrade::TrackFrictionUpgrade() { Up(Kind::TrackFriction); }
void Upgrade::EngineDowngrade() { Down(Kind::Engine); }
void Upgrade::SpeedDowngrade() { Down(Kind::Speed); }
void Upgrade::SuspensionDowngradeBackFront() { Down(Kind::SuspensionBackFront); }
void Upgrade::SuspensionDowngradeBackBack() { Down(Kind::SuspensionBackBack); }
void Upgrade::FrontSuspensionDowngrade() { Down(Kind::FrontSuspension); }
void Upgrade::TrackFrictionDowngrade() { Down(Kind::TrackFriction); }

// The toggle reports its change before the frame is over; store the state it settles on.
void Upgrade::SetControll() { StartRoutine("TallennaAvustus", TallennaAvustus()); }

platform::Routine Upgrade::TallennaAvustus() {
    // The toggle must be read after this wait, not before, or the routine could store a state that
    // is still changing.
    co_await platform::EndOfFrame{};
    // With no toggle assigned, the switch is stored as off.
    const bool on = ControllAsist && ControllAsist->isOn();
    SPrefs::SetInt(keys::Assistance, on ? kOn : kOff);
}

void Upgrade::StartGame() {
    // The advert system may be absent; the race then starts without this step.
    if (auto* adverts = engine().GetSystem<platform::AdPlugin>()) adverts->RemoveBanner(kMenuBanner);
    if (Loading) Loading->SetActive(true);
    // Off before the load is asked for: outside a frame the load replaces the scene at once,
    // this object with it.
    object().SetActive(false);
    // The course comes from the store, not from a field, so the choice made last is the one
    // loaded.
    engine().LoadScene(SceneOfCourse(SPrefs::GetInt(keys::SelectedLevel)));
}

}  // namespace kelkka
