#include "progression/CourseMedalBadge.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"
#include "progression/ItemSelect.h"
#include "progression/Medals.h"

namespace kelkka {

void CourseMedalBadge::Reflect(platform::Reflector& r) {
    r.Field("carousel", carousel);
    r.Field("course", course);
    r.Field("image", image);
    r.Field("medalSprites", medalSprites);
}

// A medal may have been won since the carousel last showed.
void CourseMedalBadge::OnEnable() {
    shown_ = -1;
    Show();
}

void CourseMedalBadge::LateUpdate() {
    if (carousel && carousel->id != shown_) Show();
}

void CourseMedalBadge::Show() {
    if (!image) return;
    shown_ = carousel ? carousel->id : course;
    const auto index = static_cast<size_t>(StoredMedal(shown_));
    if (index < medalSprites.size()) image->sprite = medalSprites[index];
    // No medal yet: nothing at all, not a faint empty ring over the course's picture.
    image->SetEnabled(index > 0);
}

}  // namespace kelkka
