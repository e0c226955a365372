// The configuration data snapshot and the display settings as the other
// threads and event subscribers get them: filling the snapshot from the live
// stores, and the packets and events that carry it or the display settings.
// Any thread but the manager's (filling takes the configuration-write mutex).
#pragma once

#include "config/change_set/config_data_snapshot.h"

struct DisplayConfig;

namespace ThreadComm {

// Fills *target from the stores: the selected client, farm and field, the
// calling thread's configuration and the test stand's settings. When the
// selected field differs from what *target held, *field_changed and
// *changed are set; when the test stand's settings differ, *changed is set
// (either may be null; neither is ever cleared).
void fill_config_data(ConfigData* target, bool* changed = nullptr, bool* field_changed = nullptr);

// A default configuration (built once per run) with "Default Client" and
// "Default Farm", and the test stand's defaults.
void default_config_data(ConfigData* target);

// The GUI's configuration data packet, with the given snapshot or a filled one.
void post_config_data_to_gui(const ConfigData& data);
void post_config_data_to_gui();

// A ConfigDataEvent with the given snapshot or a filled one; false when the
// bus no longer takes events.
bool publish_config_data_event(const ConfigData& data);
bool publish_config_data_event();

// The display settings, given or the current ones, to the GUI and the
// planter control thread; then the demo-data switch follows their layouts.
void post_display_config(const DisplayConfig& config);
void post_display_config();

// A DisplayConfigEvent with the given or the current display settings;
// false when the bus no longer takes events.
bool publish_display_config_event(const DisplayConfig& config);
bool publish_display_config_event();

}  // namespace ThreadComm
