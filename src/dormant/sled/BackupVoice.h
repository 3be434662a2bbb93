// The alternative engine voice: sixteen sound layers crossfaded over bands of revolutions,
// each with its own pitch bend. Free of the engine; the component applies the results.
#pragma once

#include <array>
#include <optional>
#include <span>

namespace kelkka {

inline constexpr int kBackupVoiceLayers = 16;

// Revolution bands (degrees per second) and pitch bends of a fresh component.
extern const std::array<float, kBackupVoiceLayers> kDefaultMinRpm;
extern const std::array<float, kBackupVoiceLayers> kDefaultNormalRpm;
extern const std::array<float, kBackupVoiceLayers> kDefaultMaxRpm;
extern const std::array<float, kBackupVoiceLayers> kDefaultPitching;

struct BackupVoiceTables {
    std::span<const float> minRpm, normalRpm, maxRpm, pitching;
    float rangeDivider = 4.0f;
};

// What one layer's source gets; an empty value is left as it is. Volumes are not limited
// here: the audio source keeps them in [0, 1].
struct LayerSetting {
    std::optional<float> volume;
    std::optional<float> pitch;
};

// Layer `layer` (which the tables must hold) at revolutions r. Above its band a layer fades
// out towards the next layer's Max; the last layer of the tables is left alone there.
LayerSetting BackupVoiceLayer(int layer, float r, const BackupVoiceTables& tables);

}  // namespace kelkka
