// The data processing thread's cycle over its real objects and the
// program's inboxes and event bus: the first cycle's events and periodic
// work, a row calculation packet while logging, a pair of speed packets
// after three positions, and the kDose and insecticide amounts that reach
// the field summary.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "config/change_set/config_ref.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/events/performance_data_event.h"
#include "dataproc/routing/system_status_handlers.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/thread/cycle_test_support.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/program_links/program_cycle_services.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/dc_speed_packets.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/gps_status_block.h"
#include "packets/gui_live_records.h"
#include "packets/gui_packets.h"
#include "packets/krotor_insecticide_status.h"
#include "support/clean_bus.h"
#include "support/manual_clock.h"
#include "support/published_events.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::event::DiagnosticDataEvent;
using veltrin::event::FieldMapFormatEvent;
using veltrin::event::FieldMapLegacyDataEvent;
using veltrin::event::FieldMapStartEvent;
using veltrin::event::FieldMapStopEvent;
using veltrin::event::PerformanceDataEvent;
using veltrin::event::PlantingDataEvent;
using veltrin::event::ProcessedSeedDataEvent;

constexpr int64_t kCycleTestStartUs = 100'000'000;  // the thread clock runs well past a minute
constexpr int64_t kCycleTestStepUs = 100'000;
constexpr int64_t kCycleTestSecondUs = 1'000'000;
constexpr int64_t kCycleTestGpsTimeUs = 1'700'000'000'000'000;
constexpr int32_t kCycleTestReady = 2;

struct CycleTestStrict {
  int32_t operator()(FieldMapStopEvent& event) const { return event.strict(); }
};
struct CycleTestFormat {
  std::array<int32_t, 3> operator()(FieldMapFormatEvent& event) const {
    return {event.systemMode(), event.rowsByTime(), event.rowsBySequence()};
  }
};
struct CycleTestRecord {
  planting_log_data_t operator()(FieldMapLegacyDataEvent& event) const { return event.record(); }
};
struct CycleTestTime {
  template <typename Event>
  int64_t operator()(Event& event) const {
    return event.timeUs();
  }
};
struct CycleTestGpsTime {
  int64_t operator()(PlantingDataEvent& event) const { return event.gpsTimeUs(); }
};
struct CycleTestSeen {
  template <typename Event>
  bool operator()(Event&) const {
    return true;
  }
};

// Stands in for the GPS position handling: a position packet becomes the
// record's new position. A variable-rate state packet goes on to the
// thread's own handlers.
class CycleTestPositions final : public SystemStatusHandlers {
 public:
  explicit CycleTestPositions(data_proc& record) : record_(record) {}
  void gps_data(void* packet, int64_t) override {
    record_.new_position = 1;
    std::memcpy(&record_.position, static_cast<const uint8_t*>(packet) + sizeof(ThreadComm::DcBodyHeader),
                sizeof(record_.position));
  }
  void variable_rate_state(void* packet, int64_t now_us) override {
    if (thread_handlers_ != nullptr) thread_handlers_->variable_rate_state(packet, now_us);
  }
  void install() {
    thread_handlers_ = &system_status_handlers();
    set_system_status_handlers(this);
  }

 private:
  data_proc& record_;
  SystemStatusHandlers* thread_handlers_ = nullptr;
};

// The types of the GUI packets posted since the last call, in order.
std::vector<int32_t> cycle_test_gui_types() {
  std::vector<int32_t> types;
  while (void* packet = ThreadComm::gui_in_pop()) {
    int32_t type = 0;
    std::memcpy(&type, packet, sizeof(type));
    types.push_back(type);
    release_gui_packet(packet);
  }
  return types;
}

class DataProcCycleRunTest : public BusTest {
 protected:
  DataProcCycleRunTest() {
    reset_options_to_defaults();
    reset_system_info();
    reset_system_info_publication();
    veltrin::config::PlanterConfig planter;
    planter.mutable_planter()->set_effective_row_spacing(30.0f);
    record_->config.config = cycle_test_config(planter, 4);
    services_.attach(*record_);
    positions_.install();
  }

  ~DataProcCycleRunTest() override {
    set_system_status_handlers(nullptr);
    drain_cycle_test_inboxes();
    reset_options_to_defaults();
    reset_system_info();
    reset_system_info_publication();
  }

  template <typename Body>
  static void post(const Body& body) {
    post_cycle_test_packet(body);
  }

  static void post_position(int64_t gps_time_us) {
    struct {
      ThreadComm::DcBodyHeader header;
      Comm::GpsFix fix;
    } body{};
    body.header.type = ThreadComm::DC_PACKET_TYPE_GPS_DATA;
    body.fix.gps_time = gps_time_us;
    body.fix.latitude = 41.5;
    body.fix.longitude = -93.25;
    post(body);
  }

  static void post_speed(int64_t gps_time_us) {
    ThreadComm::DcSpeedDataPacket speed{};
    speed.header.type = ThreadComm::DC_PACKET_TYPE_SPEED_DATA;
    speed.flags = ThreadComm::kSpeedFlagNewSecond | ThreadComm::kSpeedFlagPositionValid;
    speed.gps_time_us = gps_time_us;
    speed.change_interval_s = 1.0f;
    speed.change_distance_ft = 7.3f;
    speed.filtered_primary_mph = 5.0f;
    speed.gps_status = kGpsStateGood;
    post(speed);
  }

  // The receiver's speed packets report a good GPS a second before the
  // positions: the GPS monitor then keeps the positions that follow.
  void receive_good_gps() {
    post_speed(kCycleTestGpsTimeUs - kCycleTestSecondUs);
    cycle();
  }

  // Four rows of this planter planting, row module n + 1 on row n.
  void plant_four_rows(const veltrin::config::PlanterConfig& planter) {
    record_->config.config = cycle_test_config(planter, 4);
    system_info().system_status = kCycleTestReady;
    system_info().planting = 1;
    system_info().srm_row.fill(0xFF);
    system_info().row_srm.fill(0xFF);
    for (int row = 0; row < 4; ++row) {
      system_info().srm_row[static_cast<std::size_t>(row + 1)] = static_cast<uint8_t>(row);
      system_info().row_srm[static_cast<std::size_t>(row)] = static_cast<uint8_t>(row + 1);
    }
  }

  // One cycle, one step after the last.
  void cycle() {
    clock_.advance_us(kCycleTestStepUs);
    record_->run();
  }

  ManualClock clock_{kCycleTestStartUs};
  UnwaitedCycleServices services_{clock_};
  std::unique_ptr<data_proc> record_ = std::make_unique<data_proc>(services_);
  CycleTestPositions positions_{*record_};
};

TEST_F(DataProcCycleRunTest, TheFirstCycleStopsTheFieldMapAndRunsEachPeriodicTaskOnce) {
  opt::force_protobuf_field_map = 1;  // the 1 s and performance tasks then publish
  PublishedEvents<FieldMapStopEvent, CycleTestStrict> stops("cycle test");
  PublishedEvents<FieldMapFormatEvent, CycleTestFormat> formats("cycle test");
  PublishedEvents<DiagnosticDataEvent, CycleTestSeen> diagnostics("cycle test");
  PublishedEvents<PerformanceDataEvent, CycleTestSeen> reports("cycle test");

  cycle();
  EXPECT_EQ(stops.take(), std::vector<int32_t>{0});
  EXPECT_EQ(formats.take(), (std::vector<std::array<int32_t, 3>>{{0, 0, 0}}));
  EXPECT_EQ(record_->field_map.field_map_state, WAIT_FOR_SEEDS);
  EXPECT_EQ(diagnostics.take().size(), 1u);
  EXPECT_EQ(reports.take().size(), 1u);

  cycle();
  EXPECT_TRUE(stops.take().empty());
  EXPECT_TRUE(formats.take().empty());
  EXPECT_TRUE(diagnostics.take().empty());
  EXPECT_TRUE(reports.take().empty());

  clock_.advance_us(kCycleTestSecondUs);
  cycle();
  EXPECT_EQ(diagnostics.take().size(), 1u);
  EXPECT_TRUE(reports.take().empty());
}

TEST_F(DataProcCycleRunTest, ARowCalculationWhileReadyAndPlantingStartsLoggingAndPublishesItsRecord) {
  opt::send_companion_data = 1;  // processed seed data wanted, legacy records kept
  system_info().system_status = kCycleTestReady;
  system_info().planting = 1;
  PublishedEvents<ProcessedSeedDataEvent, CycleTestTime> processed("cycle test");
  PublishedEvents<FieldMapStartEvent, CycleTestSeen> starts("cycle test");
  PublishedEvents<FieldMapLegacyDataEvent, CycleTestRecord> records("cycle test");
  cycle();
  ASSERT_EQ(record_->field_map.field_map_state, WAIT_FOR_SEEDS);
  ASSERT_TRUE(record_->field_map.legacy_record);
  cycle_test_gui_types();

  ThreadComm::DcRowCalcPacket row_calc{};
  row_calc.header.type = ThreadComm::DC_PACKET_TYPE_ROW_CALC;
  row_calc.header.time = 123 * kCycleTestSecondUs + 456;
  row_calc.entries[1][7] = 9;
  row_calc.block_seeds[0] = 7;
  row_calc.block_seeds[1] = 9;
  row_calc.block_duration_ms[1] = 400;
  row_calc.tail[0] = 1;  // new seeds present
  post(row_calc);
  cycle();

  EXPECT_EQ(processed.take(), std::vector<int64_t>{row_calc.header.time});
  EXPECT_EQ(cycle_test_gui_types(),
            (std::vector<int32_t>{GUI_DATA_IN_ROW_SINGULATION, GUI_DATA_IN_ROW_SPACING, GUI_DATA_IN_ECONOMIC_LOSS,
                                  GUI_DATA_IN_SEED_COUNTERS, GUI_DATA_IN_SEED_COUNTERS}));  // new seeds, row counts
  EXPECT_EQ(starts.take().size(), 1u);
  EXPECT_EQ(record_->field_map.field_map_state, ACTIVELY_LOGGING);
  const std::vector<planting_log_data_t> published = records.take();
  ASSERT_EQ(published.size(), 1u);
  const planting_log_data_t& record = published[0];
  EXPECT_EQ(record.time_sec, 123u);
  EXPECT_EQ(record.time_usec, 456u);
  EXPECT_EQ(record.new_seeds[0], 7);
  EXPECT_EQ(record.new_seeds[1], 9);
  EXPECT_EQ(record.new_seed_time[1], 400);
  EXPECT_EQ(record.row_calc[1][7], 9);
  EXPECT_EQ(record.row_count, 4);  // completed from the configuration
  EXPECT_EQ(record_->seeds.row_seed_counts[0], 7);
  EXPECT_FALSE(record_->field_map.legacy_record);  // taken by the publication
}

TEST_F(DataProcCycleRunTest, TheSpeedPacketOfTheThirdPositionGivesThePlantingEvent) {
  opt::send_companion_data = 1;
  system_info().system_status = kCycleTestReady;
  PublishedEvents<PlantingDataEvent, CycleTestGpsTime> planting("cycle test");
  cycle();
  receive_good_gps();
  for (int second = 0; second < 3; ++second) {
    post_position(kCycleTestGpsTimeUs + second * kCycleTestSecondUs);
    cycle();
  }
  ASSERT_EQ(record_->locations.records.size(), 3u);

  post_speed(kCycleTestGpsTimeUs + kCycleTestSecondUs);
  cycle();
  EXPECT_TRUE(planting.take().empty());
  post_speed(kCycleTestGpsTimeUs + 2 * kCycleTestSecondUs);
  cycle();
  EXPECT_EQ(planting.take(), std::vector<int64_t>{kCycleTestGpsTimeUs + 2 * kCycleTestSecondUs});
  EXPECT_EQ(record_->speed.ground_speed, 5.0f);
}

// The GPS monitor keeps time by the thread's clock: positions outlive a
// wait of any length on the real clock, and go once the receiver's speed
// packets are more than five seconds old on the thread's clock.
TEST_F(DataProcCycleRunTest, TheGpsMonitorDropsThePositionsWhenTheSpeedPacketsAreStaleOnTheThreadsClock) {
  system_info().system_status = kCycleTestReady;
  cycle();
  receive_good_gps();
  for (int second = 0; second < 2; ++second) {
    post_position(kCycleTestGpsTimeUs + second * kCycleTestSecondUs);
    cycle();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // longer than the monitor's pass period
  }
  cycle();
  ASSERT_EQ(record_->locations.records.size(), 2u);

  clock_.advance_us(5 * kCycleTestSecondUs);
  cycle();
  cycle();
  EXPECT_TRUE(record_->locations.records.empty());
}

// The last field summary totals the GUI received.
std::optional<GuiSummaryFiguresRecord> cycle_test_last_totals() {
  std::optional<GuiSummaryFiguresRecord> totals;
  while (void* packet = ThreadComm::gui_in_pop()) {
    const auto* bytes = static_cast<const uint8_t*>(packet);
    int32_t type = 0;
    std::memcpy(&type, bytes, sizeof(type));
    if (type == GUI_DATA_IN_SUMMARY_FIGURES) {
      totals.emplace();
      std::memcpy(&*totals, bytes + sizeof(type), sizeof(GuiSummaryFiguresRecord));
    }
    release_gui_packet(packet);
  }
  return totals;
}

// A kDose diagnostics packet: modules 1 to 4 dispensing, the monitors of
// rows 0 to 3 reading 3 gallons per minute, the other rows none.
void post_cycle_test_kdose_diagnostics() {
  auto packet = std::make_unique<ThreadComm::DcLiquidStatusPacket>();
  packet->header.type = ThreadComm::DC_PACKET_TYPE_KDOSE_DIAGNOSTICS;
  for (auto& modules : packet->modules) modules[0] = modules[1] = {7, 0};
  for (int m = 1; m <= 4; ++m) packet->modules[m][0] = {2u | 100u << 4, 0};
  for (auto& product : packet->products)
    for (auto& row : product.rows) row = {0, 0, -1.0f, -1.0f, -1.0f};
  for (int row = 0; row < 4; ++row) packet->products[0].rows[row] = {6, 0, 5.0f, 0.0f, 3.0f};
  post_cycle_test_packet(*packet);
}

// Product 0's gallons and acres in a planting step's event.
struct CycleTestLiquid {
  std::array<float, 2> operator()(PlantingDataEvent& event) const {
    if (event.message().liquid_product_size() == 0) return {-1.0f, -1.0f};
    const auto& product = event.message().liquid_product(0);
    return {product.gallons(), product.acres()};
  }
};

// The gallons the kDose rows delivered between two diagnostics packets
// reach the field summary's liquid product at the next planting step: its
// step figures and the summary totals name the product, and the gallons
// are the rows' volumes.
TEST_F(DataProcCycleRunTest, TheKDoseRowVolumesMoveTheSummarysLiquidGallons) {
  opt::send_companion_data = 1;  // each planting step publishes its event
  veltrin::config::PlanterConfig planter;
  planter.mutable_planter()->set_effective_row_spacing(30.0f);
  planter.mutable_planter()->set_effective_planter_width(10.0f);
  auto* fertility = planter.mutable_fertility();
  fertility->set_fertility_system(veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD);
  auto* product = fertility->add_product();
  product->set_control_style(veltrin::config::PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD);
  product->set_blend_name("Starter");
  product->set_enabled(true);
  product->set_section_count(1);
  for (int row = 0; row < 4; ++row) product->add_row_section(0);
  plant_four_rows(planter);
  PublishedEvents<PlantingDataEvent, CycleTestLiquid> steps("cycle test");
  cycle();
  post_cycle_test_kdose_diagnostics();
  cycle();
  const int64_t first_packet_us = clock_.monotonic_us();
  receive_good_gps();
  for (int second = 0; second < 4; ++second) {
    post_position(kCycleTestGpsTimeUs + second * kCycleTestSecondUs);
    cycle();
  }
  post_speed(kCycleTestGpsTimeUs + kCycleTestSecondUs);
  cycle();
  post_speed(kCycleTestGpsTimeUs + 2 * kCycleTestSecondUs);
  cycle();
  const std::optional<GuiSummaryFiguresRecord> totals = cycle_test_last_totals();
  ASSERT_TRUE(totals.has_value());
  EXPECT_STREQ(totals->liquid_products[0].name.data(), "Starter");
  std::vector<std::array<float, 2>> taken = steps.take();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0][0], 0.0f);  // the first step only takes the volumes as its reference
  EXPECT_GT(taken[0][1], 0.0f);  // the rows served by running modules apply

  clock_.advance_us(2 * kCycleTestSecondUs);
  post_cycle_test_kdose_diagnostics();
  cycle();
  const double seconds = static_cast<double>(clock_.monotonic_us() - first_packet_us) / 1e6;
  post_speed(kCycleTestGpsTimeUs + 3 * kCycleTestSecondUs);
  cycle();
  taken = steps.take();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_NEAR(taken[0][0], 4 * 3.0 * seconds / 60.0, 1e-5);
}

// The insecticide of a planting step's event: acres, pounds and pounds per row.
struct CycleTestInsecticide {
  std::pair<std::array<float, 2>, std::vector<float>> operator()(PlantingDataEvent& event) const {
    const auto& insecticide = event.message().insecticide();
    return {{insecticide.acres(), insecticide.pounds()},
            {insecticide.row_pounds().begin(), insecticide.row_pounds().end()}};
  }
};

// The kRotor insecticide meters of rows 0 to 2 run and row 3's is lost;
// the variable-rate state commands 2 pounds per acre on every row. The
// planting step counts insecticide on the three running rows, and the
// summary totals hold its pounds.
TEST_F(DataProcCycleRunTest, TheKRotorInsecticideMetersMoveTheSummarysInsecticide) {
  opt::send_companion_data = 1;  // each planting step publishes its event
  veltrin::config::PlanterConfig planter;
  planter.mutable_planter()->set_effective_row_spacing(30.0f);
  planter.mutable_planter()->set_effective_planter_width(10.0f);
  planter.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  auto* insecticide = planter.mutable_insecticide();
  insecticide->set_insecticide_system(veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE);
  insecticide->set_enabled(true);
  plant_four_rows(planter);
  PublishedEvents<PlantingDataEvent, CycleTestInsecticide> steps("cycle test");
  cycle();
  auto meters = std::make_unique<ThreadComm::DcKrotorStatusPacket>();
  meters->header.type = ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_STATUS;
  for (auto& module : meters->entries)
    for (auto& motor : module) motor = {NOT_DETECTED, 0, 0, 0};
  for (int m = 1; m <= 3; ++m) meters->entries[m][2].state = PLANTING_STABLE;
  meters->entries[4][2].state = LOST;
  post(*meters);
  cycle();
  auto rates = std::make_unique<ThreadComm::DcVrReportPacket>();
  rates->header.type = ThreadComm::DC_PACKET_TYPE_VARIABLE_RATE_STATE;
  for (int row = 0; row < 4; ++row) rates->drives[static_cast<std::size_t>(row)].insecticide_rate = 2.0f;
  post(*rates);
  cycle();
  receive_good_gps();
  for (int second = 0; second < 3; ++second) {
    post_position(kCycleTestGpsTimeUs + second * kCycleTestSecondUs);
    cycle();
  }
  post_speed(kCycleTestGpsTimeUs + kCycleTestSecondUs);
  cycle();
  post_speed(kCycleTestGpsTimeUs + 2 * kCycleTestSecondUs);
  cycle();

  const auto taken = steps.take();
  ASSERT_EQ(taken.size(), 1u);
  const auto& [amounts, row_pounds] = taken[0];
  const float row_acres = amounts[0] / 3.0f;
  EXPECT_GT(row_acres, 0.0f);
  EXPECT_FLOAT_EQ(amounts[1], 2.0f * amounts[0]) << "2 pounds per acre";
  ASSERT_EQ(row_pounds.size(), 3u) << "row 3's meter is lost";
  for (const float pounds : row_pounds) EXPECT_FLOAT_EQ(pounds, 2.0f * row_acres);
  const std::optional<GuiSummaryFiguresRecord> totals = cycle_test_last_totals();
  ASSERT_TRUE(totals.has_value());
  EXPECT_FLOAT_EQ(static_cast<float>(totals->insecticide_pounds), amounts[1]);
  EXPECT_FLOAT_EQ(static_cast<float>(totals->insecticide_acres), amounts[0]);
}

// The gyro offset states the GUI received, in order.
std::vector<uint16_t> cycle_test_gyro_states() {
  std::vector<uint16_t> states;
  while (void* packet = ThreadComm::gui_in_pop()) {
    const auto* bytes = static_cast<const uint8_t*>(packet);
    int32_t type = 0;
    std::memcpy(&type, bytes, sizeof(type));
    if (type == GUI_DATA_IN_GYRO_OFFSET) {
      GyroOffsetStatus record;
      std::memcpy(&record, bytes + sizeof(type), sizeof(record));
      states.push_back(record.state);
    }
    release_gui_packet(packet);
  }
  return states;
}

TEST_F(DataProcCycleRunTest, AGyroOffsetCommandCountsDownInTheRecordUntilItTimesOut) {
  cycle();
  cycle_test_gyro_states();
  void* memory = ThreadComm::data_proc_in_alloc(sizeof(DataProcGyroOffsetPacket));
  auto* command = static_cast<DataProcGyroOffsetPacket*>(memory);
  command->type = PROC_CMD_GYRO_OFFSET;
  command->request = 1;
  command->value = 0;
  ThreadComm::data_proc_in_post(command);
  cycle();
  EXPECT_EQ(record_->gyro_offset.record.state, 1);
  EXPECT_EQ(cycle_test_gyro_states(), std::vector<uint16_t>{1});  // the 200 ms task is not due yet

  clock_.advance_us(5 * kCycleTestSecondUs);
  cycle();
  EXPECT_EQ(record_->gyro_offset.record.state, 4);
  EXPECT_EQ(record_->gyro_offset.record.remaining_us, 0);
  EXPECT_EQ(cycle_test_gyro_states(), std::vector<uint16_t>{4});
}

}  // namespace
