/*
 * Runs a race from its first frame to its end menu. Start launches SetUpRun, which prepares the
 * scene, raises Started and then stays alive as the fuel ticker. Update holds back the distance
 * check and the awards until Started and the inherited lahtiLiikkeelle are both set. What other
 * components publish is read through the shared RaceState, while Maalissa here is this class's own
 * flag, set by distance and not by the finish line's trigger. The endings are routines that wait a
 * second before they stop time and open a menu, so late coins can still be counted.
 */
#include "race/GameManager.h"

#include <cstdlib>
#include <initializer_list>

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
#include "platform/ui/Text.h"
#include "racestate/RaceState.h"
#include "race/RiderOutfit.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

using platform::EndOfFrame;
using platform::Routine;
using platform::WaitForSeconds;
using savedstate::SPrefs;
namespace keys = savedstate::keys;

namespace {

// Compared in TallennaNimi with the saved crew name; a match, together with kantaOK(), makes the
// last argument of NameRow true.
const char* const kDefaultCrew = "tundrafox";

// The scene's names of each award box's three fields, in the order of AwardKind.
constexpr std::array<std::array<const char*, 3>, kAwardKinds> kAwardFields = {{
    {"coinAwardedBox", "awardedText", "awardAnimator"},
    {"wheelieAwardedBox", "wheelieAwardedText", "wheelieAwardAnimator"},
    {"airAwardedBox", "airAwardedText", "airAwardAnimator"},
    {"backflipAwardedBox", "backflipAwardedText", "backflipAwardAnimator"},
    {"frontflipAwardedBox", "frontflipAwardedText", "frontflipAwardAnimator"},
}};

// A null object is skipped, so a scene may leave out a menu or box without every caller having to
// test for it.
void Show(platform::Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

void HideAll(std::initializer_list<platform::Object*> objects) {
    for (platform::Object* o : objects) Show(o, false);
}

}  // namespace

// The string outlives the scene, so it holds the previous race's number until SetUpRun writes it
// again.
std::string& GameManager::SelectedGear() {
    static std::string gear;
    return gear;
}

// These views read the shared record at the moment of the call and keep no copy, so two calls in
// one frame can differ if a publisher writes in between.
bool GameManager::IrroitaOtteesta() { return RaceState::Current().OteKirposi; }
bool GameManager::AloitaAjanLasku() { return RaceState::Current().lahtoTapahtui; }
bool GameManager::Keulii() { return RaceState::Current().keulittaa; }
bool GameManager::Takavoltti() { return RaceState::Current().takaVolttaa; }
bool GameManager::Etuvoltti() { return RaceState::Current().etuVolttaa; }
bool GameManager::AirMiles() { return RaceState::Current().ilmaa; }
float GameManager::Kiekat() { return RaceState::Current().PaskaRpm; }

void GameManager::Reflect(platform::Reflector& r) {
    ReflectHud(r);
    for (int i = 0; i < kAwardKinds; ++i) {
        r.Field(kAwardFields[i][0], awards[i].box);
        r.Field(kAwardFields[i][1], awards[i].label);
        r.Field(kAwardFields[i][2], awards[i].animator);
    }
    r.Field("youWinMenu", youWinMenu);
    r.Field("youLostMenu", youLostMenu);
    r.Field("youLostGasMenu", youLostGasMenu);
    r.Field("yourNameMenu", yourNameMenu);
    r.Field("pauseTopCorner", pauseTopCorner);
    r.Field("pause_menu", pause_menu);
    ReflectTable(r);
    ReflectTank(r);
    r.Field("levelLength", levelLength);
    // The names count from 1 and the array from 0: "Kuski1" is Kuski[0], the mass used for outfit
    // 1.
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
    ReflectClock(r);
    r.Field("Maalissa", Maalissa);
    r.Field("irroitettuOtteesta", irroitettuOtteesta);
    r.Field("isDead", isDead);
    r.Field("haeAjat", haeAjat);
    ReflectPurse(r);
    r.Field("Awarded", Awarded);

    // Bound controls find these operations by their text, so a renamed method must keep its
    // string. The lambdas hold a plain pointer to this component and must not be called after it
    // is gone.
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
    // Vertical sync is switched off so that the target of 60 frames a second sets the pace.
    engine().time().SetVSyncCount(0);
    engine().time().SetTargetFrameRate(60);
}

// Set-up is a routine because it has to wait out the first frame and afterwards keeps ticking the
// tank.
void GameManager::Start() { Component::StartRoutine("Start", SetUpRun()); }

// Read from the saved settings on each call; the field SelectedLevel plays no part in it.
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
    OpenPurse();
    ShowCoins(0);

    // The lookups by tag below come after this wait, so objects that other components create while
    // starting can be found too.
    co_await EndOfFrame{};

    DressRider();
    if (platform::Object* sled = FindWithTag("Player")) {
        player = &sled->transform();
    } else {
        // The race goes on with player null: the distance display and the finish check are
        // skipped, while the crash check and the fuel still work.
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
    // The record has to be loaded before BestTime is shown. There is no wait between raising
    // Started and this point, so Update cannot run in the middle.
    LoadRecord(SelectedCourse());
    ShowRecord(BestTime);

    // The tank burns for the rest of the scene's life, clock started or not, one tick
    // every FuelTime seconds from here on.
    for (platform::Every ticks(engine().time().time(), FuelTime);;) {
        // With the default settings a tank of 100 loses 0.3 a tick: 333 ticks leave about 0.1 and
        // the 334th takes it below 0, after some 57 seconds of scene time.
        co_await ticks.Next();
        FuelTick();
    }
}

// Relies on SetUpRun having filled SelectedGear and the picture paths. Each part is found by its
// tag, and one that is missing is logged and passed over so that the rest are still dressed.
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
    // An outfit outside 1 to 5, or text that atoi reads as 0, gets the first mass, which also
    // keeps the index within the array.
    const float mass = outfit >= 1 && outfit <= 5 ? Kuski[outfit - 1] : Kuski[0];
    // Two thirds of the mass go to the lower torso and one third to the upper: outfit 5 has 30,
    // split into 20 and 10.
    const std::pair<const char*, float> torsos[] = {{"ala_torso", mass / 3 * 2},
                                                    {"yla_torso", mass / 3}};
    for (const auto& [tag, m] : torsos) {
        platform::Object* part = FindWithTag(tag);
        if (auto* body = part ? part->GetComponent<platform::Rigidbody2D>() : nullptr) {
            body->SetMass(m);
        }
    }
}

// Reads the setting once, during set-up. Without a "CarSound" object, or on a child without an
// audio source, nothing is changed.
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
    // Comes first so that a start published before this call already counts for the checks below
    // in the same frame.
    StartClockOnce(AloitaAjanLasku(), static_cast<float>(time().time()));
    if (Started && !Maalissa && lahtiLiikkeelle) {
        // Runs before the awards because it may set Maalissa, which Award passes on to AwardFires
        // in the same frame.
        CoinDistance();
        Award(AwardKind::Wheelie, Keulii());
        Award(AwardKind::BackFlip, Takavoltti());
        Award(AwardKind::FrontFlip, Etuvoltti());
        Award(AwardKind::Air, AirMiles());
        if (player) ShowFurthest(player->position().x);
    }
    // Maalissa is tested again because CoinDistance may just have set it: the clock must not tick
    // on after the time has been entered in the table.
    if (!Maalissa && ClockRunning()) ShowTime(ClockTick(static_cast<float>(time().time())));
    if (TotalEndTime > 20.0f && haeAjat) FetchCrewTimes();
}

void GameManager::FetchCrewTimes() {
    // Lowered before the request, so Update asks for the times once per set-up and not on every
    // frame after the clock passes 20.
    haeAjat = false;
    auto* exchange = object().AddComponent<online::HSController>();
    exchange->HaeAikalista();
    exchange->RemoveWhenDone();
}

// Looks for the two endings that depend on the rider. Each needs a latch, since its condition
// stays true on later frames: Maalissa stops Update from calling this again, and
// irroitettuOtteesta blocks a second crash.
void GameManager::CoinDistance() {
    // The finish is a position along x, and reaching it is enough: with a length of 3700, 3699.9
    // rides on and 3700 ends the run.
    if (player && player->position().x >= levelLength) {
        Maalissa = true;
        HideAll({Box(AwardKind::FrontFlip).box, Box(AwardKind::BackFlip).box, pauseTopCorner,
                 pause_menu, Box(AwardKind::Coin).box, youLostMenu});
        // Only a time that EnterTime accepts opens the name dialog; RecordNumber is then the row
        // passed on to it.
        if (EnterTime(SelectedCourse(), TotalEndTime)) {
            Component::StartRoutine("UusiEnnatysNimi", UusiEnnatysNimi(RecordNumber));
        }
        // A first banking at the moment of the finish; RataLoppuu banks again, since TakeCoins may
        // still be waiting to add its amount.
        BankCoins();
        Component::StartRoutine("RataLoppuu", RataLoppuu());
    }
    if (IrroitaOtteesta() && !irroitettuOtteesta) {
        irroitettuOtteesta = true;
        BankCoins();
        Component::StartRoutine("IrroitaKuskiJaLopeta", IrroitaKuskiJaLopeta());
    }
}

void GameManager::AddCoin(int value) { Component::StartRoutine("TakeCoins", TakeCoins(value)); }

// The level changes at once, unlike coins, which TakeCoins adds after a short wait.
void GameManager::AddFuel(int value) {
    PlayCoinSound();
    Refuel(value);
}

// Pickups and awards both pay through here. LevelCoins changes only after the wait, so coins taken
// just before an ending can miss its first BankCoins and are left for the second.
Routine GameManager::TakeCoins(int amount) {
    co_await WaitForSeconds{0.03};
    PlayCoinSound();
    LevelCoins += amount;
    ShowCoins(LevelCoins);
}

void GameManager::FuelTick() {
    const bool dry = BurnFuel();
    ShowFuel(TotalFuel);
    // BurnFuel reports true on every tick below 0, so this line can be reached several times
    // before DeadFuel stops the scene.
    if (dry) Component::StartRoutine("DeadFuel", DeadFuel());
}

// AwardFires decides from the trick, the crash, the finish and the pause menu. When it agrees, the
// box appears at once, the coins follow through TakeCoins, and HideAward clears the box on the
// rule's two delays.
void GameManager::Award(AwardKind kind, bool trick) {
    // A scene without a pause menu counts as not paused.
    const bool paused = pause_menu && pause_menu->activeSelf();
    if (!AwardFires(kind, trick, IrroitaOtteesta(), Maalissa, paused)) return;
    const AwardRule& rule = RuleOf(kind);
    Component::StartRoutine("TakeCoins", TakeCoins(rule.coins));
    Box(kind).ShowAward(rule.coins, Awarded);
    Component::StartRoutine("HideAward", HideAward(Box(kind), rule.hideFirst, rule.hideSecond));
}

void GameManager::HideEndOverlays() {
    HideAll({Box(AwardKind::FrontFlip).box, Box(AwardKind::BackFlip).box, pauseTopCorner,
             pause_menu, Box(AwardKind::Coin).box});
}

Routine GameManager::RataLoppuu() {
    HideEndOverlays();
    engine().time().SetTimeScale(0.3f);
    co_await WaitForSeconds{1};
    engine().time().SetTimeScale(0.0f);
    BankCoins();  // what the slow motion picked up (see RunPurse)
    Show(youWinMenu, true);
}

// Slower than the finish, 0.2 against 0.3. The name dialog is hidden before the lost menu opens,
// so the two do not show together.
Routine GameManager::IrroitaKuskiJaLopeta() {
    engine().time().SetTimeScale(0.2f);
    co_await WaitForSeconds{1};
    engine().time().SetTimeScale(0.0f);
    BankCoins();  // what the slow motion picked up (see RunPurse)
    HideEndOverlays();
    Show(yourNameMenu, false);
    Show(youLostMenu, true);
}

Routine GameManager::DeadFuel() {
    co_await WaitForSeconds{1};
    // StartFuelFinish can start this routine with fuel left, in which case nothing follows the
    // wait. Refuelling during the wait does not cancel the ending, because Refuel changes the
    // level and not this flag.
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
    // The flag is read after the wait, not when StartDead is called, so it may still change during
    // that second. The menu is the same one an empty tank shows.
    if (isDead) {
        HideAll({Box(AwardKind::FrontFlip).box, Box(AwardKind::BackFlip).box,
                 Box(AwardKind::Coin).box, yourNameMenu});
        Show(youLostGasMenu, true);
        engine().time().SetTimeScale(0.0f);
    }
}

// Clears the awards from view and stops their animation but leaves time running; Pause::Update
// calls it just before Pausing, which sets the time scale.
void GameManager::Pausetus() {
    HideAll({Box(AwardKind::FrontFlip).box, Box(AwardKind::BackFlip).box, Box(AwardKind::Coin).box,
             yourNameMenu});
    for (AwardKind kind : {AwardKind::BackFlip, AwardKind::Coin, AwardKind::Air,
                           AwardKind::Wheelie, AwardKind::FrontFlip}) {
        Box(kind).SetAnimating(false);
    }
}

void GameManager::AsetaNimet() { LoadRows(SelectedCourse()); }

// Opens the name dialog for a time that made the table, then stops the scene until
// SuljeNimenTallennus lets it run again.
Routine GameManager::UusiEnnatysNimi(int row) {
    co_await WaitForSeconds{0.1};
    Show(pauseTopCorner, false);
    Show(pause_menu, false);
    Show(yourNameMenu, true);
    if (row != 1) {
        platform::Object* caption = FindWithTag("EnnatysTeksti");
        if (auto* label = caption ? caption->GetComponent<platform::Text>() : nullptr) {
            // Row 3 puts "3. " in front of the caption and row 1 leaves it as it is. The text is
            // changed in place, so a second run in the same scene would add a second number.
            label->text = std::to_string(row) + ". " + label->text;
        } else {
            platform::LogError("GameManager: no text tagged \"EnnatysTeksti\" in the name dialog");
        }
    }
    engine().time().SetTimeScale(0.0f);
}

// A missing field is logged here and returned as null, which both callers treat like an empty
// name.
platform::InputField* GameManager::NameField() const {
    platform::Object* o = FindWithTag("Nimi");
    auto* field = o ? o->GetComponent<platform::InputField>() : nullptr;
    if (!field) platform::LogError("GameManager: no input field tagged \"Nimi\" in the name dialog");
    return field;
}

// Saves, posts and records the typed name. With an empty one it returns before anything is stored
// or sent. The dialog stays open, as closing it is left to SuljeNimenTallennus.
void GameManager::TallennaNimi() {
    platform::InputField* field = NameField();
    if (!field || field->text().empty()) return;
    const std::string name = field->text();
    const int course = SelectedCourse();
    SPrefs::SetString(keys::TempNimi, name);
    HideAll({Box(AwardKind::FrontFlip).box, Box(AwardKind::BackFlip).box, pauseTopCorner,
             pause_menu, Box(AwardKind::Coin).box, youLostMenu});
    auto* exchange = object().AddComponent<online::HSController>();
    // Course 3 is posted as "level3". The same TotalEndTime goes to the post, the replay note and
    // the table row, so all three carry one time.
    exchange->LaitapisteetKantaan(name, TotalEndTime, "level" + std::to_string(course));
    exchange->RemoveWhenDone();
    online::ReplayUploads::NotePosted(engine(), name, TotalEndTime, course);
    const std::string crew = SPrefs::GetString(keys::Tiimi);
    NameRow(course, TotalEndTime, online::HSController::kantaOK() && crew == kDefaultCrew);
}

void GameManager::SuljeNimenTallennus() {
    platform::InputField* field = NameField();
    if (!field || field->text().empty()) return;
    Show(yourNameMenu, false);
    // Goes back to the slow motion RataLoppuu uses, not to full speed, because the run is already
    // over.
    engine().time().SetTimeScale(0.3f);
}

}  // namespace kelkka
