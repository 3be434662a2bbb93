/*
 * Sets up the main menu and carries out what its buttons ask for. Start settles the music, writes
 * the defaults, applies the stored quality and then shows the coins, the crew and the banner, in
 * an order where later steps can read what earlier ones stored. Update then copies the balance and
 * the music volume from the store each frame. The remaining methods are mostly thin operations,
 * published by name in Reflect, that pass a button's text to the engine.
 */
#include "menus/MenuTools.h"
#include "menus/StoredQuality.h"

#include "ads/RewardVideo.h"
#include "ads/plugin/AdPlugin.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneTarget.h"
#include "platform/services/settings/Settings.h"
#include "platform/services/sharing/ExternalLinks.h"
#include "platform/ui/Text.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "savedstate/Wallet.h"

namespace kelkka {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

namespace {
// The banner the menu puts up through the advert controller, taken down when it leaves.
constexpr const char* kBanner = "defaultBanner";

// Without an ExternalLinks system the request is dropped silently.
void OpenLink(platform::Engine& engine, const std::string& url) {
    if (auto* links = engine.GetSystem<platform::ExternalLinks>()) links->Open(url);
}
}  // namespace

void MenuTools::Reflect(platform::Reflector& r) {
    r.Field("CoinsTXT", CoinsTXT);
    r.Field("id", id);
    r.Field("manuMusic", manuMusic);
    r.Field("musiikki", musiikki);
    r.Operation("SetTrue", [this](const std::string& t) { SetTrue(t); });
    r.Operation("SetFalse", [this](const std::string& t) { SetFalse(t); });
    r.Operation("ToggleObject", [this](const std::string& t) { ToggleObject(t); });
    r.Operation("LoadLevel", [this](const std::string& n) { LoadLevel(n); });
    r.Operation("LoadLevelAsync", [this](const std::string& n) { LoadLevelAsync(n); });
    r.Operation("OpenGooglePlay", [this](const std::string& p) { OpenGooglePlay(p); });
    r.Operation("RateAPP", [this](const std::string& p) { RateAPP(p); });
    r.Operation("OpenURL", [this](const std::string& u) { OpenURL(u); });
    r.Operation("Exit", [this] { Exit(); });
    r.Operation("GetCoins", [this] { GetCoins(); });
}

void MenuTools::Start() {
    if (platform::Object* raceMusic = Find("LevelMusic(Clone)")) Destroy(*raceMusic);
    // Music that is already there is kept, so coming back to the menu does not start a second copy
    // over it.
    if (!Find("MenuMusic(Clone)") && manuMusic) engine().Instantiate(manuMusic->name, glm::vec3(0.0f));
    // Runs before GetCoins below, so a new player's label shows the coin gift from the start, and
    // before Update first reads the music volume.
    WriteFirstRunDefaults(id);
    ApplyStoredQuality(engine());
    // Looked up by tag instead of taken from Instantiate, so music left from an earlier visit is
    // found as well.
    if (platform::Object* music = FindWithTag("MenuMusic")) {
        musiikki = music->GetComponent<platform::AudioSource>();
    } else {
        platform::LogWarning("MenuTools: no object tagged \"MenuMusic\"; the menu plays no music");
    }
    GetCoins();
    EnsureCrew();
    if (ads::RewardVideo* adverts = ads::RewardVideo::Instance()) adverts->ShowBanner();
}

void MenuTools::Update() {
    GetCoins();
    // Read every frame, so a volume changed in the settings is heard at once with no message
    // between the two.
    if (musiikki) musiikki->SetVolume(SPrefs::GetFloat(keys::MusicVolume));
}

// Leaving through LoadLevel may call RemoveBanner twice, once before the load and once here.
void MenuTools::OnDestroy() { RemoveBanner(); }

void MenuTools::GetCoins() {
    if (CoinsTXT) CoinsTXT->text = std::to_string(savedstate::Wallet::Balance());
}

void MenuTools::SetTrue(const std::string& target) {
    platform::SetTargetActive(engine(), target, true, "SetTrue");
    // Brings the label up to date at once instead of at the next Update.
    GetCoins();
}

void MenuTools::SetFalse(const std::string& target) {
    platform::SetTargetActive(engine(), target, false, "SetFalse");
}

void MenuTools::ToggleObject(const std::string& target) {
    platform::ToggleTargetActive(engine(), target, "ToggleObject");
}

void MenuTools::RemoveBanner() {
    // Takes down the banner by name, and does nothing where no advert plugin is present.
    if (auto* plugin = engine().GetSystem<platform::AdPlugin>()) plugin->RemoveBanner(kBanner);
}

void MenuTools::LoadLevel(const std::string& name) {
    RemoveBanner();
    engine().LoadScene(name);
}

void MenuTools::LoadLevelAsync(const std::string& name) {
    // The banner goes before loading starts, so it does not stay up over the menu while the next
    // scene loads.
    RemoveBanner();
    engine().LoadSceneAsync(name);
}

void MenuTools::OpenGooglePlay(const std::string& packageName) {
    const platform::Settings& settings = platform::Settings::Game();
#ifdef __ANDROID__
    // Android uses a prefix of its own; other builds use the web one. The name is joined on with
    // no separator, so the setting must end exactly where the package name begins.
    const std::string prefix = settings.GetString("links.store_app_prefix");
#else
    const std::string prefix = settings.GetString("links.store_web_prefix");
#endif
    OpenLink(engine(), prefix + packageName);
}

// The argument is ignored: the whole address comes from the settings, whatever the button passes.
void MenuTools::RateAPP(const std::string& /*packageName*/) {
    OpenLink(engine(), platform::Settings::Game().GetString("links.rate_url"));
}

void MenuTools::OpenURL(const std::string& url) { OpenLink(engine(), url); }

void MenuTools::Exit() { engine().Quit(); }

}  // namespace kelkka
