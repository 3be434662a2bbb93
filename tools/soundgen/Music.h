// The music loops, composed as note lists and played on small chiptune instruments.
#pragma once

#include "tools/soundgen/Synth.h"

namespace soundgen {

// A calm A minor loop with bells and a pad, 120 beats a minute, eight bars: 16 s.
Samples MenuMusic();
// A driving E minor loop with drums, 150 beats a minute, eight bars: 12.8 s.
Samples RaceMusic();
// The race loop in the keys and tempi of the boulder valley, the quarry and the high fell.
Samples ValleyMusic();
Samples QuarryMusic();
Samples FellMusic();

}  // namespace soundgen
