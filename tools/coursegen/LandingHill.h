// The landing hill below a jump's lip, shaped so that the flights off the lip meet it nearly
// along their path over the whole band of take-off speeds the sleds reach: a rounded knoll
// after the lip where the slowest flights come down, then the landing slope, steepening as
// the faster flights come down further and steeper, every one of them meeting it at the same
// small speed across the snow, then a bend back to level snow that the fastest landing
// takes at a set extra load.
#pragma once

#include <vector>

namespace coursegen {

struct HillShape {
    float lipDegrees = 10.0f;  // the kicker's heading at its lip
    float air = 1.5f;          // seconds in the air of the slowest take-off: the jump's size
    float across = 8.0f;       // m/s: the flights' speed across the slope as they touch down
    float slowest = 44.0f;     // the band of take-off speeds the landing slope serves, m/s
    float fastest = 66.0f;
    float bendG = 3.0f;        // the bend's load at the speed of the fastest landing, in g
};

class LandingHill {
public:
    explicit LandingHill(const HillShape& shape);
    // The snow's height relative to the lip at `d` metres past it; level past the end.
    float Height(float d) const;
    // From the lip to where the snow is level again.
    float Length() const { return kStep * (heights_.size() - 1); }
    float Drop() const { return -heights_.back(); }
    // Where the landing slope begins and ends (the slowest and the fastest touch down).
    float BandStart() const { return bandStart_; }
    float BandEnd() const { return bandEnd_; }

private:
    static constexpr float kStep = 0.25f;
    std::vector<float> heights_;
    float bandStart_ = 0.0f, bandEnd_ = 0.0f;
};

}  // namespace coursegen
