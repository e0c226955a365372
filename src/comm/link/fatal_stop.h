// The end of the process when the data communication thread cannot run:
// the text is logged at critical level and the process ends with status 1.
// Tests install a hook that records the text instead.
#pragma once

#include <functional>
#include <string>

namespace Comm {

using FatalStopHook = std::function<void(const std::string& text)>;

// Calls the installed hook, or logs and ends the process.
void fatal_stop(const std::string& text);
// Installs hook; an empty one restores the default.
void set_fatal_stop_hook(FatalStopHook hook);

}  // namespace Comm
