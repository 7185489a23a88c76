#pragma once
// A plane section meshed and its properties calculated in the user's view:
// the new mesh is drawn before the properties are calculated, and one bar
// shows both, never moving back.

#include "workflow/DocumentHost.h"

struct T_SECTION_D;

enum class PlaneCalculation { MeshFailed, PropertiesFailed, Calculated };

// meshLevel and meshSize as the mesh driver takes them. calculationStart
// receives when the property calculation began (SteadySeconds), for
// HoldRestOfSecond. The mesh stays in the model's finite-element maps.
PlaneCalculation MeshAndCalculatePlane(DocumentContext& document, T_SECTION_D* section, int meshLevel,
                                       double meshSize, double& calculationStart);
