#include "solver/ProfileSolver.h"
#include "calc/SectPropFem.h"
