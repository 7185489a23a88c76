#pragma once
// The checks a command runs on a position or a curve width before it stores
// it: each warns and returns false for a value the model cannot hold (not a
// number, or beyond its largest coordinate), so the command can stop before
// it changes anything.

class CSectModel;

// True when the model can hold a point at the global position.
bool CheckHeldPosition(const CSectModel& model, const double global[2]);

// True when the model can hold the curve width.
bool CheckHeldWidth(const CSectModel& model, double width);

// True when the model can hold the angle, in degrees, within the same bound.
bool CheckHeldAngle(const CSectModel& model, double angle);
