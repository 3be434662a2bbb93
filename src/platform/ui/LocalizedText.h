// Shows a phrase in the current interface language on its object's text label, and follows
// the language when the player changes it.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {

class Text;

class LocalizedText : public Component {
public:
    std::string phrase;  // the phrase name in data/locale/<language>.json

    void Start() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    void Refresh();
    Text* label_ = nullptr;
    int shownVersion_ = -1;
};

}  // namespace platform
