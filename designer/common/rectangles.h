#pragma once
// Whether one widget rectangle lies inside another: the project check, the build's overlap
// groups and its group checks ask the same question with the same rule.

namespace kestrune {

// True unless the rectangle (x2, y2, w2, h2) lies wholly inside (x, y, w, h), edges
// included. A rectangle covers x to x + w - 1; one of negative width or height spans
// back from x (y), and one of width and height 0 is never inside another and holds none.
bool rectNotInside(int x, int y, int w, int h, int x2, int y2, int w2, int h2);

}  // namespace kestrune
