/*
 * Steps the toggle four times against a temporary file and checks both results: the returned
 * window number alternates 63 and 0, while each step writes the same line.
 */
#include "gui/dashboard/run_screen/gui_stress_timer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Gui {
namespace {

TEST(GuiStressToggleTest, WritesToggleAndOpensTheSystemsHubAndTheRunScreenInTurn) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  GuiStressToggle toggle;
  std::vector<int> windows;
  for (int tick = 0; tick < 4; ++tick) windows.push_back(toggle.step(out));
  EXPECT_EQ(windows, (std::vector<int>{63, 0, 63, 0}));
  std::rewind(out);
  std::string written(64, '\0');
  // Cuts the buffer to the bytes really read.
  written.resize(std::fread(written.data(), 1, written.size(), out));
  std::fclose(out);
  EXPECT_EQ(written, "toggle\ntoggle\ntoggle\ntoggle\n");
}

}  // namespace
}  // namespace Gui
