#include "solver/ProfileSolver.h"
#include "calc/CalculationDriver.h"
