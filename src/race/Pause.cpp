/*
 * Stops and restarts a race through the engine's time scale, and leaves it by loading another
 * scene. The key and the menu controls meet in Pausing and Resume, with RaceIsOn guarding the way
 * in. Retry and Exit share a saved count and the same order: time scale back to 1, scene objects
 * cleared, next scene loaded.
 */
#include "race/Pause.h"

#include "ads/RewardVideo.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/input/VirtualInput.h"
#include "platform/services/localization/Localization.h"
#include "platform/ui/Text.h"
#include "race/GameManager.h"
#include "race/RunEnding.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

namespace {
// Retries and exits counted together; the first exit after this many shows an advert.
constexpr int kExitsPerInterstitial = 20;
}  // namespace

void Pause::Reflect(platform::Reflector& r) {
    r.Field("PauseMen", PauseMen);
    r.Field("menuLevelName", menuLevelName);
    r.Field("loadingText", loadingText);
    r.Operation("Pausing", [this] { Pausing(); });
    r.Operation("Resume", [this] { Resume(); });
    r.Operation("Ready", [this] { Ready(); });
    r.Operation("Retry", [this] { Retry(); });
    r.Operation("Exit", [this] { Exit(); });
    r.Operation("PutsaaRomut", [this] { PutsaaRomut(); });
}

void Pause::Start() {
    LataaTeksti = platform::Localization::Instance().Get("LataaTeksti");
    input_ = engine().GetSystem<platform::VirtualInput>();
}

void Pause::Update() {
    if (!input_ || !input_->GetButtonDown("Pause") || !PauseMen) return;
    // Must come before RaceIsOn: an open pause menu means a time scale of 0, which RaceIsOn
    // reports as no race, so the key could never resume.
    if (PauseMen->activeSelf()) {
        Resume();
        return;
    }
    if (!RaceIsOn()) return;
    if (GameManager* gm = FindObjectOfType<GameManager>()) gm->Pausetus();
    Pausing();
}

bool Pause::RaceIsOn() const {
    const GameManager* gm = FindObjectOfType<GameManager>();
    // A scene without a GameManager is judged by the time scale alone.
    return engine().time().timeScale() > 0.0f && !(gm && RunHasEnded(*gm));
}

void Pause::Pausing() {
    // Tested again here because a bound control can call this without going through Update.
    if (!RaceIsOn()) return;
    engine().time().SetTimeScale(0.0f);
    if (PauseMen) PauseMen->SetActive(true);
}

void Pause::Resume() {
    engine().time().SetTimeScale(1.0f);
    if (PauseMen) PauseMen->SetActive(false);
}

void Pause::Retry() {
    SPrefs::SetInt(keys::MontakoKertaaKuollu, SPrefs::GetInt(keys::MontakoKertaaKuollu) + 1);
    // The pause and end menus leave the time scale at 0, and the next scene would otherwise begin
    // at a standstill.
    engine().time().SetTimeScale(1.0f);
    PutsaaRomut();
    engine().LoadScene(engine().activeSceneName());
}

void Pause::Exit() {
    engine().time().SetTimeScale(1.0f);
    if (loadingText) loadingText->text = LataaTeksti;
    const int count = SPrefs::GetInt(keys::MontakoKertaaKuollu);
    // At 19 an exit stores 20 and loads menuLevelName; the next finds 20, resets to 0 and takes
    // the advert path to "MainMenu". Retries can push the count beyond 20.
    if (count < kExitsPerInterstitial) {
        SPrefs::SetInt(keys::MontakoKertaaKuollu, count + 1);
        PutsaaRomut();
        engine().LoadScene(menuLevelName);
        return;
    }
    SPrefs::SetInt(keys::MontakoKertaaKuollu, 0);
    if (ads::RewardVideo* adverts = ads::RewardVideo::Instance()) adverts->ShowInterstial();
    PutsaaRomut();
    engine().LoadScene("MainMenu");
}

void Pause::PutsaaRomut() {
    // The sled's name follows the saved choice: car 2 is looked up as "Car2(Clone)". Names not
    // found are skipped.
    const std::string sled = "Car" + std::to_string(SPrefs::GetInt(keys::SelectedCar)) + "(Clone)";
    for (const std::string& name : {std::string("Canvas"), std::string("Root"),
                                    std::string("Main Camera"), std::string("Maasto"),
                                    std::string("Maasto2"), sled}) {
        if (platform::Object* o = Find(name)) Destroy(*o);
    }
    engine().UnloadUnusedAssets();
}

}  // namespace kelkka
