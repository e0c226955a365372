// Asks the planter control thread to apply its configuration again and to
// reread its debug switches, by sending it the selected field once more.
#pragma once

void notify_planter_control_config();
