/*
 * Drives a bank of looping layers from the measured wheel speed. Start finds the wheel and the
 * sources and starts the voices; each Update then measures once and sets volume and pitch layer by
 * layer.
 */
#include "dormant/sled/EngineSoundBackup.h"

#include <algorithm>

#include "dormant/sled/BackupVoice.h"
#include "platform/core/Reflect.h"

namespace kelkka {

EngineSoundBackup::EngineSoundBackup()
    : MinRpmTable(kDefaultMinRpm.begin(), kDefaultMinRpm.end()),
      NormalRpmTable(kDefaultNormalRpm.begin(), kDefaultNormalRpm.end()),
      MaxRpmTable(kDefaultMaxRpm.begin(), kDefaultMaxRpm.end()),
      PitchingTable(kDefaultPitching.begin(), kDefaultPitching.end()) {}

void EngineSoundBackup::Reflect(platform::Reflector& r) {
    r.Field("MinRpmTable", MinRpmTable);
    r.Field("NormalRpmTable", NormalRpmTable);
    r.Field("MaxRpmTable", MaxRpmTable);
    r.Field("PitchingTable", PitchingTable);
    r.Field("RangeDivider", RangeDivider);
    r.Field("PaskaRpm", PaskaRpm);
    WheelMeter::Reflect(r);
    ReflectAudioBank(r, Audio);
}

void EngineSoundBackup::Start() {
    FindWheel();
    // The bank has to be resolved before the loop below plays its voices.
    ResolveAudioBank(Audio);
    for (int i = 0; i < kAudioBankSize; ++i) PlayVoice(Audio, i);
}

void EngineSoundBackup::Update() {
    PaskaRpm = Measure(PaskaRpm).rpm;
    // The tables are views of the member tables, so nothing is copied per frame.
    const BackupVoiceTables tables{MinRpmTable, NormalRpmTable, MaxRpmTable, PitchingTable,
                                   RangeDivider};
    // Shorter tables from a scene drive only the layers they describe.
    const size_t layers = std::min({MinRpmTable.size(), NormalRpmTable.size(), MaxRpmTable.size(),
                                    PitchingTable.size(), Audio.size()});
    for (size_t i = 0; i < layers; ++i) {
        // With the default tables, layer 0 at 610 is halfway from 500 to 720: volume 0.5, pitch
        // 0.94.
        const LayerSetting s = BackupVoiceLayer(static_cast<int>(i), PaskaRpm, tables);
        platform::AudioSource* layer = Audio[i];
        if (!layer) continue;
        // Tests whether a value is present, not whether it is nonzero, so a volume of 0 still
        // silences the layer.
        if (s.volume) layer->SetVolume(*s.volume);
        if (s.pitch) layer->pitch = *s.pitch;
    }
}

}  // namespace kelkka
