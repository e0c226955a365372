// The Terravo Express screens.
#pragma once

#include "gui/terravo/terravo_express_screen.h"
#include "gui/terravo/terravo_parameter_screen.h"
