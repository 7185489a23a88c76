#pragma once
#include "frame/DocumentSections.h"
