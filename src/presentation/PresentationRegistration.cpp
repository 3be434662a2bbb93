/*
 * Ties presentation component classes to fixed names in the shared component registry. The
 * function has to run before a scene that uses these names is loaded, since the registry knows the
 * classes only from then on.
 */
#include "presentation/PresentationRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "presentation/CameraCrop.h"
#include "presentation/CanvasScreenAutoFix.h"
#include "presentation/FollowZoom.h"
#include "presentation/FreeParallaxDemo.h"
#include "presentation/FullscreenSprite.h"
#include "presentation/ParallaxLayers.h"
#include "presentation/Parallaxing.h"
#include "presentation/RepeatingBackground.h"
#include "presentation/SetResolutionCanvas.h"
#include "presentation/SetTargetFrameRate.h"
#include "presentation/SmoothFollow2D.h"
#include "presentation/iPhoneXFix.h"

namespace kelkka {

void RegisterPresentationComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    // Scene files hold the string, not the class name, so a renamed class must keep its string
    // here or the scenes must change with it. A new component needs its header above and a line in
    // this list.
    r.Add<SmoothFollow2D>("SmoothFollow2D");
    r.Add<FollowZoom>("FollowZoom");
    r.Add<Parallaxing>("Parallaxing");
    r.Add<ParallaxLayers>("ParallaxLayers");
    r.Add<FreeParallaxDemo>("FreeParallaxDemo");
    r.Add<RepeatingBackground>("RepeatingBackground");
    r.Add<CameraCrop>("CameraCrop");
    r.Add<CanvasScreenAutoFix>("CanvasScreenAutoFix");
    r.Add<iPhoneXFix>("iPhoneXFix");
    r.Add<SetResolutionCanvas>("SetResolutionCanvas");
    r.Add<SetTargetFrameRate>("SetTargetFrameRate");
    r.Add<FullscreenSprite>("FullscreenSprite");
}

}  // namespace kelkka
