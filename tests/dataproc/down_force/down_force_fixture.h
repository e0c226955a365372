// Downforce objects over outputs that record what they post, send, show
// and commit, with builders of the row-unit packets and configurations
// they read.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "dataproc/down_force/down_force_control.h"
#include "dataproc/down_force/nimbrel/nimbrel_log_view.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/gui_packets.h"

struct PostedDownForceEvent {
  int32_t code;
  int32_t component;
  bool active;
  std::string text;
  bool popup = false;
};

class RecordingDownForceOutputs final : public DownForceOutputs {
 public:
  void post_gui(int32_t type, const void* bytes, std::size_t size) override {
    if (type == GUI_DATA_IN_DOWN_FORCE && size == sizeof(DownForceStatus)) {
      statuses.emplace_back();
      std::memcpy(&statuses.back(), bytes, size);
    } else if (type == GUI_DATA_IN_DOWN_FORCE_CONTROL && size == sizeof(DownForceControlState)) {
      controls.emplace_back();
      std::memcpy(&controls.back(), bytes, size);
    } else if (type == GUI_DATA_IN_NIMBREL_LOGS && size == sizeof(NimbrelLogsView)) {
      log_views.push_back(std::make_unique<NimbrelLogsView>());
      std::memcpy(log_views.back().get(), bytes, size);
    }
  }
  void send_command(std::unique_ptr<ThreadComm::CommInPacket> command) override {
    commands.push_back(std::move(command));
  }
  void show_popup(const std::string& text) override { popups.push_back(text); }
  void post_event(int32_t code, int32_t component, bool active, const std::string& text) override {
    events.push_back({code, component, active, text});
  }
  void post_tracked_event(int32_t code, bool active) override { events.push_back({code, 0, active, "", true}); }
  bool commit_system_enabled(bool enabled) override {
    enabled_commits.push_back(enabled);
    return true;
  }
  bool commit_control_mode(int32_t mode) override {
    mode_commits.push_back(mode);
    return true;
  }
  bool commit_zero_offsets(const LoadSensorOffsets& offsets) override {
    offset_commits.emplace_back(offsets.begin(), offsets.end());
    return true;
  }
  bool commit_nimbrel_timestamp(uint32_t seconds) override {
    timestamps.push_back(seconds);
    return true;
  }
  void share_enabled(int32_t enabled) override { shared.push_back(enabled); }
  void jump_to_window(int32_t window) override { windows.push_back(window); }
  void publish_nimbrel_data(const veltrin::protobuf::NimbrelData& data) override { published.push_back(data); }

  // The commands of one type, in order.
  template <typename Command>
  std::vector<const Command*> sent() const {
    std::vector<const Command*> found;
    for (const auto& command : commands) {
      if (const auto* typed = dynamic_cast<const Command*>(command.get())) found.push_back(typed);
    }
    return found;
  }

  std::vector<DownForceStatus> statuses;
  std::vector<DownForceControlState> controls;
  std::vector<std::unique_ptr<NimbrelLogsView>> log_views;
  std::vector<std::unique_ptr<ThreadComm::CommInPacket>> commands;
  std::vector<std::string> popups;
  std::vector<PostedDownForceEvent> events;
  std::vector<bool> enabled_commits;
  std::vector<int32_t> mode_commits;
  std::vector<std::vector<int32_t>> offset_commits;
  std::vector<uint32_t> timestamps;
  std::vector<int32_t> shared;
  std::vector<int32_t> windows;
  std::vector<veltrin::protobuf::NimbrelData> published;
};

// Sensors with gain 1 lb per count and zero offset 1000: a minimum reading
// of 1120 counts gives a margin of 100 lb.
inline constexpr float kTestGain = 1.0f;
inline constexpr int32_t kTestZeroOffset = 1000;

inline veltrin::config::PlanterConfig down_force_config(int rows, int sensors = -1) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  for (int i = 0; i < (sensors < 0 ? rows : sensors); ++i) {
    auto* sensor = config.mutable_sensors()->mutable_load()->add_row();
    sensor->set_gain(kTestGain);
    sensor->set_zero_offset(kTestZeroOffset);
  }
  return config;
}

// One row's reading: load (lb), minimum (counts), ground contact readings
// (percent too low) and variation (counts).
struct TestRowReading {
  float load = 300.0f;
  uint16_t minimum = 1120;
  uint8_t too_low = 0;
  uint16_t variation = 2;
};

inline void set_row(ThreadComm::DcRowUnitPacket& packet, int row, const TestRowReading& reading) {
  ThreadComm::DcRowUnitEntryA entry = packet.entries[row];
  entry.flags = 0x40;
  entry.average_bits = static_cast<uint16_t>(kTestZeroOffset + reading.load);
  entry.std_dev_bits = reading.variation;
  for (ThreadComm::DcRowUnitGroup* group : {&entry.group1, &entry.group2, &entry.group3, &entry.group4, &entry.group5}) {
    group->minimum = reading.minimum;
    group->too_low_pct = reading.too_low;
  }
  packet.entries[row] = entry;
  packet.average_lbs[row] = reading.load;
}

inline ThreadComm::DcRowUnitPacket row_unit_packet(int rows, const TestRowReading& reading = {}) {
  ThreadComm::DcRowUnitPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA;
  for (int row = 0; row < rows; ++row) set_row(packet, row, reading);
  return packet;
}

class DownForceTest : public ::testing::Test {
 protected:
  void update(const ThreadComm::DcRowUnitPacket& packet, int times = 1) {
    for (int i = 0; i < times; ++i) rows_.update_rows(packet, config_, in_, control_);
  }
  const DownForceStatus& status() const { return rows_.get(); }
  const DownForceRowStatus& row(int index) const { return rows_.get().rows[static_cast<std::size_t>(index)]; }

  RecordingDownForceOutputs outputs_;
  DownForceSupervisor control_{outputs_};
  DownForceRows rows_{outputs_};
  veltrin::config::PlanterConfig config_ = down_force_config(4);
  DownForceRowInputs in_ = [] {
    DownForceRowInputs in;
    in.planting = true;
    in.ground_speed = 5.0;
    return in;
  }();
};
