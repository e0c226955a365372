// The files the diagnostic screenshot tour writes: every picture a tour can
// make of the diagnose and setup screens, whether or not the configuration
// has that many pages. Empty under the option disable_screenshots.
#pragma once

#include <string>
#include <vector>

namespace Gui {

// Paths relative to the working folder, beginning "./log/screenshots/".
std::vector<std::string> screenshot_tour_paths();

}  // namespace Gui
