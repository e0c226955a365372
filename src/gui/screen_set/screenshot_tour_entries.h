// What the diagnostic screenshot tour pictures: the diagnose screens into
// "./log/screenshots/diagnose/" and the setup screens into
// "./log/screenshots/setup/", each with its window parameters, its most
// pictures and its file pattern; and every file a tour can write. Nothing
// under the option disable_screenshots. GTK thread only.
#pragma once

#include <string>
#include <vector>

#include "gui/screen_set/screenshot_tour.h"

namespace Gui {

// Makes each group's folder (with its parents) and appends the group's
// entries; a group whose folder cannot be made is left out.
void add_screenshot_entries(ScreenshotList& list);

// Appends the full path of every picture a tour can write, in tour order;
// builds no screen.
void screenshot_file_names(std::vector<std::string>& names);

}  // namespace Gui
