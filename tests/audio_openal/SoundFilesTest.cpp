// The shipped sounds: data/sounds holds exactly what tools/soundgen makes, every file is in
// the folder's README with its true length, loops join without a jump and one-shots start
// and end in silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "tools/soundgen/Catalogue.h"
#include "tools/soundgen/Wav.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(KELKKA_DATA_DIR) / "sounds";

// A file that cannot be opened gives an empty vector, which then fails the callers' checks. The
// stream buffer iterators copy every byte, whitespace included.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins byte pairs, low byte first, and the cast restores the sign: 0x00 0x80 becomes -32768. This
// holds for 16-bit mono clips, and an odd last byte is dropped.
std::vector<int> Samples(const platform::AudioClip& clip) {
    std::vector<int> out;
    for (size_t i = 0; i + 1 < clip.data.size(); i += 2) {
        out.push_back(static_cast<std::int16_t>(clip.data[i] | (clip.data[i + 1] << 8)));
    }
    return out;
}

struct ReadmeRow {
    double seconds = 0.0;
    bool loop = false;
};

// "| `engine/idle.wav` | 1.50 | yes | … |" rows, by path without extension.
std::map<std::string, ReadmeRow> ReadmeRows() {
    std::ifstream in(kSounds / "README.md");
    std::map<std::string, ReadmeRow> rows;
    for (std::string line; std::getline(in, line);) {
        // Skips the prose, the table's heading and its separator line, since only file rows have a
        // backtick in the first cell.
        if (line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells;
        // The leading bar is dropped first, or the split would yield an empty cell in front and
        // shift the columns.
        std::stringstream cellsIn(line.substr(1));
        for (std::string cell; std::getline(cellsIn, cell, '|');) {
            // For a blank cell the search returns npos and the whole cell is erased. The next line
            // then adds 1 to npos, which wraps to 0 and is valid on an empty string.
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        if (cells.size() < 3) continue;
        const std::string file = cells[0].substr(1, cells[0].size() - 2);  // without backticks
        // Cutting the four characters of ".wav" turns engine/idle.wav into engine/idle, the form
        // in which the catalogue gives its paths.
        rows[file.substr(0, file.size() - 4)] = {std::strtod(cells[1].c_str(), nullptr),
                                                 cells[2] == "yes"};
    }
    return rows;
}

TEST(SoundFiles, TheCommittedFilesAreExactlyWhatTheGeneratorMakes) {
    std::set<std::string> made;
    for (const soundgen::SoundFile& file : soundgen::Catalogue()) {
        made.insert(file.path);
        const std::vector<std::uint8_t> committed = ReadFile(kSounds / (file.path + ".wav"));
        // Compared inside EXPECT_TRUE so that a mismatch prints the message and not two whole
        // files as bytes.
        EXPECT_TRUE(committed == soundgen::EncodeWav(file.make(), file.coding))
            << file.path << ".wav differs from what kelkka-soundgen makes: rebuild the sounds";
    }
    // The loop above finds files that are missing or changed. This one finds the opposite, files
    // on disk that the catalogue does not know.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSounds)) {
        if (entry.path().extension() != ".wav") continue;
        std::string path =
            std::filesystem::relative(entry.path(), kSounds).replace_extension().string();
        EXPECT_TRUE(made.count(path)) << path << ".wav is not made by the generator";
    }
}

TEST(SoundFiles, EveryFileIsListedWithItsLengthAndLoopsJoinOrEndsAreSilent) {
    const std::map<std::string, ReadmeRow> rows = ReadmeRows();
    // Equal counts, together with finding each catalogue path below, also rule out rows for sounds
    // that no longer exist.
    EXPECT_EQ(rows.size(), soundgen::Catalogue().size());
    for (const soundgen::SoundFile& file : soundgen::Catalogue()) {
        SCOPED_TRACE(file.path);
        auto row = rows.find(file.path);
        ASSERT_NE(row, rows.end()) << "missing from data/sounds/README.md";
        const std::vector<std::uint8_t> bytes = ReadFile(kSounds / (file.path + ".wav"));
        const std::shared_ptr<platform::AudioClip> clip = platform::ParseWav(bytes);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->frequency, 22050);
        EXPECT_EQ(clip->bitsPerSample, 16);
        // A length listed with two decimals can be off by up to 0.005 s from rounding, and the
        // tolerance sits just above that.
        EXPECT_NEAR(clip->length(), row->second.seconds, 0.006);
        EXPECT_EQ(row->second.loop, file.loop);
        EXPECT_LE(clip->length(), 20.0f);

        const std::vector<int> s = Samples(*clip);
        // Ends the test here for a clip that is too short, so the first and last samples used
        // below do exist.
        ASSERT_GT(s.size(), 100u);
        // The comparison is by absolute value, so a negative swing counts as much as a positive
        // one. Samples are ints, so even -32768 has a valid absolute value.
        const int peak = std::abs(*std::max_element(
            s.begin(), s.end(), [](int a, int b) { return std::abs(a) < std::abs(b); }));
        EXPECT_GT(peak, 32767 / 4) << "too quiet to be heard in the mix";
        if (file.loop) {
            // Played round, the last sample steps into the first no further than the sound
            // itself ever steps from one sample to the next.
            int largestStep = 0;
            for (size_t i = 1; i < s.size(); ++i)
                largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
        } else {
            // 330 is about 1 % of the 16-bit full scale of 32767, so a one-shot may start and end
            // slightly off zero.
            EXPECT_LE(std::abs(s.front()), 330) << "starts with a click";
            EXPECT_LE(std::abs(s.back()), 330) << "ends with a click";
        }
    }
}

}  // namespace
