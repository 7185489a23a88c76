#pragma once
// The checks a command runs on a position, a curve's wall or a section's
// location before it stores it: each warns and returns false for a value the
// model cannot hold (not a number, beyond its largest coordinate, or a code
// it does not know), so the command can stop before it changes anything.

class CSectModel;

// True when the model can hold a point at the global position.
bool CheckHeldPosition(const CSectModel& model, const double global[2]);

// True when the model can hold the curve width.
bool CheckHeldWidth(const CSectModel& model, double width);

// True when the model can hold the angle, in degrees, within the same bound.
bool CheckHeldAngle(const CSectModel& model, double angle);

// True when the alignment is one of CENTER, LEFT and RIGHT and the model can
// hold the width: what a command that makes curves stores for their wall.
bool CheckCurveWall(const CSectModel& model, int alignment, double width);

// True when the section location is a finite number.
bool CheckHeldLocation(const CSectModel& model, double location);
