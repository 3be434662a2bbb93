// The watch-video button's component: asks for a rewarded video when it first starts, shows
// one and hides the button when pressed (or asks for one and stays), and leads back to the menu.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace ads {

class ShowMainos : public platform::Component {
public:
    platform::Handle<platform::Object> watchvideo;
    std::string menuLevelName = "MainMenu";

    void Start() override;
    void Reflect(platform::Reflector& r) override;

    void NaytaMainos();
    // Deactivates the active scene object at targetPath.
    void SetFalse(const std::string& targetPath);
    void Exit();
};

}  // namespace ads
