// What the kDose and rate panel tests share: a fresh GUI data model with a
// configuration both the model and the change sets see, the kDose status,
// tank and unit packets, a section hosted alone in a section list over the
// control screens' area and painted into a 640 x 480 surface, the commands
// posted to the data processing thread and the windows asked for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/display/display_config.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/dashboard_base/tiles/figure_tile_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/sections/core/section_fixtures.h"
#include "gui/sections/core/section_list.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/kdose_status_record.h"
#include "packets/swath_section_status.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {

// The area the control screens give their list.
inline constexpr Rect kControlArea{1, 51, 538, 428};

// One packet posted to the data processing thread.
struct PostedCommand {
  int type = 0;
  veltrin::protobuf::VariableRateCommand rate;
  veltrin::protobuf::SwathCommand swath;
  veltrin::protobuf::SystemCommand system;
};

inline std::vector<PostedCommand> take_data_proc_commands() {
  std::vector<PostedCommand> commands;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    PostedCommand posted;
    posted.type = *static_cast<const int32_t*>(packet);
    if (posted.type == PROC_CMD_VARIABLE_RATE_COMMAND)
      posted.rate = static_cast<const VariableRateCommandPacket*>(packet)->command;
    if (posted.type == PROC_CMD_SWATH_COMMAND) posted.swath = static_cast<const SwathCommandPacket*>(packet)->command;
    if (posted.type == PROC_CMD_SYSTEM_COMMAND)
      posted.system = static_cast<const SystemCommandPacket*>(packet)->command;
    commands.push_back(std::move(posted));
    release_data_proc_packet(packet);
  }
  return commands;
}

class KDoseSectionTest : public GuiDataTest {
 protected:
  void SetUp() override {
    GuiDataTest::SetUp();
    take_data_proc_commands();
    take_gui_inbox();
    manager_.emplace(veltrin::config::PlanterConfig());
  }
  void TearDown() override {
    list_.clear();
    manager_.reset();
    take_data_proc_commands();
    take_gui_inbox();
    GuiDataTest::TearDown();
  }

  // The configuration of the model and of the change sets.
  void post_config(const veltrin::config::PlanterConfig& config) {
    manager_.reset();
    manager_.emplace(config);
    post_config_data(config);
    apply_waiting();
  }
  void post_status(const KDoseStatusRecord& record) {
    post_block(GUI_DATA_IN_KDOSE_FLOW_DATA, record);
    apply_waiting();
  }
  void post_units(int units) {
    post_display_units(units);
    apply_waiting();
  }
  template <typename Record>
  void post_record(int32_t type, const Record& record) {
    post_block(type, record);
    apply_waiting();
  }

  // Row drives detected (or only configured), in a system mode.
  void post_row_control(bool detected, uint8_t system_mode = 0) {
    system_info_data info{};
    info.system_mode = system_mode;
    info.feature_status[kFeatureKrotorDrives] = detected ? (kFeatureConfigured | kFeatureDetected) : kFeatureConfigured;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    apply_waiting();
  }
  // `sections` swath sections, each detected, in a mode.
  void post_swath(int32_t mode, int sections) {
    SwathSectionStatus status{};
    status.swath_mode = mode;
    status.swath_section_count = sections;
    status.controller_section_count = sections;
    for (int s = 0; s < sections; ++s) status.controller_sections[static_cast<std::size_t>(s)].flag_a = 1;
    post_block(GUI_DATA_IN_DRIVE_CONTROL_STATUS, status);
    apply_waiting();
  }
  // The messages of the popups posted since the inbox was last emptied.
  static std::vector<std::string> popup_messages() {
    std::vector<std::string> messages;
    for (const Popup& popup : take_posted_popups()) messages.push_back(popup.message);
    return messages;
  }

  // The section alone in a list over the control area, refreshed through
  // update_section and painted on blue.
  template <typename Refresh>
  void host_and_paint(Section& section, Refresh update_section) {
    update_section();
    list_.clear();
    auto producer = std::make_unique<section_test::ListProducer>(std::vector<Section*>{&section});
    list_.add_producer(std::move(producer));
    list_.set_area(nullptr, kControlArea);
    list_.update(gui_data());
    repaint();
  }
  void repaint() {
    surface_.fill(kBlue);
    list_.draw(surface_.cr());
  }
  // A press at a point relative to the section.
  void press_at(const Section& section, int x, int y) { list_.press(section.rect().x + x, section.rect().y + y); }
  Pixel at(int x, int y) const { return surface_.at(x, y); }
  veltrin::config::PlanterConfig queued_one() {
    std::vector<veltrin::config::PlanterConfig> queued = (*manager_)->take_queued();
    EXPECT_EQ(queued.size(), 1u);
    return queued.empty() ? veltrin::config::PlanterConfig() : queued.front();
  }

  std::optional<ScopedConfigManager> manager_;
  SectionList list_{0, 0};
  ImageSurface surface_;
  WindowRequests windows_;
};

}  // namespace Gui::test
