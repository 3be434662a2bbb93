// One panel of a menu as the keyboard and the pad see it: while the panel is open, Escape
// (or the pad's B) presses its close button and Enter (or the pad's A, with no control
// selected) its main button. `MenuKeys` asks its own object's children, topmost first.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Button;
class Object;
}  // namespace platform

namespace kelkka {

class MenuPanelKeys : public platform::Component {
public:
    platform::Handle<platform::Object> panel;
    platform::Handle<platform::Button> closeButton;
    platform::Handle<platform::Button> enterButton;  // optional: a panel with no main action

    bool isOpen() const;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
