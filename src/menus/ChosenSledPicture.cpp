/*
 * Reads the stored sled choice each frame and puts that sled's picture on the image, clamping the
 * choice to the list.
 */
#include "menus/ChosenSledPicture.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

void ChosenSledPicture::Reflect(platform::Reflector& r) {
    r.Field("pictures", pictures);
    r.Field("image", image);
}

void ChosenSledPicture::Update() {
    if (!image || pictures.empty()) return;
    // A damaged or unknown choice shows the nearest sled rather than nothing.
    const int last = static_cast<int>(pictures.size()) - 1;
    const int chosen = std::clamp(savedstate::SPrefs::GetInt(savedstate::keys::SelectedCar), 0, last);
    // Starting at -1, which no clamped choice can equal, shown_ lets the first update through;
    // afterwards only a changed choice touches the image.
    if (chosen == shown_) return;
    shown_ = chosen;
    image->sprite = pictures[static_cast<size_t>(chosen)];
}

}  // namespace kelkka
