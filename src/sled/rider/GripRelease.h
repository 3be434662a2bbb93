// The rider's grip rule, free of the engine: when a helmet strike lets go of the sled.
#pragma once

namespace kelkka {

// The periodic helmet check. `hajotaSidos` is its one-shot guard, `oteKirposi` the shared
// released flag. Returns whether the grip joint must be broken now (its break force set
// to 0), which happens only if the grip was not already lost.
bool TarkistaKyparaRule(bool kyparaMaassa, bool& hajotaSidos, bool& oteKirposi);

}  // namespace kelkka
