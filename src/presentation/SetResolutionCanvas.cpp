/*
 * Leaves reading and applying the choice to ApplyResolutionChoice, during Awake.
 */
#include "presentation/SetResolutionCanvas.h"

#include "presentation/ScreenFitting.h"

namespace kelkka {

void SetResolutionCanvas::Awake() { ApplyResolutionChoice(engine()); }

}  // namespace kelkka
