#pragma once
#include "sizing/WallThickness.h"
#include "solver/CalculationCancel.h"
#include "calc/SectionMoments.h"
