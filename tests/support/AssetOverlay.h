// The shipped data folder with some scene files replaced: links to everything shipped, and
// the test's own versions of the scenes it writes. Installed as the asset folder while it
// lives.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Paths.h"
#include "support/TempDir.h"

namespace testsupport {

class AssetOverlay {
public:
    AssetOverlay() : shipped_(platform::AssetDir()) {
        for (const auto& entry : std::filesystem::directory_iterator(shipped_)) {
            if (entry.path().filename() == "scenes") continue;
            std::filesystem::create_symlink(entry.path(), dir_.Path() / entry.path().filename());
        }
        std::filesystem::create_directory(dir_.Path() / "scenes");
        for (const auto& entry : std::filesystem::directory_iterator(shipped_ / "scenes")) {
            std::filesystem::create_symlink(entry.path(),
                                            dir_.Path() / "scenes" / entry.path().filename());
        }
        platform::SetAssetDir(dir_.Path());
    }
    ~AssetOverlay() { platform::SetAssetDir({}); }
    AssetOverlay(const AssetOverlay&) = delete;
    AssetOverlay& operator=(const AssetOverlay&) = delete;

    const std::filesystem::path& Shipped() const { return shipped_; }
    // Writes scenes/<name>.json, replacing the shipped one if there is one.
    void WriteScene(const std::string& name, const std::string& text) {
        const auto file = dir_.Path() / "scenes" / (name + ".json");
        std::filesystem::remove(file);
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path shipped_;
    TempDir dir_;
};

}  // namespace testsupport
