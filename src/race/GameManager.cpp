#include "race/GameManager.h"

#include <cmath>
#include <cstdio>

#include "online/HSController.h"
#include "online/ReplayUploads.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/localization/Localization.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "racestate/RaceState.h"
#include "race/RaceTime.h"
#include "race/RiderOutfit.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "savedstate/Wallet.h"

namespace kelkka {

using platform::EndOfFrame;
using platform::Routine;
using platform::WaitForSeconds;
using savedstate::SPrefs;
namespace keys = savedstate::keys;

namespace {

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const char* const kDefaultCrew = "tundrafox";

void Show(platform::Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

void SetText(platform::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

std::string& GameManager::SelectedGear() {
    static std::string gear;
    return gear;
}

bool GameManager::IrroitaOtteesta() { return RaceState::Current().OteKirposi; }
bool GameManager::AloitaAjanLasku() { return RaceState::Current().lahtoTapahtui; }
bool GameManager::Keulii() { return RaceState::Current().keulittaa; }
bool GameManager::Takavoltti() { return RaceState::Current().takaVolttaa; }
bool GameManager::Etuvoltti() { return RaceState::Current().etuVolttaa; }
bool GameManager::AirMiles() { return RaceState::Current().ilmaa; }
float GameManager::Kiekat() { return RaceState::Current().PaskaRpm; }

void GameManager::Reflect(platform::Reflector& r) {
    r.Field("DistanceTXT", DistanceTXT);
    r.Field("CoinTXT", CoinTXT);
    r.Field("FuelTXT", FuelTXT);
    r.Field("LastRecord", LastRecord);
    r.Field("TimerText", TimerText);
    r.Field("FuelSlider", FuelSlider);
    r.Field("DitanceSlider", DitanceSlider);
    r.Field("coinSound", coinSound);
    r.Field("coinAwardedBox", coinAwardedBox);
    r.Field("awardedText", awardedText);
    r.Field("awardAnimator", awardAnimator);
    r.Field("wheelieAwardedBox", wheelieAwardedBox);
    r.Field("wheelieAwardedText", wheelieAwardedText);
    r.Field("wheelieAwardAnimator", wheelieAwardAnimator);
    r.Field("airAwardedBox", airAwardedBox);
    r.Field("airAwardedText", airAwardedText);
    r.Field("airAwardAnimator", airAwardAnimator);
    r.Field("backflipAwardedBox", backflipAwardedBox);
    r.Field("backflipAwardedText", backflipAwardedText);
    r.Field("backflipAwardAnimator", backflipAwardAnimator);
    r.Field("frontflipAwardedBox", frontflipAwardedBox);
    r.Field("frontflipAwardedText", frontflipAwardedText);
    r.Field("frontflipAwardAnimator", frontflipAwardAnimator);
    r.Field("youWinMenu", youWinMenu);
    r.Field("youLostMenu", youLostMenu);
    r.Field("youLostGasMenu", youLostGasMenu);
    r.Field("yourNameMenu", yourNameMenu);
    r.Field("pauseTopCorner", pauseTopCorner);
    r.Field("pause_menu", pause_menu);
    for (int k = 0; k < kBestTimeRows; ++k) {
        const std::string n = std::to_string(k + 1);
        r.Field("Nimi" + n, Nimi[k]);
        r.Field("Aika" + n, Aika[k]);
        r.Field("BestTime" + n, BestTimes[k]);
        r.Field("BestNimi" + n, BestNimet[k]);
    }
    r.Field("BestTime", BestTime);
    r.Field("RecordNumber", RecordNumber);
    r.Field("uusiEnnatys", uusiEnnatys);
    r.Field("TotalFuel", TotalFuel);
    r.Field("FuelTime", FuelTime);
    r.Field("FuelVal", FuelVal);
    r.Field("levelLength", levelLength);
    for (int i = 0; i < 5; ++i) r.Field("Kuski" + std::to_string(i + 1), Kuski[i]);
    r.Field("EtuvalonKirkkaus", EtuvalonKirkkaus);
    r.Field("EtuvalonKantama", EtuvalonKantama);
    r.Field("RecordTXT", RecordTXT);
    r.Field("RadanNumero", RadanNumero);
    r.Field("Lahtopaikka", Lahtopaikka);
    r.Field("SelectedLevel", SelectedLevel);
    r.Field("winnerAwardedCoins", winnerAwardedCoins);
    // Run state, for the debug dump and tests.
    r.Field("Started", Started);
    r.Field("lahtoTapahtui", lahtoTapahtui);
    r.Field("lahtiLiikkeelle", lahtiLiikkeelle);
    r.Field("startTime", startTime);
    r.Field("TotalEndTime", TotalEndTime);
    r.Field("Maalissa", Maalissa);
    r.Field("irroitettuOtteesta", irroitettuOtteesta);
    r.Field("fuelFinished", fuelFinished);
    r.Field("isDead", isDead);
    r.Field("haeAjat", haeAjat);
    r.Field("LevelCoins", LevelCoins);
    r.Field("Coins", Coins);
    r.Field("Awarded", Awarded);
    r.Field("DistanceTemp", DistanceTemp);

    r.Operation("AddCoin", [this](int v) { AddCoin(v); });
    r.Operation("AddFuel", [this](int v) { AddFuel(v); });
    r.Operation("Pausetus", [this] { Pausetus(); });
    r.Operation("StartFuelFinish", [this] { StartFuelFinish(); });
    r.Operation("StartDead", [this] { StartDead(); });
    r.Operation("AsetaNimet", [this] { AsetaNimet(); });
    r.Operation("TallennaNimi", [this] { TallennaNimi(); });
    r.Operation("SuljeNimenTallennus", [this] { SuljeNimenTallennus(); });
}

void GameManager::Awake() {
    engine().time().SetVSyncCount(0);
    engine().time().SetTargetFrameRate(60);
}

void GameManager::Start() { Component::StartRoutine("Start", SetUpRun()); }

int GameManager::SelectedCourse() const { return SPrefs::GetInt(keys::SelectedLevel); }

Routine GameManager::SetUpRun() {
    Awarded = platform::Localization::Instance().Get("Coins Awarded");
    SelectedGear() = std::to_string(SPrefs::GetInt(keys::SelectedGear));
    valittuSaari = OutfitPicture(SelectedGear(), "saari");
    valittuKenka = OutfitPicture(SelectedGear(), "kenka");
    valittuYla_torso = OutfitPicture(SelectedGear(), "yla_torso");
    valittuAla_torso = OutfitPicture(SelectedGear(), "ala_torso");
    valittuHauis = OutfitPicture(SelectedGear(), "hauis");
    valittuKypara = OutfitPicture(SelectedGear(), "kypara");
    valittuKyynasvarsi = OutfitPicture(SelectedGear(), "kyynasvarsi");
    Coins = savedstate::Wallet::Balance();
    LevelCoins = 0;
    bankedCoins_ = 0;
    SetText(CoinTXT, "0");

    co_await EndOfFrame{};

    DressRider();
    if (platform::Object* sled = FindWithTag("Player")) {
        player = &sled->transform();
    } else {
        platform::LogError("GameManager: no object tagged \"Player\" in the scene");
    }
    if (platform::Object* light = FindWithTag("Etuvalo")) {
        Etuvalo = light->GetComponent<platform::Light>();
    }
    if (Etuvalo) {
        Etuvalo->range = EtuvalonKantama;
        Etuvalo->intensity = EtuvalonKirkkaus;
    }
    SetEngineVolume();
    haeAjat = true;
    Started = true;
    BestTime = SPrefs::GetFloat(keys::BestTime(1, SelectedCourse()), BestTime);
    SetText(LastRecord, RowTimeText(BestTime));

    // The tank burns for the rest of the scene's life, clock started or not, one tick
    // every FuelTime seconds from here on.
    for (platform::Every ticks(engine().time().time(), FuelTime);;) {
        co_await ticks.Next();
        FuelTick();
    }
}

void GameManager::DressRider() {
    const std::pair<const char*, const std::string*> parts[] = {
        {"kenka", &valittuKenka},         {"saari", &valittuSaari},
        {"yla_torso", &valittuYla_torso}, {"ala_torso", &valittuAla_torso},
        {"hauis", &valittuHauis},         {"kypara", &valittuKypara},
        {"kyynasvarsi", &valittuKyynasvarsi},
    };
    for (const auto& [tag, path] : parts) {
        platform::Object* part = FindWithTag(tag);
        auto* renderer = part ? part->GetComponent<platform::SpriteRenderer>() : nullptr;
        if (!renderer) {
            platform::LogError(std::string("GameManager: no rider part tagged \"") + tag + "\"");
            continue;
        }
        // A missing outfit picture leaves the part without one.
        renderer->sprite = engine().resources().Load<platform::Sprite>("sprites/" + *path + ".svg");
    }
    const int outfit = std::atoi(SelectedGear().c_str());
    const float mass = outfit >= 1 && outfit <= 5 ? Kuski[outfit - 1] : Kuski[0];
    const std::pair<const char*, float> torsos[] = {{"ala_torso", mass / 3 * 2},
                                                    {"yla_torso", mass / 3}};
    for (const auto& [tag, m] : torsos) {
        platform::Object* part = FindWithTag(tag);
        if (auto* body = part ? part->GetComponent<platform::Rigidbody2D>() : nullptr) {
            body->SetMass(m);
        }
    }
}

void GameManager::SetEngineVolume() {
    platform::Object* carSound = Find("CarSound");
    if (!carSound) return;
    const float volume = SPrefs::GetFloat(keys::EngineVolume);
    // Direct children only: the sixteen voices sit right under it.
    for (platform::Transform* child : carSound->transform().children()) {
        if (auto* source = child->object().GetComponent<platform::AudioSource>()) {
            source->SetVolume(volume);
        }
    }
}

void GameManager::Update() {
    if (AloitaAjanLasku() && !lahtoTapahtui) {
        startTime = static_cast<float>(time().time());
        lahtiLiikkeelle = true;
        lahtoTapahtui = true;
    }
    if (Started && !Maalissa && lahtiLiikkeelle) {
        CoinDistance();
        WheelieAward();
        BackFlipAward();
        FrontFlipAward();
        AirAward();
        ShowDistance();
    }
    if (!Maalissa && lahtoTapahtui && lahtiLiikkeelle) {
        const float elapsed = static_cast<float>(time().time()) - startTime;
        SetText(TimerText, MuunnaAika(elapsed));
        TotalEndTime = elapsed;
    }
    if (TotalEndTime > 20.0f && haeAjat) FetchCrewTimes();
}

void GameManager::FetchCrewTimes() {
    haeAjat = false;
    auto* exchange = object().AddComponent<online::HSController>();
    exchange->HaeAikalista();
    exchange->RemoveWhenDone();
}

void GameManager::CoinDistance() {
    if (player && player->position().x >= levelLength) {
        Maalissa = true;
        for (platform::Object* o : {frontflipAwardedBox, backflipAwardedBox, pauseTopCorner,
                                    pause_menu, coinAwardedBox, youLostMenu}) {
            Show(o, false);
        }
        FinishTimeEntry();
        BankCoins();
        Component::StartRoutine("RataLoppuu", RataLoppuu());
    }
    if (IrroitaOtteesta() && !irroitettuOtteesta) {
        irroitettuOtteesta = true;
        BankCoins();
        Component::StartRoutine("IrroitaKuskiJaLopeta", IrroitaKuskiJaLopeta());
    }
}

void GameManager::BankCoins() {
    // A finish reached in a crash's slow motion banks again; only the coins not yet banked
    // are added, so no coin of the run counts twice.
    Coins = savedstate::Wallet::Credit(LevelCoins - bankedCoins_);
    bankedCoins_ = LevelCoins;
}

void GameManager::ShowDistance() {
    if (!player) return;
    const float x = player->position().x;
    if (x >= DistanceTemp) {
        SetText(DistanceTXT, std::to_string(static_cast<long long>(std::floor(x))));
        DistanceTemp = x;
        if (DitanceSlider) DitanceSlider->SetValue(x);
    }
}

void GameManager::AddCoin(int value) { Component::StartRoutine("TakeCoins", TakeCoins(value)); }

void GameManager::AddFuel(int value) {
    if (coinSound) coinSound->Play();
    TotalFuel = static_cast<float>(value);
}

Routine GameManager::TakeCoins(int amount) {
    co_await WaitForSeconds{0.03};
    if (coinSound) coinSound->Play();
    LevelCoins += amount;
    SetText(CoinTXT, std::to_string(LevelCoins));
}

void GameManager::FuelTick() {
    TotalFuel -= FuelVal;
    if (FuelSlider) FuelSlider->SetValue(TotalFuel);
    if (TotalFuel >= 0.0f) {
        SetText(FuelTXT, std::to_string(static_cast<long long>(std::floor(TotalFuel))));
    } else {
        fuelFinished = true;
        Component::StartRoutine("DeadFuel", DeadFuel());
    }
}

void GameManager::Award(platform::Object* box, platform::Text* label, platform::Animator* animator,
                        int coins, float hideFirst, float hideSecond) {
    Component::StartRoutine("TakeCoins", TakeCoins(coins));
    Show(box, true);
    if (animator) animator->SetBool("Award", true);
    if (label) {
        // Built in place: awards fire every frame of a wheelie, and the label keeps its storage.
        char amount[16];
        std::snprintf(amount, sizeof amount, "%d ", coins);
        label->text.assign(amount);
        label->text.append(Awarded);
    }
    Component::StartRoutine("HideAward", HideAward(box, animator, hideFirst, hideSecond));
}

Routine GameManager::HideAward(platform::Object* box, platform::Animator* animator, float first,
                               float second) {
    co_await WaitForSeconds{first};
    if (animator) animator->SetBool("Award", false);
    co_await WaitForSeconds{second};
    Show(box, false);
}

void GameManager::WheelieAward() {
    const bool paused = pause_menu && pause_menu->activeSelf();
    if (Keulii() && !IrroitaOtteesta() && !Maalissa && !paused) {
        Award(wheelieAwardedBox, wheelieAwardedText, wheelieAwardAnimator, 10, 0.2f, 0.2f);
    }
}

void GameManager::BackFlipAward() {
    if (Takavoltti() && !Maalissa) {
        Award(backflipAwardedBox, backflipAwardedText, backflipAwardAnimator, 2000, 1.0f, 1.0f);
    }
}

void GameManager::FrontFlipAward() {
    if (Etuvoltti() && !Maalissa) {
        Award(frontflipAwardedBox, frontflipAwardedText, frontflipAwardAnimator, 5000, 1.0f, 1.0f);
    }
}

void GameManager::AirAward() {
    const bool paused = pause_menu && pause_menu->activeSelf();
    if (AirMiles() && !IrroitaOtteesta() && !Maalissa && !paused) {
        Award(airAwardedBox, airAwardedText, airAwardAnimator, 10, 1.0f, 1.0f);
    }
}

void GameManager::HideEndOverlays() {
    for (platform::Object* o :
         {frontflipAwardedBox, backflipAwardedBox, pauseTopCorner, pause_menu, coinAwardedBox}) {
        Show(o, false);
    }
}

Routine GameManager::RataLoppuu() {
    HideEndOverlays();
    engine().time().SetTimeScale(0.3f);
    co_await WaitForSeconds{1};
    engine().time().SetTimeScale(0.0f);
    Show(youWinMenu, true);
}

Routine GameManager::IrroitaKuskiJaLopeta() {
    engine().time().SetTimeScale(0.2f);
    co_await WaitForSeconds{1};
    engine().time().SetTimeScale(0.0f);
    HideEndOverlays();
    Show(yourNameMenu, false);
    Show(youLostMenu, true);
}

Routine GameManager::DeadFuel() {
    co_await WaitForSeconds{1};
    if (fuelFinished) {
        HideEndOverlays();
        Show(youLostGasMenu, true);
        engine().time().SetTimeScale(0.0f);
    }
}

void GameManager::StartFuelFinish() { Component::StartRoutine("DeadFuel", DeadFuel()); }

void GameManager::StartDead() { Component::StartRoutine("StartDead", DeadRoutine()); }

Routine GameManager::DeadRoutine() {
    co_await WaitForSeconds{1};
    if (isDead) {
        for (platform::Object* o :
             {frontflipAwardedBox, backflipAwardedBox, coinAwardedBox, yourNameMenu}) {
            Show(o, false);
        }
        Show(youLostGasMenu, true);
        engine().time().SetTimeScale(0.0f);
    }
}

void GameManager::Pausetus() {
    for (platform::Object* o :
         {frontflipAwardedBox, backflipAwardedBox, coinAwardedBox, yourNameMenu}) {
        Show(o, false);
    }
    for (platform::Animator* a : {backflipAwardAnimator, awardAnimator, airAwardAnimator,
                                  wheelieAwardAnimator, frontflipAwardAnimator}) {
        if (a) a->SetBool("Award", false);
    }
}

void GameManager::AsetaNimet() {
    const int course = SelectedCourse();
    for (int k = 0; k < kBestTimeRows; ++k) {
        BestTimes[k] = SPrefs::GetFloat(keys::BestTime(k + 1, course), BestTimes[k]);
    }
    for (int k = 0; k < kBestTimeRows; ++k) {
        BestNimet[k] = SPrefs::GetString(keys::BestNimi(k + 1, course), BestNimet[k]);
    }
}

void GameManager::FinishTimeEntry() {
    const float t = TotalEndTime;
    const int course = SelectedCourse();
    AsetaNimet();
    if (t < BestTime || BestTime == 0.0f) BestTime = t;
    const int row = FindEntryRow(BestTimes, t);
    if (row >= 0) {
        RecordNumber = row + 1;
        uusiEnnatys = true;
        InsertTime(BestTimes, row, t);
        for (int k = 0; k < kBestTimeRows; ++k) {
            SPrefs::SetFloat(keys::BestTime(k + 1, course), BestTimes[k]);
        }
        Component::StartRoutine("UusiEnnatysNimi", UusiEnnatysNimi(row + 1));
        return;
    }
    uusiEnnatys = false;
    for (int k = 0; k < kBestTimeRows; ++k) {
        SetText(Nimi[k], SPrefs::GetString(keys::BestNimi(k + 1, course), BestNimet[k]));
        SetText(Aika[k], RowTimeText(SPrefs::GetFloat(keys::BestTime(k + 1, course), BestTimes[k])));
    }
}

Routine GameManager::UusiEnnatysNimi(int row) {
    co_await WaitForSeconds{0.1};
    Show(pauseTopCorner, false);
    Show(pause_menu, false);
    Show(yourNameMenu, true);
    if (row != 1) {
        platform::Object* caption = FindWithTag("EnnatysTeksti");
        if (auto* label = caption ? caption->GetComponent<platform::Text>() : nullptr) {
            label->text = std::to_string(row) + ". " + label->text;
        } else {
            platform::LogError("GameManager: no text tagged \"EnnatysTeksti\" in the name dialog");
        }
    }
    engine().time().SetTimeScale(0.0f);
}

platform::InputField* GameManager::NameField() const {
    platform::Object* o = FindWithTag("Nimi");
    auto* field = o ? o->GetComponent<platform::InputField>() : nullptr;
    if (!field) platform::LogError("GameManager: no input field tagged \"Nimi\" in the name dialog");
    return field;
}

void GameManager::TallennaNimi() {
    platform::InputField* field = NameField();
    if (!field || field->text().empty()) return;
    const std::string name = field->text();
    const int course = SelectedCourse();
    SPrefs::SetString(keys::TempNimi, name);
    for (platform::Object* o : {frontflipAwardedBox, backflipAwardedBox, pauseTopCorner,
                                pause_menu, coinAwardedBox, youLostMenu}) {
        Show(o, false);
    }
    auto* exchange = object().AddComponent<online::HSController>();
    exchange->LaitapisteetKantaan(name, TotalEndTime, "level" + std::to_string(course));
    exchange->RemoveWhenDone();
    online::ReplayUploads::NotePosted(engine(), name, TotalEndTime, course);
    const std::string crew = SPrefs::GetString(keys::Tiimi);
    const int row = FindNamedRow(BestTimes, TotalEndTime);
    if (row >= 0) {
        if (Nimi[row]) Nimi[row]->color = kRed;
        if (Aika[row]) Aika[row]->color = kRed;
        InsertName(BestNimet, row, SPrefs::GetString(keys::TempNimi));
        if (online::HSController::kantaOK() && crew == kDefaultCrew && PlacingReward(row) > 0) {
            savedstate::Wallet::Credit(PlacingReward(row));
            if (Aika[row]) Aika[row]->text += PlacingRewardText(row);
        }
    }
    for (int k = 0; k < kBestTimeRows; ++k) {
        SPrefs::SetString(keys::BestNimi(k + 1, course), BestNimet[k]);
    }
    for (int k = 0; k < kBestTimeRows; ++k) {
        SetText(Nimi[k], BestNimet[k]);
        if (Aika[k]) Aika[k]->text = RowTimeText(BestTimes[k]) + Aika[k]->text;
    }
}

void GameManager::SuljeNimenTallennus() {
    platform::InputField* field = NameField();
    if (!field || field->text().empty()) return;
    Show(yourNameMenu, false);
    engine().time().SetTimeScale(0.3f);
}

}  // namespace kelkka
