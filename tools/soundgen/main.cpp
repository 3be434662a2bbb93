// kelkka-soundgen OUTDIR: writes every sound of the game as a WAV file under OUTDIR
// (data/sounds in the source tree).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/soundgen/Catalogue.h"
#include "tools/soundgen/Wav.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelkka-soundgen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (const soundgen::SoundFile& file : soundgen::Catalogue()) {
        const std::filesystem::path path = out / (file.path + ".wav");
        std::filesystem::create_directories(path.parent_path());
        const std::vector<std::uint8_t> bytes = soundgen::EncodeWav(file.make(), file.coding);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        std::printf("%s\n", path.string().c_str());
    }
    return 0;
}
