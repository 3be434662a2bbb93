#include "dormant/sled/BackupVoice.h"

namespace kelkka {

const std::array<float, kBackupVoiceLayers> kDefaultMinRpm = {
    500, 750, 1120, 1669, 2224, 2783, 3335, 3882, 4355, 4833, 5384, 5943, 6436, 6928, 7419, 7900};
const std::array<float, kBackupVoiceLayers> kDefaultNormalRpm = {
    720, 930, 1559, 2028, 2670, 3145, 3774, 4239, 4721, 5194, 5823, 6313, 6808, 7294, 7788, 8261};
const std::array<float, kBackupVoiceLayers> kDefaultMaxRpm = {
    920, 1360, 1829, 2474, 2943, 3575, 4036, 4525, 4993, 5625, 6123, 6616, 7088, 7589, 8060, 10000};
const std::array<float, kBackupVoiceLayers> kDefaultPitching = {
    0.12f, 0.12f, 0.12f, 0.12f, 0.11f, 0.10f, 0.09f, 0.08f,
    0.06f, 0.06f, 0.06f, 0.06f, 0.06f, 0.06f, 0.06f, 0.06f};

namespace {
// The first layer stays at full volume below its band, so the engine never falls silent;
// the eleventh fades in over the upper half of its band only; the last bends its pitch
// further at the top.
constexpr int kFloorLayer = 0;
constexpr int kLateFadeLayer = 10;
constexpr int kTopLayer = kBackupVoiceLayers - 1;
}  // namespace

LayerSetting BackupVoiceLayer(int layer, float r, const BackupVoiceTables& t) {
    const auto i = static_cast<size_t>(layer);
    const float lo = t.minRpm[i];
    const float mid = t.normalRpm[i];
    const float hi = t.maxRpm[i];
    const float p = t.pitching[i];
    LayerSetting out;
    if (r < lo) {
        out.volume = layer == kFloorLayer ? 100.0f : 0.0f;
    } else if (r < mid) {
        const float x = (r - lo) / (mid - lo);
        out.volume = layer == kLateFadeLayer ? 2.0f * x - 1.0f : x;
        out.pitch = 1.0f - p + p * x;
    } else if (r <= hi) {
        const float bend = layer == kTopLayer ? p + 0.1f : p;
        out.volume = 1.0f;
        out.pitch = 1.0f + bend * (r - mid) / (hi - mid);
    } else if (i + 1 < t.maxRpm.size()) {
        out.volume = 1.0f - (r - hi) / ((t.maxRpm[i + 1] - hi) / t.rangeDivider);
    }
    return out;
}

}  // namespace kelkka
