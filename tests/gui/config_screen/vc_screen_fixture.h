// The fixture of the health-check hubs and voltage/current test screens on
// the real main window: a planter configuration in force, the test records
// posted as the data processing thread posts them, the commands the screens
// post to the data processing thread, the popups they post, and a drawing
// of the current screen on a 640 x 480 image.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"
#include "support/posted_popups.h"

namespace Gui::test {

// A command the screens posted: its code and its first value (0 without).
struct PostedVcCommand {
  int32_t code = 0;
  int32_t value = 0;
  bool operator==(const PostedVcCommand&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PostedVcCommand& c) {
  return out << "{" << c.code << ", " << c.value << "}";
}

class VcScreenTest : public CropScreenTest {
 protected:
  using Drive = veltrin::config::PlanterConfig_Planter;

  static veltrin::config::PlanterConfig planter(int rows, Drive::DriveSystem drive = Drive::DRIVE_SYSTEM_KROTOR) {
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
    config.mutable_planter()->set_drive_system(drive);
    for (int row = 0; row < rows; ++row) config.mutable_planter()->add_row_active(true);
    return config;
  }

  template <typename Record>
  static void post_record(int32_t type, const Record& record) {
    post_block(type, record);
    gui_data()->tick();
  }

  static void post_system_info(const system_info_data& info) {
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record = info;
    ThreadComm::gui_in_post(packet);
    gui_data()->tick();
  }

  static std::vector<PostedVcCommand> take_commands() {
    std::vector<PostedVcCommand> commands;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      const auto* values = static_cast<const DataProcValuesPacket<1>*>(packet);
      PostedVcCommand command{values->type, 0};
      if (command.code == PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST) command.value = values->values[0];
      commands.push_back(command);
      release_data_proc_packet(packet);
    }
    return commands;
  }

  // The popups posted since the last call; kept for their callbacks.
  static std::vector<Popup> take_popups() { return take_posted_popups(); }

  // The screen shown from the window `from`, with the commands and popups
  // of the showing taken.
  template <class Screen>
  static Screen& shown_clean(int from, int window) {
    auto& screen = shown_from<Screen>(from, window, -1, -1);
    take_commands();
    take_popups();
    return screen;
  }

  // The screen drawn on a fresh image.
  template <class Screen>
  static std::unique_ptr<ImageSurface> drawn(Screen& screen) {
    auto surface = std::make_unique<ImageSurface>(CAIRO_FORMAT_RGB24);
    screen.draw(surface->cr());
    return surface;
  }

  // Program-clock microseconds `seconds` ago.
  static int64_t seconds_ago(double seconds) { return get_monotonic_time_us() - static_cast<int64_t>(seconds * 1e6); }

  // A tap in the middle of the start button ("Press to Continue" at
  // content 50, 200, 440 x 92).
  static void tap_start() { tap_rect({51, 251, 440, 92}); }
};

}  // namespace Gui::test
