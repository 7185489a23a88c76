#pragma once
// The plane faceting as the section builder calls it: besides done,
// cancelled and corrupted data, it tells where the facets could not follow
// a loop, so that the builder can refuse the section there.

class CSectModel;
struct T_SECTION_D;

// A segment of a section curve, from a section point, that the facets could
// not follow.
struct FacetingGap {
    int curveId = 0;
    int pointId = 0;
};

// As CSectModel::FacetPlaneSection (2 done, 1 cancelled, 0 corrupted data,
// reported), and 0 with gap filled in and nothing reported where a loop
// segment could not be kept.
int FacetPlaneSectionOrFindGap(CSectModel& model, T_SECTION_D& section, bool showProgress, FacetingGap& gap);
