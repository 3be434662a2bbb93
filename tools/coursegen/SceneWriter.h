// The race scene of a course as scene-file text.
#pragma once

#include <string>

#include "CourseProfile.h"

namespace coursegen {

std::string WriteScene(const Course& course);

}  // namespace coursegen
