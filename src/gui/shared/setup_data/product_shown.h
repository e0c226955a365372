// Whether the setup screens show a fertility product.
#pragma once

namespace veltrin::config {
class ConfigRef;
}  // namespace veltrin::config

namespace Gui {

// True when the configuration has product `product`, its control style is
// not disabled and its blend name is not "Disabled".
bool product_shown(const veltrin::config::ConfigRef& config, int product);

}  // namespace Gui
