// The companion gateway's links as the program runs them: the configuration
// manager's snapshot, replacement and display settings, the planter model's
// record builder and the clock service.
#pragma once

#include "companion/companion_gateway_links.h"

veltrin::companion::CompanionGatewayLinks& companion_gateway_program_links();
