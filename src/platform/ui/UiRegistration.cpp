/*
 * Ties the concrete user-interface components to the names the registry knows them by. It has to
 * run before those names are looked up. Graphic and Selectable get no entry of their own, only
 * classes built on them. Scene data names components, so renaming a string here affects existing
 * scenes.
 */
#include "platform/ui/UiRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {

void RegisterUiComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Add<Button>("Button");
    registry.Add<Canvas>("Canvas");
    registry.Add<CanvasScaler>("CanvasScaler");
    registry.Add<Image>("Image");
    registry.Add<InputField>("InputField");
    registry.Add<LocalizedText>("LocalizedText");
    registry.Add<RectTransform>("RectTransform");
    registry.Add<Slider>("Slider");
    registry.Add<Text>("Text");
    registry.Add<Toggle>("Toggle");
}

}  // namespace platform
