#include "race/SceneChanger.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "race/SceneCourse.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

void SceneChanger::Reflect(platform::Reflector& r) {
    r.Field("Anim", Anim);
    r.Field("Img", Img);
    r.Operation("Scene2", [this] { Scene2(); });
}

void SceneChanger::Scene2() { StartRoutine("Fade", Fade()); }

platform::Routine SceneChanger::Fade() {
    Anim->SetBool("Fade", true);
    // Checked once a frame, frozen time or not; the course loads once the screen is dark.
    co_await platform::WaitUntil{[this] { return Img->color.a == 1.0f; }};
    const int level = savedstate::SPrefs::GetInt(savedstate::keys::SelectedLevel);
    engine().LoadScene(SceneOfCourse(level));
}

}  // namespace kelkka
