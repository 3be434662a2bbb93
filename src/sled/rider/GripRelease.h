// The rider's grip rules, free of the engine: when a helmet strike, or a sled left lying on
// its back, lets go of the sled.
#pragma once

namespace kelkka {

// The periodic helmet check. `hajotaSidos` is its one-shot guard, `oteKirposi` the shared
// released flag. Returns whether the grip joint must be broken now (its break force set
// to 0), which happens only if the grip was not already lost.
bool TarkistaKyparaRule(bool kyparaMaassa, bool& hajotaSidos, bool& oteKirposi);

// Pinned under a sled on its back, the rider's shoulders can hold his helmet off the snow,
// and the run would go on until the tank ran dry. A sled whose top has faced down (more
// than 120 degrees from upright) at this many helmet checks in a row (1.6 s) counts as a
// strike: no flip turns that slowly. `checksOnBack` is kept by the caller between checks.
constexpr int kChecksOnItsBack = 8;
bool OnItsBackTooLong(float sledAngleDegrees, int& checksOnBack);

}  // namespace kelkka
