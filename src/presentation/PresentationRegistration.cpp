#include "presentation/PresentationRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "presentation/Done_BGScroller.h"
#include "presentation/FreeParallaxDemo.h"
#include "presentation/ParallaxLayers.h"
#include "presentation/Parallaxing.h"
#include "presentation/RepeatingBackground.h"
#include "presentation/SmoothFollow2D.h"

namespace kelkka {

void RegisterPresentationComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    r.Add<SmoothFollow2D>("SmoothFollow2D");
    r.Add<Parallaxing>("Parallaxing");
    r.Add<Done_BGScroller>("Done_BGScroller");
    r.Add<ParallaxLayers>("ParallaxLayers");
    r.Add<FreeParallaxDemo>("FreeParallaxDemo");
    r.Add<RepeatingBackground>("RepeatingBackground");
}

}  // namespace kelkka
