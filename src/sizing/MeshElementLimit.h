#pragma once

// How many elements a plane section's mesh may bring, so that the mesher and
// the solid model stay within a fair share of the memory the program may use.

#include <cstdint>

// A quarter of usableBytes over the peak bytes a calculation takes per
// element, kept between a floor that every machine holds and a ceiling past
// which the mesher takes minutes.
int MeshElementLimitFor(std::uint64_t usableBytes);

// The limit for the memory this program may use (UsableMemoryBytes): the
// least of the physical memory, its control group's limit and its
// address-space limit.
int MeshElementLimit();
