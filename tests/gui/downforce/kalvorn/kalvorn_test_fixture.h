// The fixture of the Kalvorn test screens on the real main window: a
// Kalvorn planter in force, the system information with the Kalvorn
// presence bits, the test records posted as the data processing thread
// posts them, and the commands the screens post with their values.
#pragma once

#include <cstdint>
#include <vector>

#include "dataproc/system_info/system_info_queries.h"
#include "gui/config_screen/vc_screen_fixture.h"
#include "gui/downforce/kalvorn/kalvorn_test_base.h"
#include "packets/gui_packets.h"

namespace Gui::test {

class KalvornTestScreenTest : public VcScreenTest {
 protected:
  using Config = veltrin::config::PlanterConfig;

  static Config kalvorn_planter(int rows = 16) {
    Config config = planter(rows, Drive::DRIVE_SYSTEM_GROUND);
    config.mutable_down_force()->set_down_force_system(
        veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
    return config;
  }
  static void post_presence(uint8_t presence, system_info_data info = {}) {
    info.feature_status[kFeatureKalvornDownForce] = presence;
    post_system_info(info);
  }
  // Each command as {code, values...}: four values for a start, none for a
  // stop.
  static std::vector<std::vector<int32_t>> take_kalvorn_commands() {
    std::vector<std::vector<int32_t>> commands;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      const auto* values = static_cast<const DataProcValuesPacket<4>*>(packet);
      std::vector<int32_t> command{values->type};
      if (is_start(values->type)) command.insert(command.end(), values->values.begin(), values->values.end());
      commands.push_back(command);
      release_data_proc_packet(packet);
    }
    return commands;
  }
  // The pixels of the colour within the rectangle.
  static int count_ink(const ImageSurface& image, const Rect& rect, const RgbColor& colour) {
    int count = 0;
    for (int y = rect.y; y < rect.y + rect.h; ++y)
      for (int x = rect.x; x < rect.x + rect.w; ++x) count += image.at(x, y) == pixel_of(colour) ? 1 : 0;
    return count;
  }
  static bool is_start(int32_t code) {
    return code == PROC_CMD_START_KALVORN_AIR_PURGE_TEST || code == PROC_CMD_START_KALVORN_APPLIED_FORCE_TEST ||
           code == PROC_CMD_START_KALVORN_VOLTAGE_CURRENT_TEST ||
           code == PROC_CMD_START_KALVORN_ADVANCED_APPLIED_FORCE_TEST;
  }
};

}  // namespace Gui::test
