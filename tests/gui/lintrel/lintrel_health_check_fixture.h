// The Lintrel health-check screens on the real main window: a Lintrel
// planter (present or not, in planting or sidedress mode), the test
// progress and result records posted as the data processing thread posts
// them, the start and cancel commands the screens post, their popups and
// a drawing on a 640 x 480 image.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gui/config_screen/vc_screen_fixture.h"
#include "gui/navigation/current_window.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_lintrel_test_records.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {

// {command, calibration id} of the start and cancel commands.
using LintrelHealthCommands = std::vector<std::pair<int32_t, int32_t>>;

class LintrelHealthCheckTest : public VcScreenTest {
 protected:
  using Config = veltrin::config::PlanterConfig;
  using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

  void SetUp() override {
    VcScreenTest::SetUp();
    take_lintrel_commands();
  }

  // A planter of `rows` rows with one hydraulic drive section.
  static Config lintrel_planter(int rows = 8) {
    Config config = planter(rows, Drive::DRIVE_SYSTEM_GROUND);
    config.mutable_variable_rate()->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
    return config;
  }
  // The system status with the Lintrel system present or not, in the mode.
  static void post_lintrel_status(bool present, int system_mode = 1) {
    system_info_data info{};
    info.lintrel_overrides = present ? 0x03 : 0x01;
    info.system_mode = static_cast<uint8_t>(system_mode);
    post_system_info(info);
  }
  static LintrelHealthCommands take_lintrel_commands() {
    LintrelHealthCommands commands;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      const auto* command = static_cast<const DataProcCalibrationPacket*>(packet);
      if (command->type == PROC_CMD_START_CALIBRATION || command->type == PROC_CMD_CANCEL_CALIBRATION) {
        commands.emplace_back(command->type, command->kind);
      }
      release_data_proc_packet(packet);
    }
    return commands;
  }
  static std::vector<std::string> popup_messages() {
    std::vector<std::string> messages;
    for (const Popup& popup : take_posted_popups()) messages.push_back(popup.message);
    return messages;
  }
  static void post_results(const GuiLintrelTestLogRecord& results) {
    post_record(GUI_DATA_IN_LINTREL_TEST_LOG, results);
  }
  // Shows window `window` from the hub, as its tile does, with the
  // commands and popups of the showing taken.
  template <class Screen>
  static Screen& shown_from_hub(int window) {
    show_window(121, -1, -1, 1, -1);
    auto& screen = shown_from<Screen>(121, window, -1, -1);
    take_lintrel_commands();
    take_posted_popups();
    return screen;
  }
  static void tap_back() { tap(590, 430); }
};

}  // namespace Gui::test
