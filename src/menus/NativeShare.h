// The menu's share button: a camera click, then a screenshot handed with the share text to
// the system's share sheet. A second press while one share is under way does nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace kelkka {

class NativeShare : public platform::Component {
public:
    platform::Handle<platform::AudioSource> source;
    std::shared_ptr<platform::AudioClip> click;
    std::string ShareMessage;
    std::string url;
    bool isProcessing = false;
    std::string ScreenshotName = "screenshot.png";

    void OnCameraClick();
    void Share();

    void OnDisable() override;
    void Reflect(platform::Reflector& r) override;

private:
    platform::Routine ShareRoutine();
};

}  // namespace kelkka
