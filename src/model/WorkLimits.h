#pragma once
// Limits of the model's long work, given to the code that does it. Production
// keeps these values; a test gives its own, to reach on a small input what
// only a large or faulty one reaches, or to follow the work instead of the
// clock.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "model/CancelLookSpacing.h"

struct WorkLimits {
    // Keeping one segment in the faceting gives up after this many flip
    // tries, where its own rule (SegmentFlipTries) allows more.
    std::size_t segmentFlipTries = SIZE_MAX;
    // The calculation's watches look at the user's input at most once an
    // interval; 0 looks at every ask.
    std::chrono::milliseconds cancelLookInterval = CancelLookSpacing::kLookInterval;
    // The long loops of the faceting, the sizing, the mesher and the
    // calculation ask for Escape at their first item and every so many after.
    std::size_t itemsBetweenLooks = CancelLookSpacing::kItemsBetweenLooks;
    // A mesh element with an edge longer than this fails the quality check
    // as a folded one does.
    double longestSoundEdge = std::numeric_limits<double>::infinity();
    // A section's mesh takes no more elements than this, nor than the memory
    // the program may use allows (MeshElementLimit).
    int meshElements = std::numeric_limits<int>::max();
};
