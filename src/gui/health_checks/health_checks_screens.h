// The health-check screens: until each is built, it shows
// the standard frame with its title, window id and name.
#pragma once

#include "gui/screen_base/placeholder_screen.h"

namespace Gui {

class KRotorHealthCheckScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KRotorVoltageCurrentNoLoadTestScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KRotorVoltageCurrentLoadedTestScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class VelloxHealthChecksScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class VelloxVoltageCurrentTestScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class SystemHealthChecksScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class SystemVoltageCurrentTestScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KRotorInsecticideHealthCheckScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KRotorInsecticideVoltageCurrentTestScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};

}  // namespace Gui
#include "gui/health_checks/krotor_insecticide_calibration_screen.h"
