#include "ads/ShowMainos.h"

#include "ads/RewardVideo.h"
#include "platform/core/SceneTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

namespace ads {
namespace {

// The controller is made once, in an earlier scene; without it the button can do nothing.
RewardVideo* Controller(std::string_view operation) {
    RewardVideo* controller = RewardVideo::Instance();
    if (controller == nullptr) {
        platform::LogWarning("ShowMainos." + std::string(operation) +
                             ": no RewardVideo has started");
    }
    return controller;
}

}  // namespace

void ShowMainos::Start() {
    if (RewardVideo* controller = Controller("Start")) controller->LadaaMainos();
}

void ShowMainos::Reflect(platform::Reflector& r) {
    r.Field("watchvideo", watchvideo);
    r.Field("menuLevelName", menuLevelName);
    r.Operation("NaytaMainos", [this] { NaytaMainos(); });
    r.Operation("SetFalse", [this](const std::string& target) { SetFalse(target); });
    r.Operation("Exit", [this] { Exit(); });
}

void ShowMainos::NaytaMainos() {
    // A press before the video has loaded starts its load and leaves the button for a
    // later press: hidden, it would have led nowhere until the menu opened again.
    RewardVideo* controller = Controller("NaytaMainos");
    if (controller && controller->ShowVideo() && watchvideo) watchvideo->SetActive(false);
}

void ShowMainos::SetFalse(const std::string& targetPath) {
    platform::SetTargetActive(engine(), targetPath, false, "SetFalse");
}

void ShowMainos::Exit() {
    engine().time().SetTimeScale(1.0f);
    // Loading a scene replaces (unloads) the active one.
    engine().LoadScene(menuLevelName);
}

}  // namespace ads
