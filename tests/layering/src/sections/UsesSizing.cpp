#include "sections/TouchingLoops.h"
#include "../sizing/PlaneMeshSizing.h"
