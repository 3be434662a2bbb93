// The garage screen's controller: for the selected sled, six upgrade kinds with a level
// label, a price label and up and down buttons (the fuel row is shown only), the coin
// balance, the control-assistance switch and the start button. Every operation reads the
// store afresh and writes each change at once, so the race scene sees the new levels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "savedstate/SavedKeys.h"

namespace platform {
class AudioClip;
class AudioSource;
class Text;
class Toggle;
}  // namespace platform

namespace kelkka {

class Upgrade : public platform::Component {
public:
    // Price tables; their lengths are the kinds' numbers of levels.
    std::vector<int> enginePrice;
    std::vector<int> speedPrice;
    std::vector<int> suspensionBackFrontPrice;
    std::vector<int> suspensionBackBackPrice;
    std::vector<int> frontSuspensionPrice;
    std::vector<int> trackFrictionPrice;
    std::vector<int> fuelPrice;

    platform::Handle<platform::Text> CoinsTXT;
    platform::Handle<platform::Text> TorqueTXT;
    platform::Handle<platform::Text> SpeedTXT;
    platform::Handle<platform::Text> SuspensionBackFrontTXT;
    platform::Handle<platform::Text> SuspensionBackBackTXT;
    platform::Handle<platform::Text> FrontSuspensionTXT;
    platform::Handle<platform::Text> TrackFrictionTXT;
    platform::Handle<platform::Text> FuelTXT;
    platform::Handle<platform::Text> priceTorqueTXT;
    platform::Handle<platform::Text> priceSpeedTXT;
    platform::Handle<platform::Text> priceSuspensionBackFrontTXT;
    platform::Handle<platform::Text> priceSuspensionBackBackTXT;
    platform::Handle<platform::Text> priceFrontSuspensionTXT;
    platform::Handle<platform::Text> priceTrackFrictionTXT;
    platform::Handle<platform::Text> priceFuelTXT;

    platform::Handle<platform::Object> Shop;     // shown when a purchase cannot be paid
    platform::Handle<platform::Text> shopPriceTXT;    // in it: what the level costs
    platform::Handle<platform::Text> shopBalanceTXT;  // and what the player has
    platform::Handle<platform::Object> Loading;  // shown while the race loads
    std::shared_ptr<platform::AudioClip> Buy;
    std::shared_ptr<platform::AudioClip> Caution;
    platform::Handle<platform::AudioSource> audioSource;
    platform::Handle<platform::Toggle> ControllAsist;

    // Working state: the sled on screen and the phrases in the interface language.
    int id = 0;
    std::string LevelTaso;
    std::string Maksimi;

    void EngineUpgrade();
    void SpeedUpgrade();
    void SuspensionUpgradeBackFront();
    void SuspensionUpgradeBackBack();
    void FrontSuspensionUpgrade();
    void TrackFrictionUpgrade();
    void EngineDowngrade();
    void SpeedDowngrade();
    void SuspensionDowngradeBackFront();
    void SuspensionDowngradeBackBack();
    void FrontSuspensionDowngrade();
    void TrackFrictionDowngrade();
    void PaivitaKolikot();
    void SetControll();
    void StartGame();

    void Start() override;
    void Reflect(platform::Reflector& r) override;

private:
    enum class Kind { Engine, Speed, SuspensionBackFront, SuspensionBackBack, FrontSuspension,
                      TrackFriction };
    // One kind's keys, table and labels: every operation of the family works on one of these.
    struct Row {
        savedstate::NumberedKey levelKey;
        savedstate::NumberedKey highKey;
        const std::vector<int>& prices;
        platform::Handle<platform::Text> levelLabel;
        platform::Handle<platform::Text> priceLabel;
    };
    Row RowOf(Kind kind);
    void Up(Kind kind);
    void Down(Kind kind);
    void ShowLevel(savedstate::NumberedKey key, const std::vector<int>& prices,
                   platform::Text* label);
    void Play(const std::shared_ptr<platform::AudioClip>& clip);
    platform::Routine TallennaAvustus();
};

}  // namespace kelkka
