// The planter control thread with its own rate control, swath control mode
// and rate report over a prescription of zone stripes: the commanded seed
// and kDose rates follow the zones under each row, the next zone shows
// before each boundary, and the rate report carries the commanded rates.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <optional>
#include <set>

#include "dataproc/planter_control/control_port_objects.h"
#include "dataproc/planter_control/planter_control_setup.h"
#include "dataproc/planter_control/planter_control_thread.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_map_packets.h"
#include "packets/planter_control_packets.h"
#include "support/clean_bus.h"
#include "support/krotor_prescription_planter.h"
#include "support/manual_clock.h"
#include "support/striped_prescription.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Runs a PlanterControlThread fix by fix over a striped prescription and checks the motor commands
// and rate reports it sends. The fixture constructor configures the thread and loads the map;
// run_fix then advances the manual clock, hands over one fix, runs periodic and drains the
// outgoing queues. The tests judge what one iteration sent, so the queues have to be empty before
// the next one starts. For that reason take_outputs also runs after a map is loaded and in the
// destructor.
constexpr int64_t kRateInThreadStepUs = 200'000;
constexpr int64_t kRateInThreadStripePx = 128;  // 19 m at zoom 20 on the equator
constexpr int kRateInThreadFixes = 300;         // 130 m north: several stripes
// The first 20 fixes, 4 s at 200 ms each, are driven but not checked.
constexpr int kRateInThreadWarmUp = 20;
constexpr int kRateInThreadRow = 27;
// Hundredths of a foot, the unit of distance_ft_x100: 100 ft is 10000.
constexpr uint32_t kRateInThreadLookaheadFtX100 = 100 * 100;

// An empty optional means that the iteration sent no such packet. The packets are held as copies
// because take_outputs frees the originals.
struct RateInThreadOutputs {
  std::optional<ThreadComm::comm_in_srm_motor_control> motor;
  std::optional<ThreadComm::DcVrReportPacket> report;
};

class RateControlInThreadTest : public ::testing::Test {
 protected:
  // The configuration goes in before mark_configured, and one periodic runs before the map
  // arrives. What these steps send is dropped by the take_outputs at the end of load_prescription.
  RateControlInThreadTest() {
    apply_configuration(thread_, krotor_prescription_planter_config());
    thread_.mark_configured();
    thread_.inputs.incab_reported = true;
    thread_.inputs.lintrel_reported = true;
    thread_.periodic();
    load_prescription(4);
  }
  // Runs before the members are destroyed, so packets still queued are freed while the thread and
  // the bus exist.
  ~RateControlInThreadTest() override { take_outputs(); }

  // The striped prescription over tiles_north tiles, as the mapping thread
  // hands it over.
  void load_prescription(int64_t tiles_north) {
    // The packet is built by placement new in memory from the thread's own input allocator and
    // handed straight to handle_packet, not through the inbox. The test does not release it
    // afterwards.
    void* memory = ThreadComm::planter_control_in_alloc(sizeof(PlanterControlPrescriptionMapPacket));
    thread_.handle_packet(new (memory) PlanterControlPrescriptionMapPacket{
        PLANTER_CONTROL_IN_INITIALIZE_MAP_VR, striped_prescription_map(kRateInThreadStripePx, tiles_north),
        striped_prescription_table()});
    take_outputs();
  }

  // One fix and the loop's bookkeeping after it.
  RateInThreadOutputs run_fix() {
    // The clock moves first, so each fix carries a time 200 ms after the last one. The position
    // index fixes_ keeps counting when another map is loaded.
    clock_.advance_us(kRateInThreadStepUs);
    thread_.handle_gps_fix(krotor_prescription_fix(clock_.monotonic_us(), fixes_++));
    thread_.periodic();
    return take_outputs();
  }

  // Empties four queues. If an iteration sent several packets of one kind, the last one wins.
  static RateInThreadOutputs take_outputs() {
    RateInThreadOutputs outputs;
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) {
      if (const auto* motor = dynamic_cast<const ThreadComm::comm_in_srm_motor_control*>(command)) {
        outputs.motor = *motor;
      }
      delete command;
    }
    while (void* packet = ThreadComm::data_comm_packet_pop()) {
      // These packets arrive as untyped memory with a common header, so the type has to be checked
      // before the cast to a report. Each one is released whether or not it was copied.
      const auto* header = static_cast<const ThreadComm::DcBodyHeader*>(packet);
      if (header->type == ThreadComm::DC_PACKET_TYPE_VARIABLE_RATE_STATE) {
        outputs.report = *static_cast<const ThreadComm::DcVrReportPacket*>(packet);
      }
      release_packet(packet);
    }
    while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
    while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
    return outputs;
  }

  CleanBus bus_;
  ManualClock clock_;
  // Needs clock_ to be constructed before it, and ports_ needs the thread, so the order of these
  // members matters.
  PlanterControlThread thread_{PlanterControlPorts{}, clock_};
  ControlPortObjects ports_{thread_};
  int fixes_ = 0;
};

TEST_F(RateControlInThreadTest, SeedAndKdoseRatesFollowTheZonesAndTheNextZoneShowsBeforeEachBoundary) {
  // Collecting the distinct rates lets the final comparison prove two things: both zones were
  // reached, and no third rate was ever commanded.
  std::set<double> seed_rates;
  std::set<float> kdose_rates;
  int fixes_with_next_zone = 0;
  for (int fix = 0; fix < kRateInThreadFixes; ++fix) {
    const RateInThreadOutputs outputs = run_fix();
    if (fix < kRateInThreadWarmUp) continue;
    SCOPED_TRACE(fix);
    // An assertion that stops the test, because the next lines dereference the optional.
    ASSERT_TRUE(outputs.motor.has_value());
    const ThreadComm::MotorDriveRecord& row = outputs.motor->drives[kRateInThreadRow];
    const ThreadComm::SrmTankCommand& tank = row.tanks[0];
    ASSERT_TRUE(row.zone == 1 || row.zone == 2);
    EXPECT_EQ(tank.rate, row.zone == 1 ? kStripedPrescriptionZone1Seeds : kStripedPrescriptionZone2Seeds);
    EXPECT_GT(tank.command, 0);
    seed_rates.insert(tank.rate);
    kdose_rates.insert(outputs.motor->kdose[0].sections[kRateInThreadRow].rate);
    // A next_zone of 0 means that no change of zone is in view; next_rate then repeats the current
    // rate.
    if (row.next_zone != 0) {
      ++fixes_with_next_zone;
      EXPECT_NE(row.next_zone, row.zone);
      EXPECT_LE(row.distance_ft_x100, kRateInThreadLookaheadFtX100);
      EXPECT_EQ(tank.next_rate, row.next_zone == 1 ? kStripedPrescriptionZone1Seeds : kStripedPrescriptionZone2Seeds);
    } else {
      EXPECT_EQ(tank.next_rate, tank.rate);
    }
    // The report of the iteration carries what was commanded.
    ASSERT_TRUE(outputs.report.has_value());
    EXPECT_EQ(outputs.report->drives[kRateInThreadRow].tanks[0].rate, tank.rate);
    EXPECT_EQ(outputs.report->drives[kRateInThreadRow].next_zone, row.next_zone);
  }
  EXPECT_EQ(seed_rates, (std::set<double>{kStripedPrescriptionZone1Seeds, kStripedPrescriptionZone2Seeds}));
  // Exact comparison works here because 5 and 7 have exact float values.
  EXPECT_EQ(kdose_rates, (std::set<float>{5.0f, 7.0f}));
  // Guards against a run in which the look-ahead branch was never entered and its checks passed
  // unseen.
  EXPECT_GT(fixes_with_next_zone, 0);
}

TEST_F(RateControlInThreadTest, OutsideThePrescribedZonesEveryRowPlantsTheDefaultRate) {
  load_prescription(0);  // no painted tile: zone 0, which prescribes nothing
  RateInThreadOutputs outputs;
  // Runs 21 fixes and keeps the outputs of the last one only.
  for (int fix = 0; fix <= kRateInThreadWarmUp; ++fix) outputs = run_fix();
  ASSERT_TRUE(outputs.motor.has_value());
  for (const ThreadComm::MotorDriveRecord& row : outputs.motor->drives) {
    EXPECT_EQ(row.tanks[0].rate, 34000.0);
    EXPECT_GT(row.tanks[0].command, 0);
    EXPECT_EQ(row.zone, 0u);
    EXPECT_EQ(row.next_zone, 0u);
  }
}

}  // namespace
