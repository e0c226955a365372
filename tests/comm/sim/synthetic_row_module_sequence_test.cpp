// The made-up kRotor field's row modules as the display reads them: each
// module numbers a sequence every 100 ms and sends its seed data and status
// every second sequence and its drive status every fifth, so the display's
// new seed set finds every planting row's seeds in each even sequence and
// never reports a planting row still waiting for seeds.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/new_seed_data_set.h"
#include "comm/datasets/new_seed_status.h"
#include "comm/datasets/posted_packets.h"
#include "comm/firmware/firmware.h"
#include "comm/link/comm_ready.h"
#include "comm/sim/dug_sim_periph.h"
#include "comm/sim/incab_sim_periph.h"
#include "comm/sim/sim_image_version.h"
#include "comm/sim/sim_population.h"
#include "comm/sim/sim_replay.h"
#include "comm/sources/gps_sim_data_source.h"
#include "packets/dc_new_seed_packet.h"
#include "sim_packets.h"
#include "support/manual_clock.h"
#include "support/synthetic_field.h"
#include "support/temp_dir.h"

namespace {

using veltrin::config::PlanterConfig;

constexpr int kRows = 16;
constexpr uint64_t kStartUs = 100'000'000;
constexpr uint64_t kStepUs = 100'000;
constexpr int kDurationS = 20;
constexpr uint32_t kSeedDataKey = 0xF2B9;
constexpr uint32_t kStatusKey = 0xF2A4;
constexpr uint32_t kDriveStatusKey = 0xA7;
constexpr uint32_t kSequenceRing = 30;

// One message a row module sent: its key, the row it serves and its data.
struct RowMessage {
  uint32_t key;
  int row;
  std::vector<uint8_t> data;
  uint64_t time_us;
};

PlanterConfig krotor_planter() {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(kRows);
  config.mutable_planter()->set_drive_system(PlanterConfig::Planter::DRIVE_SYSTEM_KROTOR);
  for (int r = 0; r < kRows; ++r) config.mutable_planter()->add_row_active(true);
  auto* section = config.mutable_variable_rate()->add_planting_drive_section();
  section->set_seeds_per_revolution(30);
  section->set_gear_ratio(3);
  return config;
}

// Replays the made-up kRotor field for its whole length, a tenth of a second
// per step, and gives what each row's module sent, in order.
class SyntheticRowModuleTest : public testing::Test {
 protected:
  std::vector<RowMessage> replay_field() {
    SyntheticFieldPlan plan;
    plan.drive_system = PlanterConfig::Planter::DRIVE_SYSTEM_KROTOR;
    plan.duration_s = kDurationS;
    const std::string path = dir_.file("sim_data.dat");
    EXPECT_TRUE(write_synthetic_field(path, plan));
    const std::string records = synthetic_field_records(plan);
    const auto first_record = static_cast<int64_t>(read_file_text(path).size() - records.size());
    population_.build(krotor_planter(), rum_rows_);
    EXPECT_TRUE(replay_.open(path, first_record));
    std::vector<RowMessage> messages;
    for (uint64_t now = kStartUs; now < kStartUs + (kDurationS + 1) * 1'000'000ull; now += kStepUs) {
      clock_.set_monotonic_us(static_cast<int64_t>(now));
      replay_.step(now, targets_);
      for (int r = 0; r < kRows; ++r) {
        Comm::SrmSimPeriph* module = population_.row_module_of_row(r);
        if (module == nullptr) continue;
        while (const auto packet = sim_test::next_of(*module, now)) {
          messages.push_back({Comm::can_key(Comm::incab_id(*packet)), r, sim_test::data_of(*packet), now});
        }
      }
    }
    return messages;
  }

  TempDir dir_;
  Comm::SimImageVersion tk_version_ = Comm::tk_sim_image_version(dir_.path());
  Comm::SimImageVersion lnm_version_ = Comm::lnm_sim_image_version(dir_.path());
  Comm::SimImageVersion nbm_version_ = Comm::nbm_sim_image_version(dir_.path());
  std::array<int32_t, Comm::kSimMaxRows> rum_rows_{};
  Comm::SimPopulation population_{tk_version_, lnm_version_, nbm_version_, Comm::FirmwareVersion{}};
  Comm::InCabSimPeriph incab_;
  Comm::DugSimPeriph gateway_;
  ManualClock clock_{static_cast<int64_t>(kStartUs)};
  Comm::GpsSimDataSource gps_{clock_};
  Comm::SimReplayTargets targets_{population_, incab_, gateway_, &gps_, false, true};
  Comm::SimReplay replay_;
};

TEST_F(SyntheticRowModuleTest, EachMessageKindComesAtItsSequenceStep) {
  const std::vector<RowMessage> messages = replay_field();
  struct Case {
    const char* name;
    uint32_t key;
    uint32_t step;  // sequences from one message of the kind to the next
  };
  const Case cases[] = {
      {"seed data", kSeedDataKey, 2}, {"status", kStatusKey, 2}, {"drive status", kDriveStatusKey, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> sequences;
    for (const RowMessage& m : messages) {
      if (m.row == 0 && m.key == c.key) sequences.push_back(m.data.at(0) & 0x3F);
    }
    ASSERT_GE(sequences.size(), kDurationS * 10u / c.step - 1);
    for (std::size_t i = 1; i < sequences.size(); ++i) {
      ASSERT_EQ((sequences[i] + kSequenceRing - sequences[i - 1]) % kSequenceRing, c.step) << "message " << i;
    }
  }
}

TEST_F(SyntheticRowModuleTest, TheNewSeedSetFindsEveryPlantingRowsSeedsInEachEvenSequence) {
  const std::vector<RowMessage> messages = replay_field();
  PostedPackets posted;
  Comm::DataSetRegistry registry;
  ManualClock clock{static_cast<int64_t>(kStartUs)};
  Comm::CommReadyState ready;
  ready.ready = true;
  Comm::SrmNewSeedProcessor processor(registry, clock, posted.poster(), ready);
  processor.configure(krotor_planter());
  processor.set_row_mask((uint64_t{1} << kRows) - 1, false);
  for (const RowMessage& m : messages) {
    clock.set_monotonic_us(static_cast<int64_t>(m.time_us));
    const auto time = static_cast<int64_t>(m.time_us);
    if (m.key == kSeedDataKey) processor.set().on_seed_data(time, m.row, m.data);
    if (m.key == kDriveStatusKey) processor.set().on_krotor_status(time, m.row, m.data);
    processor.tick(time, false);
  }

  int packets = 0;
  int seeds = 0;
  for (const auto& body : posted.take_dc()) {
    if (body_value<int32_t>(body, 0) != ThreadComm::DC_PACKET_TYPE_SRM_NEW_SEED_DATA) continue;
    const auto packet = packet_of<ThreadComm::DcNewSeedPacket>(body);
    ++packets;
    for (int r = 0; r < kRows; ++r) {
      ASSERT_NE(Comm::new_seed_state(packet.status[r]), 2) << "row " << r << " waits in packet " << packets;
      seeds += packet.seed_count[r];
    }
  }
  // A packet each even sequence, after the few sequences the window holds.
  EXPECT_GE(packets, kDurationS * 5 - 10);
  EXPECT_GT(seeds, kRows * kDurationS * 10);
}

}  // namespace
