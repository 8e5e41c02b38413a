#pragma once
// Sine, cosine and tangent of whole degrees from small fixed tables, the same ones
// the module uses, so that gauges, clock hands, needles and ring controls drawn by
// the designer and the emulator agree with the module to the pixel.

namespace pelmora {

// Any angle; values from the 0..90 table folded by quadrant.
float sinDeg(int angle);
float cosDeg(int angle);
// Angles 0..45; an angle outside is taken as the nearer end of that range.
float tanDeg(int angle);

}  // namespace pelmora
