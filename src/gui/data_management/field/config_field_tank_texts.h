// The texts of the field setup screen's two tanks, which the tank summary
// and the leave check share.
#pragma once

#include <string>

namespace veltrin::config {
class PlanterConfig;
}

namespace Gui {

// The names of the hybrids the tank plants.
std::string tank_hybrids(const veltrin::config::PlanterConfig& config, int tank);
// The text with each "%s" replaced in turn by the values.
std::string with_texts(const char* format, const std::string& first, const std::string& second);

}  // namespace Gui
