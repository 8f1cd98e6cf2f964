#pragma once

struct JumpMapMarks;
class wxDC;

// Draws the marks of the forces over the reduced map's picture: plain squares or boxes
// with a black outline, then the organisation's ellipse in a black line 2 pixels wide.
void PaintJumpMapMarks(wxDC& dc, const JumpMapMarks& marks);
