// The two music loops, composed as note lists and played on small chiptune instruments.
#pragma once

#include "tools/soundgen/Synth.h"

namespace soundgen {

// A calm A minor loop with bells and a pad, 120 beats a minute, eight bars: 16 s.
Samples MenuMusic();
// A driving E minor loop with drums, 150 beats a minute, eight bars: 12.8 s.
Samples RaceMusic();

}  // namespace soundgen
