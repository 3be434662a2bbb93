// Loads a scene file kept beside a test into a running engine, next to whatever is already
// there, and wakes it as a scene load does.
#pragma once

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"

namespace testsupport {

inline void LoadTestScene(platform::Engine& engine, const std::filesystem::path& file) {
    platform::SceneLoader loader(engine);
    loader.LoadScene(file);
    loader.WakeAll();
}

}  // namespace testsupport
