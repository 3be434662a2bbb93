#include "RaceRig.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/ui/Text.h"
#include "racestate/RaceState.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace racetest {

RaceRig::RaceRig(const std::function<void()>& beforeSetUp) {
    game_ = std::make_unique<kelkka::Game>(
        kelkka::GameOptions{.headless = true, .dataDir = dataDir_.Path()});
    // The race root is copied in by hand, not loaded with a race scene: as the second copy
    // of a race entry it must not load the scene again, which would take the rig away.
    savedstate::SPrefs::SetInt(savedstate::keys::Loaded, 3);
    if (beforeSetUp) beforeSetUp();
    platform::Engine& e = engine();
    e.time().SetTimeScale(1.0f);
    game_->LoadScene("Sandbox");
    root_ = &e.Instantiate("RaceRoot", {0, 0, 0});
    gm_ = root_->GetComponentInChildren<kelkka::GameManager>();

    sled_ = &e.CreateObject("Sled");
    sled_->tag = "Player";
    for (const char* part : {"kenka", "saari", "yla_torso", "ala_torso", "hauis", "kypara",
                             "kyynasvarsi"}) {
        platform::Object& o = e.CreateObject(part, &sled_->transform());
        o.tag = part;
        o.AddComponent<platform::SpriteRenderer>();
        if (std::string(part).find("torso") != std::string::npos) {
            o.AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
        }
    }
    platform::Object& light = e.CreateObject("Etuvalo", &sled_->transform());
    light.tag = "Etuvalo";
    light.AddComponent<platform::Light>();
    platform::Object& sound = e.CreateObject("CarSound", &sled_->transform());
    for (int i = 0; i < 2; ++i) {
        e.CreateObject("Audio" + std::to_string(i + 1), &sound.transform())
            .AddComponent<platform::AudioSource>();
    }
    Step(2);  // the controller's set-up finishes at the end of its first frame
}

RaceRig::~RaceRig() {
    game_.reset();
    platform::SetActivePrefsStore(nullptr);  // closes the store before its folder goes
}

platform::Object& RaceRig::ui(const std::string& pathInRoot) {
    platform::Transform* t = root_->transform().Find(pathInRoot);
    if (!t) throw std::runtime_error("no " + pathInRoot + " in the race root");
    return t->object();
}

std::string RaceRig::Label(const std::string& pathInRoot) {
    return ui(pathInRoot).GetComponent<platform::Text>()->text;
}

bool RaceRig::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step();
    }
    return condition();
}

void RaceRig::StartClock() { facts().lahtoTapahtui = true; }

void RaceRig::MoveSledTo(float x) { sled_->transform().SetPosition({x, 0.0f, 0.0f}); }

}  // namespace racetest
