#pragma once

// Properties > Calculate: which of the selected sections are calculated, the
// questions about them, one undo action "Calculate sectional properties" for
// the run, and the sections calculated one after another.

#include <vector>

#include "workflow/DocumentHost.h"

// sectionIds in ascending order, not empty. meshLevel 1..5 with meshSize 0,
// or level 0 with a size greater than 0. Sections already calculated are
// skipped unless recalculate; a plane section whose curves Generate would
// refuse now is refused with Generate's reason, before any change; pauseAfterEach shows the pause dialog after
// each plane section. Escape at any look at the user's input cancels the
// run: the model is left as it was, byte for byte, with no undo action, and
// only the line that tells of the cancel remains. Each plane section's
// meshing and solution share one bar that never moves back.
void CalculateProperties(DocumentContext& document, const std::vector<int>& sectionIds, int meshLevel,
                         double meshSize, bool recalculate, bool pauseAfterEach);
