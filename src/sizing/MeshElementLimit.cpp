// The element limit from the memory the program may use.

#include "sizing/MeshElementLimit.h"

#include "sizing/ProgramMemory.h"

#include <algorithm>

namespace {

// Peak memory of a calculation per element of its mesh, meshing and solid
// model together (measured: 4.4 GB for 848,000 elements of a thin strip).
constexpr double kPeakBytesPerElement = 5500.0;
constexpr double kShareOfMemory = 0.25;
constexpr int kLeastElements = 100'000;
// Near a million elements the mesher already takes minutes.
constexpr int kMostElements = 1'000'000;

}  // namespace

int MeshElementLimitFor(std::uint64_t usableBytes)
{
    const double fairShare = kShareOfMemory * static_cast<double>(usableBytes) / kPeakBytesPerElement;
    return static_cast<int>(std::clamp(fairShare, static_cast<double>(kLeastElements),
                                       static_cast<double>(kMostElements)));
}

int MeshElementLimit()
{
    // Unknown memory gets the floor.
    return MeshElementLimitFor(UsableMemoryBytes(ReadMemoryReadings()));
}
