#include "app/ScratchDataDir.h"

#include <cstdlib>

#include "platform/services/prefs/PrefsStore.h"

namespace kelkka {

ScratchDataDir::ScratchDataDir(const std::string& purpose) {
    std::string pattern = std::filesystem::temp_directory_path() / ("kelkka-" + purpose + "-XXXXXX");
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + pattern);
    path_ = pattern;
}

ScratchDataDir::~ScratchDataDir() {
    // The store keeps its file open; close it before its folder goes.
    platform::SetActivePrefsStore(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace kelkka
