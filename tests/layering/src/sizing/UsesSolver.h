#pragma once
#include "sizing/WallThickness.h"
#include "mesh/CurveGrading.h"
#include "solver/TaskThreads.h"
