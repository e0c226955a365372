/*
 * Forwards to the field store, which sends the selected field again.
 */
#include "config/planter_control_notify.h"

#include "config/cff/client_farm_field_store.h"

void notify_planter_control_config() { FieldConfig::send_selected_to_planter_control(); }
