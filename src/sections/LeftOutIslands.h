#pragma once
// Material drawn inside a hole: a domain that does not reach the section's
// outline takes no part in the calculation, and generation says so for each
// such island, so that no drawn material is left out unseen.

#include <vector>

class CSectModel;
struct T_SECTION_D;

// The unused domains that are material, in ascending id: counted from the
// used domains across the fewest curves, an island lies an even number of
// curves in (across a hole's edge, then across its own). A hole, or a part
// of one, lies an odd number in.
std::vector<int> LeftOutIslands(const T_SECTION_D& section);

// One output line per island of the new section: which domain, why it is left
// out and how to calculate it, naming the drawn curves of its outline.
void ReportLeftOutIslands(const CSectModel& model, const T_SECTION_D& section);
