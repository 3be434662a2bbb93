// Registers the audio components under their plain names ("AudioSource", "AudioListener").
#pragma once

namespace platform {

void RegisterAudioComponents();

}  // namespace platform
