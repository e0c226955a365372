// The idle ports the thread runs with until rate control installs its own:
// swath control stays off whatever is asked, and no insecticide section
// takes its rate from a row.
#include "dataproc/control_ports/control_ports.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(IdleControlPorts, SwathModeStaysOffWhateverIsAsked) {
  SwathModePort& swath = idle_swath_mode();
  swath.on_mode_request(3, 0, 0, true);
  swath.on_incab_switch(0x01);
  EXPECT_EQ(swath.before_autoload(true), 0);
  EXPECT_EQ(swath.after_autoload(2, 1, 1'000'000), 0);
  EXPECT_EQ(swath.current_mode(), 0);
}

TEST(IdleControlPorts, NoInsecticideSectionFollowsARow) {
  const std::array<int, 4> none{-1, -1, -1, -1};
  EXPECT_EQ(idle_vr_report().insecticide_section_rows(), none);
}

}  // namespace
