#pragma once
// Which of the curves a section was drawn from passes nearest a place in it,
// so that a message can name the curve the user sees there.

class CSectModel;
struct T_SECTION_D;

// The drawn curve of the section nearest xy, 0 when none of its drawn curves
// is left; distance, when given, is how far it passes from xy.
int NearestDrawnCurve(const CSectModel& model, const T_SECTION_D& section, const double xy[2],
                      double* distance = nullptr);
