#pragma once
#include "sizing/WallThickness.h"
#include "model/CalculationCancel.h"
#include "calc/SectionMoments.h"
