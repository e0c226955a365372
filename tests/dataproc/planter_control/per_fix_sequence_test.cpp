// One GPS fix through the planter control thread: which commands, packets
// and events it gives, in which order, under which conditions.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "dataproc/control_ports/control_ports.h"
#include "dataproc/events/system_location_data_event.h"
#include "dataproc/planter_control/planter_control_setup.h"
#include "dataproc/planter_control/planter_control_thread.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/comm_in_sv_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_status_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_location_packet.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"
#include "support/clean_bus.h"
#include "support/clean_options_test.h"
#include "support/manual_clock.h"
#include "support/published_events.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;
using SequencePlanter = veltrin::config::PlanterConfig_Planter;

// Start of the manual clock. The first run_fix moves it on before stamping, so that fix carries
// 60,200,000 us.
constexpr int64_t kSequenceStartUs = 60'000'000;

// Builds a planter whose rows are 2.5 ft apart, starting at offset 0, with two neighbouring rows
// to a swath section.
ConfigRef sequence_config(int rows, SequencePlanter::DriveSystem drive_system) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  config.mutable_planter()->set_drive_system(drive_system);
  for (int r = 0; r < rows; ++r) {
    config.mutable_planter()->add_row_active(true);
    config.mutable_planter()->add_row_y_offset(2.5f * static_cast<float>(r));
    config.mutable_swath_control()->add_row_swath_section(r / 2);
  }
  // Rounds up so that an odd last row has a section of its own: 7 rows give 4 sections, and row 6
  // falls in section 3. It must match the r / 2 used for the rows.
  config.mutable_swath_control()->set_section_count(static_cast<uint32_t>((rows + 1) / 2));
  return ConfigRef(std::make_shared<const PlanterConfig>(config),
                   std::make_shared<const veltrin::config::CTDependencyList>());
}

// What a command of the data communication thread is, by its class.
std::string sequence_command_name(const ThreadComm::CommInPacket* command) {
  if (dynamic_cast<const ThreadComm::comm_in_srm_du_gps*>(command) != nullptr) return "turn rate";
  if (dynamic_cast<const ThreadComm::comm_in_srm_row_status*>(command) != nullptr) return "row status";
  if (dynamic_cast<const ThreadComm::comm_in_sv_events*>(command) != nullptr) return "sv";
  if (dynamic_cast<const ThreadComm::comm_in_incab_gps*>(command) != nullptr) return "incab gps";
  if (dynamic_cast<const ThreadComm::comm_in_srm_lintrel_status*>(command) != nullptr) return "lintrel status";
  if (dynamic_cast<const ThreadComm::comm_in_srm_motor_control*>(command) != nullptr) return "motor control";
  // A class not listed above still gets a name, so an unexpected command makes the compared lists
  // differ instead of going unnoticed.
  return "other";
}

// Rate control that commands one rate on every drive slot and reports
// speed limiting; it commands nothing while the rate is 0.
class SequenceRateControl final : public RateControlPort {
 public:
  void configure(const veltrin::config::ConfigRef&) override {}
  void set_prescription(std::shared_ptr<veltrin::mapping::TileSource>,
                        std::shared_ptr<veltrin::mapping::IndexTable>) override {}
  void clear_prescription() override {}
  void set_module_speed(uint16_t) override {}
  void set_calibration_row_table(std::span<const uint8_t, 54>, std::span<const uint8_t, 4>) override {}
  void set_calibration_rows(std::span<const uint8_t>, int32_t) override {}
  void set_control_flag(int32_t) override {}
  RateFixResult update(const RateFixInputs& in) override {
    // Returns before touching the record, so tests that leave the rate at 0 run as if rate control
    // had nothing to command.
    if (rate == 0.0) return {};
    // The rates are written straight into the caller's record, through the reference inside the
    // const inputs. Just the first meter of each slot below row_count is set.
    for (int slot = 0; slot < in.record.row_count; ++slot) in.record.rows[slot].meter_rate[0] = rate;
    return RateFixResult{.speed_limited = 1};
  }

  double rate = 0.0;
};

// Runs a real control thread object synchronously: a test hands it a fix and then empties the
// queues it writes to. Those queues are global, not part of the fixture, so they are drained
// before and after each test to keep packets from one test out of the next.
class PerFixSequenceTest : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    drain();
  }
  void TearDown() override {
    drain();
    CleanOptionsTest::TearDown();
  }

  // Configures the thread and marks it ready for fixes. Most tests drain after this, so that what
  // they count comes from the fix alone.
  void configure(int rows, SequencePlanter::DriveSystem drive_system) {
    apply_configuration(thread_, sequence_config(rows, drive_system));
    thread_.mark_configured();
  }

  // The next fix, 200 ms after the previous one, moving north at 5 mph.
  Comm::GpsFix next_fix(uint8_t unit = 0) {
    Comm::GpsFix fix;
    fix.unit = unit;
    fix.events = Comm::kGpsEventBytes | Comm::kGpsEventNewPosition | Comm::kGpsEventValidPosition;
    // Stamps the fix with the clock as it stands, so the caller has to advance the clock first;
    // otherwise two fixes share one time.
    fix.position_time = clock_.monotonic_us();
    fix.gps_time = 1'700'000'000'000'000 + fix.position_time;
    // 4.0e-6 degrees of latitude is about 1.46 ft, which is what 5 mph covers in 200 ms. Position,
    // speed and time therefore agree; change one and the others must follow.
    fix.latitude = 42.0 + 4.0e-6 * fixes_;
    fix.longitude = -93.0;
    fix.speed = 5.0f;
    fix.heading = 0.0f;
    fix.fix_quality = 4;
    fix.satellites = 12;
    fix.average_satellites = 12;
    fix.position_rate = 5;
    fix.hdop = 0.8f;
    ++fixes_;
    return fix;
  }

  // Advances the clock before the fix is built, since next_fix reads its time from it.
  void run_fix(uint8_t unit = 0) {
    clock_.advance_us(200'000);
    thread_.handle_gps_fix(next_fix(unit));
  }

  // Empties the command queue and gives the names in queue order. The popped commands belong to
  // the caller: with keep they pass to its unique pointers in the same order, otherwise they are
  // deleted here.
  std::vector<std::string> take_commands(std::vector<std::unique_ptr<ThreadComm::CommInPacket>>* keep = nullptr) {
    std::vector<std::string> names;
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) {
      names.push_back(sequence_command_name(command));
      if (keep != nullptr) {
        keep->emplace_back(command);
      } else {
        delete command;
      }
    }
    return names;
  }

  // The data processing packets' types (and sizes by type).
  std::vector<int32_t> take_dc_types() {
    std::vector<int32_t> types;
    while (void* packet = ThreadComm::data_comm_packet_pop()) {
      // The type is the first 32-bit word of a packet and has to be copied out before the packet
      // is released.
      types.push_back(*static_cast<const int32_t*>(packet));
      release_packet(packet);
    }
    return types;
  }

  static std::vector<int32_t> take_mapping_types() {
    std::vector<int32_t> types;
    while (void* packet = ThreadComm::mapping_control_in_pop()) {
      types.push_back(*static_cast<const int32_t*>(packet));
      // Mapping packets have their own release function, as do GUI packets below; the three are
      // not interchangeable.
      release_mapping_control_packet(packet);
    }
    return types;
  }

  static std::vector<int32_t> take_gui_types() {
    std::vector<int32_t> types;
    while (void* packet = ThreadComm::gui_in_pop()) {
      types.push_back(*static_cast<const int32_t*>(packet));
      release_gui_packet(packet);
    }
    return types;
  }

  // Empties the four queues a fix can write to, through the same functions that the tests use, so
  // the packets are freed as well.
  void drain() {
    take_commands();
    take_dc_types();
    take_mapping_types();
    take_gui_types();
  }

  static int count_of(const std::vector<int32_t>& types, int32_t type) {
    return static_cast<int>(std::count(types.begin(), types.end(), type));
  }

  CleanBus bus_;
  ManualClock clock_{kSequenceStartUs};
  SequenceRateControl rate_;
  // Declared after the clock and the rate control because it keeps a reference to one and a
  // pointer to the other. Members are destroyed in reverse order, so the thread goes first.
  PlanterControlThread thread_{PlanterControlPorts{.rate = &rate_}, clock_};
  int fixes_ = 0;
};

TEST_F(PerFixSequenceTest, AFixNotTakenGivesOnlyTheTurnRateCommand) {
  configure(8, SequencePlanter::DRIVE_SYSTEM_OTHER);
  drain();
  // An SRM system is needed for the turn rate command to go out; unit 1 then makes this a fix that
  // is not taken for anything else.
  thread_.srm_system = true;
  PublishedEvents<veltrin::event::SystemLocationDataEvent> events("per fix test");
  run_fix(1);
  EXPECT_EQ(take_commands(), std::vector<std::string>{"turn rate"});
  EXPECT_TRUE(take_dc_types().empty());
  EXPECT_TRUE(take_mapping_types().empty());
  EXPECT_TRUE(take_gui_types().empty());
  EXPECT_TRUE(events.take().empty());
}

TEST_F(PerFixSequenceTest, ATakenFixFeedsDataProcessingTheMapAndTheGui) {
  configure(8, SequencePlanter::DRIVE_SYSTEM_OTHER);
  drain();
  // Collects from its construction on, so it has to exist before the fix runs.
  PublishedEvents<veltrin::event::SystemLocationDataEvent> events("per fix test");
  run_fix();
  EXPECT_EQ(take_commands(), std::vector<std::string>{"row status"}) << "no in-cab module, no SRM system";
  const std::vector<int32_t> dc = take_dc_types();
  EXPECT_EQ(count_of(dc, ThreadComm::DC_PACKET_TYPE_GPS_STATE), 1);
  EXPECT_EQ(count_of(dc, ThreadComm::DC_PACKET_TYPE_SYSTEM_LOC_STATUS), 1);
  EXPECT_EQ(count_of(dc, ThreadComm::DC_PACKET_TYPE_UPDATE_PLANTER_LOCATION), 1);
  // Comparing the whole list, not a count, also shows that nothing else was queued for mapping.
  EXPECT_EQ(take_mapping_types(), std::vector<int32_t>{MAPPING_CONTROL_IN_PLANTING_LOCATION});
  EXPECT_EQ(take_gui_types(), std::vector<int32_t>{GUI_DATA_IN_PLANTER_CONTROL_STATUS});
  const auto messages = events.take();
  ASSERT_EQ(messages.size(), 1u) << "send_companion_data is on by default";
  EXPECT_EQ(static_cast<int64_t>(messages[0].monotonic_time_usec()), thread_.record.reference.clock_us);
}

// The two settings that can hold back the location block, and whether it is expected.
struct MappingCase {
  const char* name;
  int disable_mapping;
  int32_t system_mode;
  bool block;
};

class PerFixMappingTest : public PerFixSequenceTest, public testing::WithParamInterface<MappingCase> {};

TEST_P(PerFixMappingTest, TheBlockGoesOutUnlessMappingIsOff) {
  const MappingCase& c = GetParam();
  ScopedOption mapping(opt::disable_mapping, c.disable_mapping);
  configure(8, SequencePlanter::DRIVE_SYSTEM_OTHER);
  thread_.system_mode = c.system_mode;
  drain();
  PublishedEvents<veltrin::event::SystemLocationDataEvent> events("per fix test");
  run_fix();
  const std::vector<int32_t> dc = take_dc_types();
  // The block goes to data processing and to mapping, and both must stop together. The status
  // packet, the GUI packet and the event checked below do not depend on it.
  EXPECT_EQ(count_of(dc, ThreadComm::DC_PACKET_TYPE_UPDATE_PLANTER_LOCATION), c.block ? 1 : 0);
  EXPECT_EQ(take_mapping_types().size(), c.block ? 1u : 0u);
  EXPECT_EQ(count_of(dc, ThreadComm::DC_PACKET_TYPE_SYSTEM_LOC_STATUS), 1);
  EXPECT_EQ(take_gui_types().size(), 1u);
  EXPECT_EQ(events.take().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PerFixMappingTest,
                         testing::Values(MappingCase{"mapping_on", 0, 1, true},
                                         MappingCase{"mapping_disabled", 1, 1, false},
                                         MappingCase{"system_mode_4", 0, 4, false}),
                         [](const testing::TestParamInfo<MappingCase>& param_info) { return param_info.param.name; });

// One combination of the three conditions, any one of which is enough for the event.
struct EventCase {
  const char* name;
  bool srm_system;
  int force_protobuf;
  int companion;
  bool published;
};

class PerFixEventTest : public PerFixSequenceTest, public testing::WithParamInterface<EventCase> {};

TEST_P(PerFixEventTest, TheEventNeedsOneOfItsThreeConditions) {
  const EventCase& c = GetParam();
  ScopedOption force(opt::force_protobuf_field_map, c.force_protobuf);
  // Set in each case because this option is on by default, which would publish the event even in
  // the case with no condition met.
  ScopedOption companion(opt::send_companion_data, c.companion);
  configure(8, SequencePlanter::DRIVE_SYSTEM_OTHER);
  thread_.srm_system = c.srm_system;
  PublishedEvents<veltrin::event::SystemLocationDataEvent> events("per fix test");
  run_fix();
  EXPECT_EQ(events.take().size(), c.published ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PerFixEventTest,
                         testing::Values(EventCase{"none", false, 0, 0, false}, EventCase{"srm", true, 0, 0, true},
                                         EventCase{"forced", false, 1, 0, true},
                                         EventCase{"companion", false, 0, 1, true}),
                         [](const testing::TestParamInfo<EventCase>& param_info) { return param_info.param.name; });

TEST_F(PerFixSequenceTest, TheEventCarriesWhatTheThreadKeeps) {
  configure(8, SequencePlanter::DRIVE_SYSTEM_OTHER);
  thread_.system_mode = 1;
  thread_.inputs.active_cal = 7;
  thread_.inputs.switch_byte = 0x22;
  thread_.inputs.radar_valid = true;
  thread_.inputs.radar_mph = 5.0f;
  PublishedEvents<veltrin::event::SystemLocationDataEvent> events("per fix test");
  // Advances the clock by hand in place of run_fix, because the radar time has to be set against
  // the new time and the fix is needed later for comparison.
  clock_.advance_us(200'000);
  // Makes the radar reading 100 ms old when the fix arrives. Its 5.0 mph is expected in the event
  // as 5000.
  thread_.inputs.radar_time_us = clock_.monotonic_us() - 100'000;
  const Comm::GpsFix fix = next_fix();
  thread_.handle_gps_fix(fix);
  const auto messages = events.take();
  ASSERT_EQ(messages.size(), 1u);
  const veltrin::protobuf::SystemLocationData& message = messages[0];
  EXPECT_EQ(message.gps().gps_time_usec(), fix.gps_time);
  EXPECT_EQ(message.status().system_mode(), 1u);
  EXPECT_TRUE(message.status().cal_or_test_active());
  EXPECT_EQ(message.incab_switch_status(), 0x22u);
  EXPECT_EQ(message.radar_speed_x1000(), 5000u);
  EXPECT_FALSE(message.has_swath_control_mode()) << "the idle swath mode is 0";
  EXPECT_FALSE(message.has_oem_speed_x1000()) << "no external speed";
}

TEST_F(PerFixSequenceTest, EachTakenFixHoldsTheStrongestGyroAndAccelerometerReportsSinceTheFixBefore) {
  configure(8, SequencePlanter::DRIVE_SYSTEM_OTHER);
  thread_.srm_system = true;
  drain();
  PublishedEvents<veltrin::event::SystemLocationDataEvent> events("per fix test");
  // Feeds one gyro packet into the inputs as of the current clock. The second channel, yaw_b,
  // carries the acceleration. Reports come before run_fix, so they belong to the fix that follows.
  const auto report = [&](int16_t yaw, int16_t accel) {
    PlanterControlSrmGyroPacket packet{};
    packet.type = PLANTER_CONTROL_IN_SRM_GYRO;
    packet.yaw_a = yaw;
    packet.status = 2;
    packet.valid_a = 1;
    packet.time_a = clock_.monotonic_us();
    packet.yaw_b = accel;
    packet.valid_b = 1;
    packet.time_b = clock_.monotonic_us();
    thread_.inputs.take_gyro(packet);
  };
  // A turn and a start, then straight on at a steady speed.
  struct Fix {
    std::vector<std::pair<int16_t, int16_t>> reports;
    int16_t yaw;
    int16_t accel;
  };
  // The strongest yaw and acceleration are held separately: the first fix takes 2100 from one
  // report and 3000 from the other. The second expects 0 and 105, so the earlier peaks must be
  // gone by then, and the third expects -40, so the sign is kept.
  const Fix fixes[] = {{{{2100, 2900}, {1500, 3000}}, 2100, 3000}, {{{0, 105}}, 0, 105}, {{{-40, 100}}, -40, 100}};
  for (const Fix& fix : fixes) {
    for (const auto& [yaw, accel] : fix.reports) report(yaw, accel);
    run_fix();
    // Empty until a status packet is found, so a missing packet fails the comparison below and
    // cannot pass for an acceleration of 0.
    std::optional<int16_t> accel;
    while (void* packet = ThreadComm::data_comm_packet_pop()) {
      if (*static_cast<const int32_t*>(packet) == ThreadComm::DC_PACKET_TYPE_SYSTEM_LOC_STATUS) {
        accel = static_cast<const ThreadComm::DcSystemLocStatusPacket*>(packet)->forward_acceleration;
      }
      release_packet(packet);
    }
    EXPECT_EQ(accel, fix.accel);
    const auto messages = events.take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].gyro_deg_per_sec_x100(), fix.yaw);
    // The loop above took just the data processing packets; commands, mapping and GUI packets of
    // this fix are still queued.
    drain();
  }
}

TEST_F(PerFixSequenceTest, RateControlResultsReachTheEvent) {
  configure(16, SequencePlanter::DRIVE_SYSTEM_KROTOR);
  thread_.inputs.incab_present = true;
  // A rate other than 0 makes the rate control fill the record and report speed limiting, the two
  // results checked below.
  rate_.rate = 34'996.0;
  PublishedEvents<veltrin::event::SystemLocationDataEvent> events("per fix test");
  run_fix();
  const auto messages = events.take();
  ASSERT_EQ(messages.size(), 1u);
  ASSERT_GT(messages[0].control_status().commanded_population_d10_size(), 0);
  // The event carries tens of seeds: 34,996 / 10 is 3499.6, which rounds to 3500.
  EXPECT_EQ(messages[0].control_status().commanded_population_d10(0), 3500u);
  EXPECT_TRUE(messages[0].liquid_motor_speed_limiting_active());
}

TEST_F(PerFixSequenceTest, LintrelCommandsGoOutInOrderWithTheQuickLoadWordOnce) {
  configure(8, SequencePlanter::DRIVE_SYSTEM_OTHER);
  thread_.srm_system = true;
  thread_.inputs.incab_present = true;
  // Calibration 2 is the id that carries the quick load word. It stays active over both fixes, so
  // the word's return to 0 comes from the repeat and not from a change of id.
  thread_.inputs.active_cal = 2;
  drain();
  // Keeps the commands alive after they leave the queue, so that their fields can be read once
  // both fixes have run.
  std::vector<std::unique_ptr<ThreadComm::CommInPacket>> first;
  run_fix();
  EXPECT_EQ(take_commands(&first),
            (std::vector<std::string>{"turn rate", "row status", "sv", "incab gps", "lintrel status"}));
  std::vector<std::unique_ptr<ThreadComm::CommInPacket>> second;
  run_fix();
  take_commands(&second);
  ASSERT_EQ(first.size(), 5u);
  ASSERT_EQ(second.size(), 5u);
  // The order compared above puts the sv command at index 2, which is what makes this unchecked
  // cast valid; a change in the order has to be carried over here.
  EXPECT_EQ(static_cast<ThreadComm::comm_in_sv_events*>(first[2].get())->health_check, 1);
  EXPECT_EQ(static_cast<ThreadComm::comm_in_sv_events*>(second[2].get())->health_check, 0);
  EXPECT_EQ(static_cast<ThreadComm::comm_in_sv_events*>(second[2].get())->time_us, thread_.record.reference.clock_us);
}

TEST_F(PerFixSequenceTest, ElectricDrivesGetTheMotorCommandLastAndALongGapIsLogged) {
  configure(16, SequencePlanter::DRIVE_SYSTEM_KROTOR);
  thread_.inputs.incab_present = true;
  drain();
  run_fix();
  EXPECT_EQ(take_commands(), (std::vector<std::string>{"turn rate", "row status", "incab gps", "motor control"}))
      << "electric drives make an SRM system";
  // Discards what the first fix logged, so the lines counted below belong to the second.
  take_log_lines();
  // run_fix adds its own 200,000 us to this, which makes the 500,000 in the expected line. The
  // manual clock stands still while the fix is handled, hence 0 since start.
  clock_.advance_us(300'000);  // 0.5 s between the commands at 5 Hz
  run_fix();
  EXPECT_EQ(take_commands().back(), "motor control");
  const auto lines = take_log_line_texts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Control Delay PC 500000 since last, 0 since start"), 1);
}

TEST_F(PerFixSequenceTest, BoundaryHoldIsReportedOnceWithTheOptionOff) {
  configure(8, SequencePlanter::DRIVE_SYSTEM_OTHER);
  thread_.inputs.incab_present = true;
  drain();
  run_fix();
  run_fix();
  // Counted after both fixes, so the single packet shows that the second fix did not repeat the
  // report.
  EXPECT_EQ(count_of(take_dc_types(), ThreadComm::DC_PACKET_TYPE_DOWN_FORCE_BOUNDARY_HOLD), 1);
}

}  // namespace
