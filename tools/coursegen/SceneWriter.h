// The race scene of a course as scene-file text.
#pragma once

#include <string>

#include "CourseProfile.h"

namespace coursegen {

std::string WriteScene(const Course& course);

// The template the course's terrain streamer copies (templates/<name>.json): one segment of
// snow waves in the course's snow, scaled down to its waves, behind its ground. Empty name
// and text for a course without waves.
std::string WavesTemplateName(const Course& course);
std::string WriteWavesTemplate(const Course& course);

}  // namespace coursegen
