// Asks the planter control thread to apply its current configuration again.
#pragma once

void notify_planter_control_config();
