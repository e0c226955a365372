// A GPS monitor on a clock the test moves, with outputs that record what it
// posts, and builders of the packets it reads.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "config/field_data/gps_position.h"
#include "dataproc/gps_monitor/gps_monitor.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_speed_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/planter_control_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

// Empties the inboxes the monitor and its popups post to.
inline void drain_gps_monitor_inboxes() {
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
  while (void* packet = ThreadComm::data_comm_packet_pop()) release_packet(packet);
}

// One recorded post_event call. The defaulted equality compares the code, the active flag and the
// popup together, so a test can compare whole lists of events.
struct PostedGpsEvent {
  int32_t code;
  bool active;
  int32_t popup;
  bool operator==(const PostedGpsEvent&) const = default;
};

// The text and the active flag of a popup as they were when it was posted. They are copied, so a
// later change to the caller's popup does not alter what was recorded.
struct PostedGpsPopup {
  std::string message;
  bool shown;
};

// Appends what it is given to lists in call order and sends nothing to an inbox. A test clears a
// list before the step it checks, so that what is left comes from that step alone.
class RecordingGpsOutputs final : public GpsMonitorOutputs {
 public:
  void post_status(const gps_status& block) override { statuses.push_back(block); }
  // Writes group 1 into the caller's popup through the reference before copying it, so both the
  // caller's object and the copy in posted carry a non-zero group after the call.
  void post_popup(Gui::Popup& popup) override {
    popup.group = 1;
    popups.push_back({popup.message, popup.active});
    posted.push_back(popup);
  }
  void post_event(int32_t code, bool active, int32_t popup) override { events.push_back({code, active, popup}); }
  void set_gps_correction_mode(int32_t mode) override { correction_modes.push_back(mode); }
  // Keeps the seconds of each call, but the test stand flag of the latest call only.
  void set_date_from_gps(bool send_to_test_stand, int64_t seconds) override {
    dates.push_back(seconds);
    date_to_test_stand = send_to_test_stand;
  }

  std::vector<gps_status> statuses;
  std::vector<PostedGpsPopup> popups;
  std::vector<Gui::Popup> posted;
  std::vector<PostedGpsEvent> events;
  std::vector<int32_t> correction_modes;
  std::vector<int64_t> dates;
  bool date_to_test_stand = false;
};

// 2020-01-01 00:00:00 UTC.
inline constexpr int64_t kGpsTestWallUs = 1'577'836'800'000'000;

class GpsMonitorTest : public ::testing::Test {
 protected:
  // The last position is reached through free functions and not through a monitor, so it outlives
  // any one test. It is zeroed here and again in the destructor, and log lines left from before
  // are taken away.
  GpsMonitorTest() {
    take_log_lines();
    set_gps_monitor_last_position(GpsMonitorPosition{});
  }
  ~GpsMonitorTest() override { set_gps_monitor_last_position(GpsMonitorPosition{}); }

  // A speed packet stamped now.
  ThreadComm::DcSpeedDataPacket speed_packet(uint8_t gps_state, float speed_mph, uint8_t flags = 0) {
    ThreadComm::DcSpeedDataPacket packet{};
    packet.header = {ThreadComm::DC_PACKET_TYPE_SPEED_DATA, 0, clock_.monotonic_us()};
    packet.flags = flags;
    packet.gps_status = gps_state;
    // The offsets make the speeds tell apart: for 5.5 mph the raw average is 5.75, the receiver
    // speed 6.0 and the external speed -1.0, so a field copied from the wrong source shows up in
    // the block.
    packet.primary_raw_average_mph = speed_mph + 0.25f;
    packet.filtered_primary_mph = speed_mph;
    packet.receiver_speed_mph = speed_mph + 0.5f;
    packet.filtered_secondary_mph = speed_mph;
    packet.external_speed_mph = -1.0f;
    return packet;
  }

  // A live receiver's record with a valid position.
  static Comm::GpsFix gps_record(int64_t gps_time_s, uint8_t satellites = 9) {
    Comm::GpsFix record{};
    record.events = Comm::kGpsEventValidPosition;
    // The record carries microseconds while the argument is in seconds: 1'700'000'000 s goes in as
    // 1'700'000'000'000'000.
    record.gps_time = gps_time_s * 1'000'000;
    record.latitude = 41.5;
    record.longitude = -93.6;
    record.heading = 90.0f;
    record.fix_quality = 2;
    record.satellites = satellites;
    record.average_satellites = satellites;
    record.position_rate = 5;
    record.good_percent = 100;
    record.baud_rate_index = 6;
    return record;
  }

  // The packet's velocity is not in mph. Dividing by 0.6818182 undoes the monitor's conversion: 6
  // mph goes in as about 8.8 and reads as 6 again in the block, within rounding.
  ThreadComm::DcIncabDataPacket radar_packet(float mph, bool stable = true) {
    ThreadComm::DcIncabDataPacket packet{};
    packet.header = {ThreadComm::DC_PACKET_TYPE_INCAB_DATA, 0, clock_.monotonic_us()};
    packet.radar_velocity = mph / 0.6818182f;
    packet.present = 1;
    packet.stable = stable ? 1 : 0;
    return packet;
  }

  // Lays the packet out by hand: the header first, the utilisation as four bytes at offset 16,
  // then one byte per sentence rate from offset 20, indexed by the kGpsRate constants. The 30
  // bytes leave room for ten rates, and those not given stay zero.
  void comm_stats(int32_t utilisation, uint8_t gga, uint8_t rmc, uint8_t vtg) {
    // The bytes are later read through a DcBodyHeader reference, so the array needs that type's
    // alignment.
    alignas(ThreadComm::DcBodyHeader) std::array<uint8_t, 30> body{};
    ThreadComm::write_dc_header(body, ThreadComm::DC_PACKET_TYPE_GPS_COMM_STATS, clock_.monotonic_us());
    std::memcpy(body.data() + 16, &utilisation, sizeof utilisation);
    body[20 + kGpsRateGga] = gga;
    body[20 + kGpsRateRmc] = rmc;
    body[20 + kGpsRateVtg] = vtg;
    gps_monitor_on_comm_stats(monitor_, *reinterpret_cast<const ThreadComm::DcBodyHeader*>(body.data()));
  }

  // The pass reports through position_lost_ and no_position_, which keep their values between
  // ticks. A test that checks one after an earlier pass sets it back to 0 first.
  void tick() { gps_monitor_tick(monitor_, position_lost_, no_position_, inputs_, config_); }

  // Ticks every 100 ms for duration_us, with a speed packet each time when given.
  void run_for(int64_t duration_us, const ThreadComm::DcSpeedDataPacket* speed = nullptr) {
    // A duration that is not a multiple of 100 ms is rounded up: 250'000 us gives three ticks and
    // moves the clock by 300 ms.
    for (int64_t t = 0; t < duration_us; t += 100'000) {
      clock_.advance_us(100'000);
      if (speed != nullptr) {
        // The copy is stamped with the moved clock so that it counts as fresh. Sending the
        // caller's packet unchanged would let its age grow past the monitor's limit.
        ThreadComm::DcSpeedDataPacket packet = *speed;
        packet.header.time = clock_.monotonic_us();
        gps_monitor_on_speed_data(monitor_, packet);
      }
      tick();
    }
  }

  // Keeps the order of posting, so the result can be compared with an expected sequence of raises
  // and clears.
  std::vector<PostedGpsEvent> events_of(int32_t code) const {
    std::vector<PostedGpsEvent> events;
    for (const PostedGpsEvent& event : outputs_.events)
      if (event.code == code) events.push_back(event);
    return events;
  }

  int count_events(int32_t code, bool active) const {
    int count = 0;
    for (const PostedGpsEvent& event : outputs_.events) count += event.code == code && event.active == active ? 1 : 0;
    return count;
  }

  // The clock and the outputs must stay declared above the monitor: members are built in
  // declaration order, and the monitor is constructed from both.
  ManualClock clock_{1'000'000, kGpsTestWallUs};
  RecordingGpsOutputs outputs_;
  GpsMonitor monitor_{clock_, outputs_};
  GpsThreadInputs inputs_;
  veltrin::config::PlanterConfig config_;
  int32_t position_lost_ = 0;
  int32_t no_position_ = 0;
};
