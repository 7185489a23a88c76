#pragma once
#include "calc/SectPropFem.h"
#include "workflow/CalculationDriver.h"
