// The seed-sensor text of a planter row on the level-two pages: "update"
// while its sensing module is updated, "detecting" or "missing" until a
// module reports the row's seed data, else the sensor kind. GTK thread only.
#pragma once

#include <string>

namespace Gui {

class ConfigDiagnosticInfo;
struct GuiDisplayData;

// updating: the base's test that the row's sensing module is updated.
std::string seed_sensor_text(const ConfigDiagnosticInfo& diag, const GuiDisplayData& live, int row, bool updating);

}  // namespace Gui
