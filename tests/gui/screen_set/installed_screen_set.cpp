// The test binary's GUI is set up as the program's: every screen is given
// to the window manager and the GUI data model before the first test.
#include <gtest/gtest.h>

#include "gui/screen_set/screen_set.h"

namespace {

class ScreenSetEnvironment final : public testing::Environment {
 public:
  void SetUp() override { Gui::install_screen_set(); }
};

[[maybe_unused]] const testing::Environment* const kScreenSetEnvironment =
    testing::AddGlobalTestEnvironment(new ScreenSetEnvironment);

}  // namespace
