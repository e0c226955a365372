// Switching Kalvorn No Seed Logging on and off from the Kalvorn hub. Each
// switch is handed to the client/farm/field store's owner, which selects
// the fields, edits the configuration and then posts the system event and
// the popup; the GTK thread does not wait.
#pragma once

#include <string>

namespace Gui {

// Selects (creating it when missing) the "Kalvorn Test" field and turns
// the setting on. When the field cannot be had or saved: "Error creating a
// Kalvorn Test field", previous_field (when not empty) is selected again
// and the setting stays; when the configuration refuses the
// setting: previous_field (when not empty) is selected again, no event is
// posted and the refusal's message shows.
void switch_kalvorn_no_seed_logging_on(const std::string& previous_field);

// Turns the setting off and, when the change holds, selects previous_field
// again (when not empty) and posts the disabled event; a refusal shows its
// message.
void switch_kalvorn_no_seed_logging_off(const std::string& previous_field);

}  // namespace Gui
