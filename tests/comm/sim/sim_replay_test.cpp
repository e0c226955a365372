// The replay of a simulation file's records: the look-ahead, the move of
// recorded times to the present with its gap rule, and the routing of each
// recorded value. Each test replays records into one population and makes
// the calls it expects directly on a twin population built from the same
// configuration; the two must then hold the same traffic.
#include "comm/sim/sim_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/firmware/firmware.h"
#include "comm/framing/incab_packet.h"
#include "comm/sim/dug_sim_periph.h"
#include "comm/sim/incab_sim_periph.h"
#include "comm/sim/lnm_sim_periph.h"
#include "comm/sim/nbm_sim_periph.h"
#include "comm/sim/sim_image_version.h"
#include "comm/sim/sim_population.h"
#include "comm/sim/srm_sim_periph.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "comm/sources/gps_sim_data_source.h"
#include "config/field_data/configuration_keys.h"
#include "fieldmap/field_map_parser.h"
#include "fieldmap/field_map_record.h"
#include "sim_packets.h"
#include "support/manual_clock.h"
#include "support/synthetic_field.h"
#include "support/temp_dir.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::protobuf::FieldMapDataSet;
using veltrin::protobuf::SystemLocationData;

// The clock starts at 100 s and the records at 7000 s, so a recorded time that was passed on
// unshifted would lie far in the future and show up at the wrong checkpoint.
constexpr uint64_t kSimReplayNowUs = 100'000'000;
constexpr uint64_t kSimReplayRecordedUs = 7'000'000'000;
// The unsigned difference wraps and the cast reads it as negative: -6,900,000,000 us, which added
// to the first recorded time gives the present.
constexpr int64_t kSimReplayOffsetUs = static_cast<int64_t>(kSimReplayNowUs - kSimReplayRecordedUs);
constexpr uint64_t kSimReplaySecondUs = 1'000'000;
// The replay is opened at an offset and not at the start of the file. Here that is 39, the length
// of this text, which is sizeof less the terminating null.
constexpr char kSimReplayHeader[] = "[Field Map Data]\nfile_format=30\n[Data]\n";
constexpr uint32_t kSimReplayDugResetKey = 0xBE;
constexpr uint32_t kSimReplayDugBootKey = 0xE5;
constexpr uint32_t kSimReplayInCabDataId = 0x2000003;
// The head module's aux data: bytes 3-4 its forward acceleration, 30000 a g.
constexpr uint32_t kSimReplayAuxDataKey = 0xF2A8;

// Everything a module has queued, taken at the end of time.
std::vector<Comm::SimPacket> sim_replay_drain(Comm::SimPeriph& periph) {
  // Draining removes the packets, so a second drain gives only what was queued in between.
  std::vector<Comm::SimPacket> packets;
  Comm::SimPacket packet{};
  while (periph.next_packet(UINT64_MAX, packet)) packets.push_back(packet);
  return packets;
}

// The packets a module gives when polled at each checkpoint in turn, each
// with the checkpoint it came out at.
using SimReplayTraffic = std::vector<std::pair<uint64_t, Comm::SimPacket>>;
SimReplayTraffic sim_replay_traffic(Comm::SimPeriph& periph, const std::vector<uint64_t>& checkpoints) {
  SimReplayTraffic traffic;
  Comm::SimPacket packet{};
  // The checkpoints have to rise. A poll takes out everything due by its time, so a packet is
  // tagged with the first checkpoint at or after its due time, and an early poll at a late time
  // would hide when the rest were due.
  for (uint64_t at : checkpoints) {
    while (periph.next_packet(at, packet)) traffic.emplace_back(at, packet);
  }
  return traffic;
}

// Tells the gateway module to reset and boot: it then runs.
void sim_replay_boot(Comm::DugSimPeriph& gateway) {
  gateway.handle_packet(sim_test::display_message(kSimReplayDugResetKey, Comm::DugSimPeriph::kAddress, {1}));
  gateway.handle_packet(sim_test::display_message(kSimReplayDugBootKey, Comm::DugSimPeriph::kAddress));
  // A fatal assertion returns from the function it stands in and needs that function to return
  // void, which is why this helper and the fixture's build and open give no result.
  ASSERT_TRUE(gateway.application_running());
}

// The in-cab module's data packets among packets.
std::size_t sim_replay_incab_data_count(const std::vector<Comm::SimPacket>& packets) {
  return static_cast<std::size_t>(std::count_if(packets.begin(), packets.end(), [](const Comm::SimPacket& packet) {
    return Comm::incab_id(packet) == kSimReplayInCabDataId;
  }));
}

SystemLocationData sim_replay_location(uint64_t time_us) {
  SystemLocationData location;
  location.set_monotonic_time_usec(time_us);
  // In thousandths of a mile an hour, so 4.5 mph.
  location.set_radar_speed_x1000(4'500);
  location.set_incab_switch_status(0x21);
  // New-seed counts of 0 to 3 repeat along the rows, so neighbouring rows differ and a shift by
  // one row changes the packets.
  for (int row = 0; row < 16; ++row) location.add_row_new_seeds(static_cast<uint32_t>(row % 4));
  location.mutable_gps()->set_fix_quality(1);
  return location;
}

// A data set holding one location at time_us.
FieldMapDataSet sim_replay_set(uint64_t time_us) {
  FieldMapDataSet set;
  *set.add_location() = sim_replay_location(time_us);
  return set;
}

// Row modules on every row: 16 rows with electric drives.
PlanterConfig sim_replay_electric_planter(int rows = 16, bool lift_module = false) {
  PlanterConfig config;
  // The population makes one row module more than there are rows: 16 rows give 17 modules. Module
  // 0 serves no row, and row r is on module r + 1.
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  config.mutable_planter()->set_drive_system(PlanterConfig::Planter::DRIVE_SYSTEM_KROTOR);
  // The lift module takes the place of module 0 and does not add one, so the rows keep their
  // module numbers with and without it: 4 rows give 5 modules either way.
  if (lift_module)
    config.mutable_down_force()->set_lift_force_system(PlanterConfig::DownForce::LIFT_FORCE_SYSTEM_KALVORN);
  return config;
}

// The default planter: 16 rows of type 0 sensed by two Tessik Connectors.
PlanterConfig sim_replay_connector_planter() { return PlanterConfig(); }

// Holds the replayed side and its twin. A test builds both from one configuration, writes and
// opens a file, steps the replay, makes the expected calls on the twin and then compares the
// traffic. The comparison empties both sides, so it comes last for each case.
class SimReplayTest : public testing::Test {
 protected:
  SimReplayTest() { rum_rows_.fill(0); }

  // Both populations from config, the replay closed; the gateway modules
  // start running unless told otherwise.
  void build(const PlanterConfig& config, bool modules_running = true) {
    // Both sides get the same rum_rows_, which a test may have filled from a file's header before
    // it builds; a difference here would show up as a difference in traffic.
    population_.build(config, rum_rows_);
    twin_.build(config, rum_rows_);
    // Tests call build again for each of their cases, and the offset and last record time of the
    // case before must not carry over.
    replay_.close();
    if (!modules_running) return;
    for (Comm::InCabSimPeriph* incab : {&incab_, &twin_incab_}) {
      // The gateway modules are not part of the population and outlive a rebuild, so from the
      // second build on the in-cab module may be running already. When it is not, the first poll
      // starts it and has to give a packet.
      if (!incab->application_running()) {
        ASSERT_TRUE(sim_test::next_of(*incab, 0));
      }
      sim_replay_drain(*incab);
    }
    for (Comm::DugSimPeriph* gateway : {&gateway_, &twin_gateway_}) {
      // The display-unit gateway is reset and booted at every build, whether or not it ran before,
      // and what that queued is then drained so that it does not count as replayed traffic.
      sim_replay_boot(*gateway);
      sim_replay_drain(*gateway);
    }
  }

  // Writes the sets after a header, then tail, and opens the replay at the first record.
  void open(const std::vector<FieldMapDataSet>& sets, const std::string& tail = "") {
    std::string file = kSimReplayHeader;
    // Records are appended in the order given, and the replay reads them in that order even where
    // their times run backwards, as the gap tests need.
    for (const FieldMapDataSet& set : sets) ASSERT_TRUE(append_field_map_record(set, file));
    // The tail goes in unchanged after the last whole record, which lets a test end the file in
    // the middle of a record.
    write_file_text(dir_.file("sim_data.dat"), file + tail);
    ASSERT_TRUE(replay_.open(dir_.file("sim_data.dat"), static_cast<int64_t>(sizeof kSimReplayHeader - 1)));
  }

  void step(uint64_t now_us) {
    // The GPS source reads this clock while the replay takes the time as an argument. Both must
    // show the same time, or sentences would come due at another moment than the modules' packets.
    clock_.set_monotonic_us(static_cast<int64_t>(now_us));
    replay_.step(now_us, targets_);
  }

  // What the replay of a location gives the twin's modules, at shifted time.
  void twin_location(const SystemLocationData& location, uint64_t shifted_us) {
    // One gateway module takes the location, chosen by targets_.gateway_is_dug, and only while it
    // runs. The call carries no time, unlike the calls below, which pass the shifted one.
    if (targets_.gateway_is_dug) {
      if (twin_gateway_.application_running()) twin_gateway_.add_location(location);
    } else if (twin_incab_.application_running()) {
      twin_incab_.queue_incab_data(location);
    }
    // Connectors, row modules and Lintrel modules each take from the location what they need, so
    // they get it whether or not a gateway module is running. A planter without modules of a kind
    // has a count of 0 and its loop does nothing.
    for (int i = 0; i < twin_.connector_count(); ++i) twin_.connector(i)->queue_new_seeds(shifted_us, location);
    for (int i = 0; i < twin_.row_module_count(); ++i) twin_.row_module(i)->queue_motion(shifted_us, location);
    for (int i = 0; i < twin_.lintrel_count(); ++i) twin_.lintrel_module(i)->queue_swath_data(shifted_us, location);
  }

  // Every module of the replayed side holds what its twin holds, each
  // packet due at the same time: both sides are polled just before and at
  // each of due_times, then at the end of time.
  void expect_twin_traffic(std::vector<uint64_t> due_times = {}) {
    std::vector<uint64_t> checkpoints;
    // Two polls pin down a due time to the microsecond. For 100,050,000 the packet must be absent
    // at 100,049,999 and present at 100,050,000; one that came early or late would carry another
    // checkpoint on one side.
    for (uint64_t due : due_times) checkpoints.insert(checkpoints.end(), {due - 1, due});
    // Sorted because callers give the due times in the order that suits them, while the polls must
    // go forward in time.
    std::sort(checkpoints.begin(), checkpoints.end());
    // The last poll takes whatever was due at a time the test did not list, so an unexpected
    // packet still makes the sides differ.
    checkpoints.push_back(UINT64_MAX);
    const auto expect_same = [&](Comm::SimPeriph& replayed, Comm::SimPeriph& twin, const std::string& name) {
      EXPECT_EQ(sim_replay_traffic(replayed, checkpoints), sim_replay_traffic(twin, checkpoints)) << name;
    };
    expect_same(incab_, twin_incab_, "in-cab module");
    expect_same(gateway_, twin_gateway_, "gateway module");
    // Stops here when the counts differ, because the loop below indexes both sides with the same
    // number.
    ASSERT_EQ(population_.row_module_count(), twin_.row_module_count());
    for (int i = 0; i < population_.row_module_count(); ++i) {
      expect_same(*population_.row_module(i), *twin_.row_module(i), "row module " + std::to_string(i));
    }
    ASSERT_EQ(population_.connector_count(), twin_.connector_count());
    for (int i = 0; i < population_.connector_count(); ++i) {
      expect_same(*population_.connector(i), *twin_.connector(i), "connector " + std::to_string(i));
    }
    ASSERT_EQ(population_.lintrel_count(), twin_.lintrel_count());
    for (int i = 0; i < population_.lintrel_count(); ++i) {
      expect_same(*population_.lintrel_module(i), *twin_.lintrel_module(i), "Lintrel module " + std::to_string(i));
    }
    // The pointer is null on a planter without a Nimbrel module, so the sides must first agree on
    // whether there is one.
    ASSERT_EQ(population_.nimbrel_module() != nullptr, twin_.nimbrel_module() != nullptr);
    if (population_.nimbrel_module() != nullptr) {
      expect_same(*population_.nimbrel_module(), *twin_.nimbrel_module(), "Nimbrel module");
    }
  }

  // The next text the GPS source gives, or its count when none.
  std::string gps_read() {
    std::array<uint8_t, 128> buffer{};
    // One read gives one sentence. A count of 0 means nothing is due yet and -1 that the replayed
    // file has ended, and both come back as text so that a test can compare them like a sentence.
    const int count = gps_.read(buffer);
    return count > 0 ? std::string(buffer.begin(), buffer.begin() + count) : std::to_string(count);
  }

  // The members are initialised in the order they are declared: the directory comes before the
  // image versions made from its path, the versions before the populations, and the clock before
  // the GPS source that reads it. Keep that order when adding members.
  TempDir dir_;
  Comm::SimImageVersion tk_version_ = Comm::tk_sim_image_version(dir_.path());
  Comm::SimImageVersion lnm_version_ = Comm::lnm_sim_image_version(dir_.path());
  Comm::SimImageVersion nbm_version_ = Comm::nbm_sim_image_version(dir_.path());
  Comm::FirmwareVersion srm_version_{};
  // The parser's read_header writes into this array and build passes it to both populations, so a
  // test that takes it from a file must read the header first.
  std::array<int32_t, Comm::kSimMaxRows> rum_rows_{};
  Comm::SimPopulation population_{tk_version_, lnm_version_, nbm_version_, srm_version_};
  Comm::SimPopulation twin_{tk_version_, lnm_version_, nbm_version_, srm_version_};
  Comm::InCabSimPeriph incab_;
  Comm::InCabSimPeriph twin_incab_;
  Comm::DugSimPeriph gateway_;
  Comm::DugSimPeriph twin_gateway_;
  ManualClock clock_{static_cast<int64_t>(kSimReplayNowUs)};
  Comm::GpsSimDataSource gps_{clock_};
  // The last two values are gateway_is_dug and active. Tests change them in place, and
  // twin_location follows gateway_is_dug, so both sides keep the same routing.
  Comm::SimReplayTargets targets_{population_, incab_, gateway_, &gps_, false, true};
  Comm::SimReplay replay_;
};

TEST_F(SimReplayTest, TheFirstLocationPlaysAtOnce) {
  build(sim_replay_connector_planter());
  const FieldMapDataSet set = sim_replay_set(kSimReplayRecordedUs);
  open({set});
  step(kSimReplayNowUs);
  // The first location sets the offset, present less recorded time, so its own shifted time is
  // exactly the time of the step.
  EXPECT_EQ(replay_.time_offset_us(), kSimReplayOffsetUs);
  EXPECT_EQ(replay_.last_record_us(), kSimReplayNowUs);

  EXPECT_EQ(gps_read(), "0") << "due now, read out on the next poll";
  // A sentence comes out once the clock has passed its due time, not when it reaches it, so a
  // single microsecond is enough.
  clock_.advance_us(1);
  const Comm::GpsSimSentences sentences = Comm::gps_sim_sentences(set.location(0)).value();
  EXPECT_EQ(gps_read(), sentences.gga);
  EXPECT_EQ(gps_read(), sentences.rmc);
  EXPECT_EQ(gps_read(), "-1") << "the file ended after its only record";

  twin_location(set.location(0), kSimReplayNowUs);
  expect_twin_traffic({kSimReplayNowUs});
}

TEST_F(SimReplayTest, LocationsReachTheGatewayModuleOnlyWhileItRuns) {
  struct Case {
    bool gateway_is_dug;
    bool running;
  };
  for (const Case& c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
    SCOPED_TRACE(testing::Message() << "gateway_is_dug " << c.gateway_is_dug << ", running " << c.running);
    // Fresh modules for each case, since the fixture's may be running already and there is no call
    // here that stops one.
    Comm::InCabSimPeriph incab;
    Comm::DugSimPeriph gateway;
    Comm::SimReplayTargets targets{population_, incab, gateway, &gps_, c.gateway_is_dug, true};
    // The fixture's own gateway modules are left alone; the replay is given the local ones through
    // the local targets.
    build(sim_replay_connector_planter(), false);
    if (c.running) {
      ASSERT_TRUE(sim_test::next_of(incab, 0));
      sim_replay_drain(incab);
      sim_replay_boot(gateway);
      sim_replay_drain(gateway);
    }
    open({sim_replay_set(kSimReplayRecordedUs)});
    // Calls the replay itself because the fixture's step would use targets_. The clock needs no
    // setting, as it still stands at the start time.
    replay_.step(kSimReplayNowUs, targets);
    const bool to_incab = !c.gateway_is_dug && c.running;
    const bool to_gateway = c.gateway_is_dug && c.running;
    // Counts by packet id, because a module that was not running gives a packet of its own start
    // when it is drained, and that one must not pass for the location.
    EXPECT_EQ(sim_replay_incab_data_count(sim_replay_drain(incab)), to_incab ? 1u : 0u);
    EXPECT_EQ(sim_replay_drain(gateway).size(), to_gateway ? 1u : 0u);
    for (int i = 0; i < population_.connector_count(); ++i) {
      // The new seeds arrive in all four cases: the state of the gateway module holds back its own
      // data and nothing else.
      EXPECT_EQ(sim_replay_drain(*population_.connector(i)).size(), 1u) << "new seeds of connector " << i;
    }
  }
}

TEST_F(SimReplayTest, GapsOfMoreThanTenSecondsAreClosed) {
  struct Case {
    const char* name;
    // The limit itself is no gap: 10,000,000 us either way is kept and 10,000,001 closed. A closed
    // gap puts the second location at the time of the first.
    int64_t step_us;  // recorded time of the second location after the first
    bool closed;
  };
  const Case cases[] = {
      {"a minute forward", 60'000'000, true},     {"a minute back", -60'000'000, true},
      {"ten seconds forward", 10'000'000, false}, {"just over ten seconds forward", 10'000'001, true},
      {"ten seconds back", -10'000'000, false},   {"just over ten seconds back", -10'000'001, true},
      {"a fifth of a second", 200'000, false},
  };
  build(sim_replay_connector_planter());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A negative step turns into a large unsigned number, and the sum wraps back to the right
    // time: -60,000,000 gives 6,940,000,000.
    const uint64_t second = kSimReplayRecordedUs + static_cast<uint64_t>(c.step_us);
    // Opening again starts over with a new offset, so the cases can share one build; the modules'
    // traffic is left unread.
    open({sim_replay_set(kSimReplayRecordedUs), sim_replay_set(second)});
    step(kSimReplayNowUs);
    // Ten seconds forward gives 110,000,000 and ten back 90,000,000, while a minute either way
    // gives 100,000,000.
    const uint64_t expected = c.closed ? kSimReplayNowUs : kSimReplayNowUs + static_cast<uint64_t>(c.step_us);
    EXPECT_EQ(replay_.last_record_us(), expected);
    // The offset has to move with the gap, or the records after it would jump again. For a minute
    // forward it becomes -6,960,000,000, which brings 7,060,000,000 to the present.
    EXPECT_EQ(static_cast<uint64_t>(replay_.time_offset_us()) + second, expected);
  }
}

TEST_F(SimReplayTest, ReadsFiveSecondsAheadOfTheClockAndCatchesUpAfterAPause) {
  build(sim_replay_connector_planter());
  std::vector<FieldMapDataSet> sets;
  for (uint64_t second = 0; second < 20; ++second)
    sets.push_back(sim_replay_set(kSimReplayRecordedUs + second * kSimReplaySecondUs));
  open(sets);

  step(kSimReplayNowUs);
  // Reading stops as soon as the last record lies five seconds ahead: those at 0 to 5 s are taken,
  // and the one at 6 s waits for the clock.
  EXPECT_EQ(replay_.last_record_us(), kSimReplayNowUs + 5 * kSimReplaySecondUs) << "six records read";
  step(kSimReplayNowUs);
  EXPECT_EQ(replay_.last_record_us(), kSimReplayNowUs + 5 * kSimReplaySecondUs) << "nothing more at the same time";
  step(kSimReplayNowUs + kSimReplaySecondUs);
  EXPECT_EQ(replay_.last_record_us(), kSimReplayNowUs + 6 * kSimReplaySecondUs) << "one more a second later";
  EXPECT_FALSE(replay_.at_end());

  // The clock ran 30 s on while nothing read: the replay is behind the
  // clock, not ahead of it, and reads on to the end.
  step(kSimReplayNowUs + 30 * kSimReplaySecondUs);
  // The clock is at 30 s and the last of the twenty records at 19 s, so nothing limits the reading
  // and it goes on until the file ends.
  EXPECT_EQ(replay_.last_record_us(), kSimReplayNowUs + 19 * kSimReplaySecondUs);
  EXPECT_TRUE(replay_.at_end());
  EXPECT_EQ(replay_.time_offset_us(), kSimReplayOffsetUs) << "1 s steps are no gaps";
}

TEST_F(SimReplayTest, WhileInactiveOnlyTheGpsSourceIsFed) {
  build(sim_replay_electric_planter());
  // The set carries a location, seeds, module data and diagnostics, so any of these that still
  // reached a module would show against the twin, which gets no calls at all.
  targets_.active = false;
  FieldMapDataSet set = sim_replay_set(kSimReplayRecordedUs);
  auto& seeds = *set.add_seeds();
  seeds.set_source_index(10);
  seeds.add_row()->set_planter_row(0);
  set.add_srm()->add_srm()->set_ground_speed_x100(300);
  set.add_diagnostic_data()->set_can_bus_a_comm_error_pct_x10(50);
  open({set});
  step(kSimReplayNowUs);
  clock_.advance_us(1);
  EXPECT_EQ(gps_read(), Comm::gps_sim_sentences(set.location(0)).value().gga);
  expect_twin_traffic();
}

TEST_F(SimReplayTest, TheHeadModulesAccelerometerReadsEachLocationsFixAtItsShiftedTime) {
  // Standing, then 0.6 ft/s (409 thousandths of a mile an hour) 200 ms on:
  // 3 ft/s^2, 2797 with 30000 a g, and 105 of the mounting. The module's
  // report 250 ms after the first fix reads it; one 150 ms after reads
  // only the standing fix, due by then.
  build(sim_replay_electric_planter());
  // Two fixes 200 ms apart are what gives an acceleration: the change of speed over the change of
  // shifted time.
  FieldMapDataSet standing = sim_replay_set(kSimReplayRecordedUs);
  standing.mutable_location(0)->mutable_gps()->set_speed_x1000(0);
  FieldMapDataSet moving = sim_replay_set(kSimReplayRecordedUs + 200'000);
  moving.mutable_location(0)->mutable_gps()->set_speed_x1000(409);
  open({standing, moving});
  step(kSimReplayNowUs);
  Comm::SrmSimPeriph& head = *population_.row_module(0);
  // Queues a status report for the given time and polls the module up to it; the acceleration
  // comes along in one of the packets. The times must be asked for in rising order, because a poll
  // takes out what is due by then.
  const auto accel_at = [&](uint64_t report_us) -> std::optional<int16_t> {
    head.queue_srm_status(report_us, 1, veltrin::protobuf::SrmData_SrmDataDetails());
    std::optional<int16_t> accel;
    Comm::SimPacket packet{};
    while (head.next_packet(report_us, packet)) {
      const std::vector<uint8_t> data = sim_test::data_of(packet);
      if (Comm::can_key(Comm::incab_id(packet)) == kSimReplayAuxDataKey && data.size() >= 5) {
        // Low byte first and signed: 2902 is 0x0B56, sent as 0x56 and then 0x0B. The size check
        // above keeps a shorter packet from being read past its end.
        accel = static_cast<int16_t>(data[3] | data[4] << 8);
      }
    }
    return accel;
  };
  const std::optional<int16_t> before = accel_at(kSimReplayNowUs + 150'000);
  ASSERT_TRUE(before);
  EXPECT_NEAR(*before, 105, 1);
  const std::optional<int16_t> after = accel_at(kSimReplayNowUs + 250'000);
  ASSERT_TRUE(after);
  // 0.6 ft/s in 0.2 s is 3 ft/s^2, which is 0.0932 g or 2797 counts; the standing value of 105 is
  // added to that. One count is allowed for rounding.
  EXPECT_NEAR(*after, 2902, 1);
}

TEST_F(SimReplayTest, SeedRecordsGoToTheirSource) {
  struct Case {
    const char* name;
    bool electric;
    // Source 10 stands for the row modules and splits the record by row; a lower number is a
    // connector, which gets the record whole. A source the planter does not have is dropped.
    uint32_t source;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {"connector 0", false, 0, {0, 1}},
      {"connector 1", false, 1, {2}},
      {"no third connector", false, 2, {0}},
      {"no row modules", false, 10, {0}},
      {"row modules by row", true, 10, {3, 60, -1, 15, 16}},
      {"no connectors", true, 0, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.electric ? sim_replay_electric_planter() : sim_replay_connector_planter());
    FieldMapDataSet set = sim_replay_set(kSimReplayRecordedUs);
    auto& seeds = *set.add_seeds();
    seeds.set_monotonic_time_usec(kSimReplayRecordedUs + 50'000);
    // The row modules take the sequence number as its remainder by 30, so 95 arrives as 5. The
    // other tests use the same rule: 47 arrives as 17, 61 as 1 and 33 as 3.
    seeds.set_sequence_number(95);
    seeds.set_source_index(c.source);
    for (int row : c.rows) {
      auto& detail = *seeds.add_row();
      detail.set_planter_row(row);
      // The count depends on the row, 13 for row 3 and 25 for row 15, so a detail that went to the
      // wrong module would change the traffic.
      detail.set_seed_pulses(static_cast<uint32_t>(10 + row));
    }
    open({set});
    step(kSimReplayNowUs);

    twin_location(set.location(0), kSimReplayNowUs);
    const uint64_t time = kSimReplayNowUs + 50'000;
    if (c.source == 10) {
      for (const auto& detail : seeds.row()) {
        // Null for a row without a module. On 16 rows that drops 60, -1 and 16, and on the
        // connector planter it drops every row.
        if (Comm::SrmSimPeriph* module = twin_.row_module_of_row(detail.planter_row())) {
          module->queue_seed_data(time, 5, detail);
        }
      }
    } else if (static_cast<int>(c.source) < twin_.connector_count()) {
      twin_.connector(static_cast<int>(c.source))->queue_seed_data(time, seeds);
    }
    // The seeds are due 50 ms after the location, at their own recorded time under the offset that
    // the location set.
    expect_twin_traffic({kSimReplayNowUs, kSimReplayNowUs + 50'000});
  }
}

TEST_F(SimReplayTest, ModuleDataGoToTheModulesInOrderAndTheLastModuleMayShareTheLastDetail) {
  struct Case {
    const char* name;
    int details;
    // Detail i goes to module i. A record exactly one detail short gives its last one to the last
    // module as well: with 12 details, modules 11 and 12 both get number 11. Two short leaves two
    // modules without data, and a surplus detail is dropped.
    std::vector<int> detail_of_module;  // -1: none
  };
  // 12 rows and a lift module: 13 row modules.
  const Case cases[] = {
      {"one short", 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11}},
      {"one each", 13, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"one over", 14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"two short", 11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, -1}},
      {"none", 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(sim_replay_electric_planter(12, true));
    ASSERT_EQ(population_.row_module_count(), 13);
    FieldMapDataSet set = sim_replay_set(kSimReplayRecordedUs);
    auto& srm = *set.add_srm();
    srm.set_monotonic_time_usec(kSimReplayRecordedUs);
    srm.set_sequence_number(31);
    // The speeds run from 100 upwards, so the traffic tells which detail a module was given.
    for (int i = 0; i < c.details; ++i) srm.add_srm()->set_ground_speed_x100(static_cast<uint32_t>(100 + i));
    open({set});
    step(kSimReplayNowUs);

    twin_location(set.location(0), kSimReplayNowUs);
    for (int module = 0; module < 13; ++module) {
      const int detail = c.detail_of_module[static_cast<std::size_t>(module)];
      // The sequence number 31 arrives as 1.
      if (detail >= 0) twin_.row_module(module)->queue_srm_status(kSimReplayNowUs, 1, srm.srm(detail));
    }
    expect_twin_traffic({kSimReplayNowUs});
  }
}

TEST_F(SimReplayTest, RowUnitDetailsGoToTheRowModuleOrElseTheConnectorOutputOfTheRow) {
  struct Case {
    const char* name;
    PlanterConfig config;
  };
  // The first two cases expect the same modules, which shows that a lift module does not move the
  // rows.
  const Case cases[] = {
      {"row modules", sim_replay_electric_planter()},
      {"row modules after a lift module", sim_replay_electric_planter(16, true)},
      {"connectors", sim_replay_connector_planter()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.config);
    FieldMapDataSet set = sim_replay_set(kSimReplayRecordedUs);
    auto& units = *set.add_row_units();
    units.set_monotonic_time_usec(kSimReplayRecordedUs);
    units.set_sequence_number(7);
    // Rows 32-47 of a type-0 planter are wired to a third connector, which
    // a 16-row planter does not have.
    for (int row : {5, 40, 60, -1, 0}) {
      auto& detail = *units.add_row();
      detail.set_planter_row(row);
      // A different voltage for each row, 125 for row 5 and 119 for row -1, makes a misplaced
      // detail visible.
      detail.set_rum_voltage_x10(static_cast<uint32_t>(120 + row));
    }
    // The connectors send a row-unit message with their next seed data.
    FieldMapDataSet later = sim_replay_set(kSimReplayRecordedUs + 200'000);
    for (uint32_t source : {0u, 1u}) {
      auto& seeds = *later.add_seeds();
      seeds.set_monotonic_time_usec(kSimReplayRecordedUs + 200'000);
      seeds.set_source_index(source);
    }
    open({set, later});
    step(kSimReplayNowUs);

    twin_location(set.location(0), kSimReplayNowUs);
    if (twin_.row_module_count() > 0) {
      // Row 5 is module 6 and row 0 module 1. The details between them, for rows 40, 60 and -1,
      // find no module on 16 rows and are dropped.
      twin_.row_module(6)->queue_row_unit_data(kSimReplayNowUs, 7, units.row(0));
      twin_.row_module(1)->queue_row_unit_data(kSimReplayNowUs, 7, units.row(4));
    } else {
      // A connector takes the output number and no time: it holds the detail until its seed data
      // at 200 ms sends it, so these calls must come before queue_seed_data.
      twin_.connector(0)->queue_row_unit_data(5, units.row(0));
      twin_.connector(0)->queue_row_unit_data(0, units.row(4));
    }
    twin_location(later.location(0), kSimReplayNowUs + 200'000);
    for (int source = 0; source < twin_.connector_count(); ++source) {
      // The index of the seed record equals its source, as the records were added for source 0 and
      // then 1. With row modules there are no connectors and the loop does nothing.
      twin_.connector(source)->queue_seed_data(kSimReplayNowUs + 200'000, later.seeds(source));
    }
    expect_twin_traffic({kSimReplayNowUs, kSimReplayNowUs + 200'000});
  }
}

TEST_F(SimReplayTest, PerRowRecordsGoToTheModulesOfTheirRows) {
  // Four rows after a lift module: row r is module r + 1; rows past the
  // planter's are dropped.
  build(sim_replay_electric_planter(4, true));
  FieldMapDataSet set = sim_replay_set(kSimReplayRecordedUs);
  auto& drives = *set.add_krotor();
  drives.set_monotonic_time_usec(kSimReplayRecordedUs + 1'000);
  drives.set_sequence_number(47);
  const auto drive = [](uint32_t value) {
    veltrin::protobuf::kRotorData_kRotorDataDetails detail;
    detail.set_krotor_state(1);
    detail.set_voltage_supply_x40(value);
    return detail;
  };
  // The kinds of drive use separate ranges, 0 to 5, 70 and 80 to 82, so a value sent as the wrong
  // kind is noticed. Rows 4 and 5 lie past the four rows.
  for (uint32_t row = 0; row < 6; ++row) *drives.add_row() = drive(row);
  *drives.add_ksort_row() = drive(70);
  for (uint32_t row = 0; row < 3; ++row) *drives.add_insecticide_row() = drive(80 + row);
  auto& belts = *set.add_vellox();
  belts.set_monotonic_time_usec(kSimReplayRecordedUs + 2'000);
  belts.set_sequence_number(29);
  for (int row = 0; row < 5; ++row) belts.add_row()->set_actual_flights_per_sec_x100(static_cast<uint32_t>(row));
  auto& firmer = *set.add_firmer_data();
  firmer.set_monotonic_time_usec(kSimReplayRecordedUs + 3'000);
  firmer.set_sequence_id(61);
  for (int row = 0; row < 5; ++row) {
    auto& detail = *firmer.add_data_row();
    detail.set_source_type(veltrin::protobuf::TessikFirmerData::SOURCE_TYPE_MODULE);
    detail.set_organic_matter(static_cast<uint32_t>(row));
  }
  open({set});
  step(kSimReplayNowUs);

  twin_location(set.location(0), kSimReplayNowUs);
  for (int row = 0; row < 4; ++row) {
    Comm::SrmSimPeriph& module = *twin_.row_module(row + 1);
    // The three kinds are queued in the order row, kSort, insecticide with the same due time, the
    // order in which the module's packets are compared. 47 arrives as 17.
    module.queue_drive_data(kSimReplayNowUs + 1'000, 17, Comm::SrmSimDrive::kRow, drives.row(row));
    // The kinds need not cover the same rows: only row 0 has a kSort detail, and row 3 has no
    // insecticide one.
    if (row < drives.ksort_row_size()) {
      module.queue_drive_data(kSimReplayNowUs + 1'000, 17, Comm::SrmSimDrive::kKSortRow, drives.ksort_row(row));
    }
    if (row < drives.insecticide_row_size()) {
      module.queue_drive_data(kSimReplayNowUs + 1'000, 17, Comm::SrmSimDrive::kInsecticideRow,
                              drives.insecticide_row(row));
    }
  }
  // The fifth belt row has no module and is left out. 29 is below 30 and stays as it is.
  for (int row = 0; row < 4; ++row)
    twin_.row_module(row + 1)->queue_belt_data(kSimReplayNowUs + 2'000, 29, belts.row(row));
  for (int row = 0; row < 4; ++row) {
    // The firmer record names its number sequence_id, and 61 arrives as 1.
    twin_.row_module(row + 1)->queue_firmer_data(kSimReplayNowUs + 3'000, 1, firmer.data_row(row));
  }
  expect_twin_traffic({kSimReplayNowUs, kSimReplayNowUs + 1'000, kSimReplayNowUs + 2'000, kSimReplayNowUs + 3'000});
}

TEST_F(SimReplayTest, LiquidRecordsGoToThePumpModuleAndTheModulesOfTheirSections) {
  // Six rows, sections 0, 1 and 2 on the first row of each pair, so on
  // modules 1, 3 and 5 behind the head module; with kDose HD the head is the
  // pump module and takes the products' module data, without a liquid
  // system it takes none.
  for (const bool pump_module : {true, false}) {
    SCOPED_TRACE(pump_module);
    PlanterConfig config = sim_replay_electric_planter(6);
    if (pump_module) {
      config.mutable_fertility()->set_fertility_system(PlanterConfig::Fertility::FERTILITY_SYSTEM_KDOSE_HD);
    }
    auto& product = *config.mutable_fertility()->add_product();
    product.set_enabled(true);
    product.set_control_style(PlanterConfig::Fertility::Product::CONTROL_STYLE_KDOSE_HD);
    product.set_section_count(3);
    // One entry per row, giving its section. The first rows of the sections are 0, 2 and 4, which
    // are modules 1, 3 and 5.
    for (int section : {0, 0, 1, 1, 2, 2}) product.add_row_section(section);
    build(config);
    ASSERT_EQ(population_.has_pump_module(), pump_module);

    FieldMapDataSet set = sim_replay_set(kSimReplayRecordedUs);
    auto& liquid = *set.add_kdose();
    liquid.set_monotonic_time_usec(kSimReplayRecordedUs + 4'000);
    liquid.set_sequence_number(33);
    // More is recorded than is replayed: a third product, and in each product a fourth section,
    // although the configuration has one product with three sections.
    for (int p = 0; p < 3; ++p) {
      auto& recorded = *liquid.add_product();
      recorded.mutable_module()->set_status(veltrin::protobuf::kDoseData::KDOSE_DISPENSING_STABLE);
      recorded.mutable_module()->set_pressure(static_cast<uint32_t>(10 + p));
      for (int section = 0; section < 4; ++section) {
        auto& hd = *recorded.add_section();
        hd.set_status(veltrin::protobuf::kDoseData::KDOSE_DISPENSING_STABLE);
        // Product 0 has pressures 0 to 3 and product 1 100 to 103, so sections of a product that
        // is not configured would show up if they were sent.
        hd.set_pressure(static_cast<uint32_t>(100 * p + section));
      }
    }
    // Without a recorded time a liquid record is not replayed.
    auto& untimed = *set.add_kdose();
    untimed.add_product()->mutable_module()->set_status(veltrin::protobuf::kDoseData::KDOSE_LOADING);
    open({set});
    step(kSimReplayNowUs);

    twin_location(set.location(0), kSimReplayNowUs);
    const uint64_t time = kSimReplayNowUs + 4'000;
    // Module data of the first two products reach the pump module, although just one is
    // configured; the third product is dropped.
    for (int p = 0; p < 2; ++p) {
      if (pump_module) {
        twin_.row_module(0)->queue_liquid_module(time, 3, static_cast<uint8_t>(p), liquid.product(p).module());
      }
      // Only product 0 has sections configured.
      if (p == 0) {
        for (int section = 0; section < 3; ++section) {
          // Section s is on module 1 + 2s. These go out with or without a pump module, because
          // they depend on the product's sections and not on the liquid system.
          twin_.row_module(1 + 2 * section)->queue_liquid_section(time, 3, 0, liquid.product(0).section(section));
        }
      }
    }
    expect_twin_traffic({kSimReplayNowUs, kSimReplayNowUs + 4'000});
  }
}

TEST_F(SimReplayTest, LintrelPartsGoToTheirModuleWhenTheyCarryATime) {
  PlanterConfig config = sim_replay_connector_planter();
  config.mutable_lintrel()->add_expected(true);
  config.mutable_lintrel()->add_expected(true);
  build(config);
  ASSERT_EQ(population_.lintrel_count(), 2);

  FieldMapDataSet set = sim_replay_set(kSimReplayRecordedUs);
  struct Part {
    int index;
    uint64_t part1_us;
    uint64_t part2_us;
  };
  // In order: part 1 alone, part 2 alone, both parts, and two records whose index has no module on
  // a planter with modules 0 and 1.
  for (const Part& part :
       {Part{0, kSimReplayRecordedUs + 10, 0}, Part{1, 0, kSimReplayRecordedUs + 20},
        Part{1, kSimReplayRecordedUs + 30, kSimReplayRecordedUs + 40}, Part{2, 5, 5}, Part{-1, 5, 5}}) {
    auto& record = *set.add_lintrel();
    record.set_lnm_index(part.index);
    if (part.part1_us != 0) record.mutable_data1()->set_monotonic_time_usec(part.part1_us);
    // The value is written even where the part has no time, so the part is present in the record
    // and it is the missing time that keeps it from being replayed.
    record.mutable_data1()->set_lnm_velocity_x100(111);
    if (part.part2_us != 0) record.mutable_data2()->set_monotonic_time_usec(part.part2_us);
    record.mutable_data2()->set_controller_12v_x10(122);
  }
  open({set});
  step(kSimReplayNowUs);

  twin_location(set.location(0), kSimReplayNowUs);
  twin_.lintrel_module(0)->queue_data_part1(kSimReplayNowUs + 10, set.lintrel(0).data1());
  twin_.lintrel_module(1)->queue_data_part2(kSimReplayNowUs + 20, set.lintrel(1).data2());
  // The parts of one record have their own times and are queued separately, here 10 us apart.
  twin_.lintrel_module(1)->queue_data_part1(kSimReplayNowUs + 30, set.lintrel(2).data1());
  twin_.lintrel_module(1)->queue_data_part2(kSimReplayNowUs + 40, set.lintrel(2).data2());
  expect_twin_traffic(
      {kSimReplayNowUs, kSimReplayNowUs + 10, kSimReplayNowUs + 20, kSimReplayNowUs + 30, kSimReplayNowUs + 40});
}

TEST_F(SimReplayTest, NimbrelRecordsWithATimeGoToTheNimbrelModuleWhenThePlanterHasOne) {
  for (const bool nimbrel : {true, false}) {
    SCOPED_TRACE(nimbrel);
    PlanterConfig config = sim_replay_connector_planter();
    config.mutable_nimbrel()->set_expected(nimbrel);
    build(config);
    ASSERT_EQ(population_.nimbrel_module() != nullptr, nimbrel);
    // Awake, so that its data blocks show what it holds.
    const std::vector<uint8_t> reset = sim_test::incab_test_packet(0x11000001);
    // Both sides get the same reset, or the twin would answer differently from the start.
    for (Comm::SimPopulation* side : {&population_, &twin_}) {
      if (side->nimbrel_module() != nullptr) side->nimbrel_module()->handle_packet(reset);
    }
    FieldMapDataSet set = sim_replay_set(kSimReplayRecordedUs);
    auto& timed = *set.add_nimbrel();
    timed.set_monotonic_time_usec(kSimReplayRecordedUs + 300);
    timed.set_tank_pressure_x10(1'200);
    // The second record has no time and another pressure. If it were replayed, it would put 900 in
    // place of 1,200.
    set.add_nimbrel()->set_tank_pressure_x10(900);
    open({set});
    step(kSimReplayNowUs);
    twin_location(set.location(0), kSimReplayNowUs);
    if (nimbrel) twin_.nimbrel_module()->queue_record(kSimReplayNowUs + 300, timed);
    expect_twin_traffic({kSimReplayNowUs, kSimReplayNowUs + 300});
  }
}

TEST_F(SimReplayTest, LiftForceGoesToTheLiftModuleOnly) {
  for (const bool lift_module : {true, false}) {
    SCOPED_TRACE(lift_module);
    build(sim_replay_electric_planter(4, lift_module));
    FieldMapDataSet set = sim_replay_set(kSimReplayRecordedUs);
    auto& lift = *set.add_lift_force();
    lift.set_monotonic_time_usec(kSimReplayRecordedUs + 500);
    lift.set_commanded_lift_force(800);
    open({set});
    step(kSimReplayNowUs);
    twin_location(set.location(0), kSimReplayNowUs);
    // Module 0 exists without a lift module too, since 4 rows give 5 modules; the lift force must
    // then be dropped and not handed to that module.
    if (lift_module) twin_.row_module(0)->queue_lift_force(kSimReplayNowUs + 500, lift);
    expect_twin_traffic({kSimReplayNowUs, kSimReplayNowUs + 500});
  }
}

TEST_F(SimReplayTest, DiagnosticsGoToTheGatewayModuleAndTheFirstRecordSetsTheRowModulesHeldToAByte) {
  struct Case {
    const char* name;
    bool gateway_is_dug;
    bool with_location;
  };
  const Case cases[] = {
      {"in-cab module", false, true},
      {"display-unit gateway", true, true},
      {"no location: now", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the twin calls, because twin_location picks the gateway module by it.
    targets_.gateway_is_dug = c.gateway_is_dug;
    build(sim_replay_electric_planter(4));
    // The first set fixes the offset; the second carries the diagnostics.
    FieldMapDataSet set = c.with_location ? sim_replay_set(kSimReplayRecordedUs + 100'000) : FieldMapDataSet();
    auto& first = *set.add_diagnostic_data();
    first.set_can_bus_a_comm_error_pct_x10(55);
    // The values lie on both sides of 255. Cutting them to their low byte would turn 300 into 44
    // and 256 into 0, and 4,000,000,000 is negative as a signed 32-bit number, so these entries
    // tell a limit from a plain conversion.
    const std::array<std::array<uint32_t, 4>, 4> entries = {{
        {1, 300, 7, 1000},  // index, supply, planter bus, row bus
        {2, 4'000'000'000u, 0, 255},
        {9, 10, 10, 10},  // no such module
        {0, 256, 254, 1},
    }};
    for (const auto& entry : entries) {
      auto& srm = *first.add_srm();
      srm.set_srm_index(entry[0]);
      srm.set_srm_supply_voltage_x10(entry[1]);
      srm.set_planter_can_bus_error_percent(entry[2]);
      srm.set_row_can_bus_error_percent(entry[3]);
    }
    auto& second = *set.add_diagnostic_data();
    second.set_can_bus_b_comm_error_pct_x10(66);
    auto& ignored = *second.add_srm();
    ignored.set_srm_index(3);
    // Module 3 is not in the first record, so if this 99 were taken over, its status would differ
    // from the twin's.
    ignored.set_srm_supply_voltage_x10(99);
    // Module status messages report the diagnostics set before them.
    FieldMapDataSet status = sim_replay_set(kSimReplayRecordedUs + 200'000);
    auto& srm = *status.add_srm();
    srm.set_monotonic_time_usec(kSimReplayRecordedUs + 200'000);
    for (int i = 0; i < 4; ++i) srm.add_srm()->set_ground_speed_x100(50);
    open({sim_replay_set(kSimReplayRecordedUs), set, status});
    step(kSimReplayNowUs);

    twin_location(sim_replay_location(kSimReplayRecordedUs), kSimReplayNowUs);
    if (c.with_location) twin_location(set.location(0), kSimReplayNowUs + 100'000);
    // The diagnostic records have no time of their own set here. They take that of the location in
    // their set, 100 ms on, or the present when the set has none.
    const uint64_t time = c.with_location ? kSimReplayNowUs + 100'000 : kSimReplayNowUs;
    // The gateway module gets both records, while the row modules take their values from the first
    // one alone.
    for (const auto* record : {&first, &second}) {
      if (c.gateway_is_dug) {
        twin_gateway_.add_diagnostics(time, *record);
      } else {
        twin_incab_.queue_can_stats(time, *record);
      }
    }
    // Supply voltage, planter bus and row bus. These calls must come before queue_srm_status
    // below, whose message carries the values held at that moment.
    twin_.row_module(1)->set_diagnostics(255, 7, 255);
    twin_.row_module(2)->set_diagnostics(255, 0, 255);
    twin_.row_module(0)->set_diagnostics(255, 254, 1);
    twin_location(status.location(0), kSimReplayNowUs + 200'000);
    for (int i = 0; i < 4; ++i) twin_.row_module(i)->queue_srm_status(kSimReplayNowUs + 200'000, 0, srm.srm(i));
    // A record one short of the five modules stands for the last one too.
    twin_.row_module(4)->queue_srm_status(kSimReplayNowUs + 200'000, 0, srm.srm(3));
    expect_twin_traffic({kSimReplayNowUs, kSimReplayNowUs + 100'000, kSimReplayNowUs + 200'000});
  }
}

TEST_F(SimReplayTest, ACutRecordEndsTheReplayAndTheGpsSourceReportsTheEndOnce) {
  build(sim_replay_connector_planter());
  const FieldMapDataSet set = sim_replay_set(kSimReplayRecordedUs);
  // The length is given because the tail contains zero bytes, at the first of which a string made
  // from the bare literal would end.
  open({set, sim_replay_set(kSimReplayRecordedUs + 200'000)}, std::string("\x30\x00\x00\x00\x0A\x02", 6));
  step(kSimReplayNowUs);
  EXPECT_TRUE(replay_.at_end());
  // The end of the records does not close the replay; only close or another open does that.
  EXPECT_TRUE(replay_.is_open());
  // A second on, both fixes are past, the later one at 200 ms: two locations with two sentences
  // each make the four reads below.
  clock_.advance_us(kSimReplaySecondUs);
  for (int sentence = 0; sentence < 4; ++sentence) EXPECT_EQ(gps_read().substr(0, 3), "$GP");
  EXPECT_EQ(gps_read(), "-1");
  step(kSimReplayNowUs + 10 * kSimReplaySecondUs);
  // The end is reported once. Further steps at the end of the file must not report it again, or a
  // reader would see a second end.
  EXPECT_EQ(gps_read(), "0") << "nothing more is read while the file stays open";
  EXPECT_EQ(replay_.last_record_us(), kSimReplayNowUs + 200'000);
}

TEST_F(SimReplayTest, AnyRecordedTimesAreShiftedWithoutOverflow) {
  build(sim_replay_connector_planter());
  constexpr uint64_t kSimReplayHalfRange = uint64_t{1} << 63;
  // The second time shifts to 100,000,000 - 1 modulo 2^64, a step of 1 us back from the first, so
  // gaps have to be measured on the wrapped difference and not by comparing the raw times.
  open({sim_replay_set(0), sim_replay_set(UINT64_MAX), sim_replay_set(kSimReplayHalfRange)});
  step(kSimReplayNowUs);
  // 0 plays now; UINT64_MAX is 1 us before it (no gap); 2^63 is a jump,
  // closed up to the record before.
  EXPECT_EQ(replay_.last_record_us(), kSimReplayNowUs - 1);
  // The offset is 99,999,999 - 2^63, close to the lowest value an int64_t holds but still inside
  // its range.
  EXPECT_EQ(replay_.time_offset_us(), static_cast<int64_t>(kSimReplayNowUs - 1 - kSimReplayHalfRange));
  EXPECT_TRUE(replay_.at_end());
}

TEST_F(SimReplayTest, CloseForgetsTheReplayAndOpeningAgainStartsFromTheFirstRecord) {
  build(sim_replay_connector_planter());
  open({sim_replay_set(kSimReplayRecordedUs)});
  step(kSimReplayNowUs);
  ASSERT_TRUE(replay_.at_end());
  replay_.close();
  EXPECT_FALSE(replay_.is_open());
  EXPECT_FALSE(replay_.at_end());
  EXPECT_EQ(replay_.time_offset_us(), 0);
  EXPECT_EQ(replay_.last_record_us(), 0u);
  step(kSimReplayNowUs);  // closed: reads nothing
  EXPECT_EQ(replay_.last_record_us(), 0u);

  ASSERT_TRUE(replay_.open(dir_.file("sim_data.dat"), static_cast<int64_t>(sizeof kSimReplayHeader - 1)));
  // The same record now plays 50 s later than before, because the offset is taken from the time of
  // the first step after opening.
  step(kSimReplayNowUs + 50 * kSimReplaySecondUs);
  EXPECT_EQ(replay_.last_record_us(), kSimReplayNowUs + 50 * kSimReplaySecondUs);

  // A failed open also gives up the replay that was open: the replay ends closed, with its last
  // record time back at 0.
  EXPECT_FALSE(replay_.open(dir_.file("missing.dat"), 0));
  EXPECT_FALSE(replay_.is_open());
  EXPECT_EQ(replay_.last_record_us(), 0u);
}

// Replays the file at path from its first record to its end, a tenth of a
// second per step; the packets each row module and connector gave, and the
// GPS sentences.
struct SimReplayFieldRun {
  std::vector<std::size_t> row_module_packets;
  std::vector<std::size_t> connector_packets;
  std::size_t gps_sentences = 0;
};

TEST_F(SimReplayTest, AMadeUpFieldReplaysToItsEndThroughTheModulesItsPlanterHad) {
  struct Case {
    const char* name;
    SyntheticFieldPlan plan;
    // Null: the planter the file's header records; the header holds no
    // drive system yet.
    std::optional<PlanterConfig> config;
    int row_modules;
    int connectors;
  };
  SyntheticFieldPlan electric;
  electric.drive_system = PlanterConfig::Planter::DRIVE_SYSTEM_KROTOR;
  SyntheticFieldPlan shipped;
  shipped.duration_s = 20;
  electric.duration_s = 20;
  const Case cases[] = {
      {"16 rows of type 0 on two connectors", shipped, std::nullopt, 0, 2},
      {"16 rows on electric drives", electric, sim_replay_electric_planter(), 17, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.file("sim_data.dat");
    ASSERT_TRUE(write_synthetic_field(path, c.plan));
    FieldMapParser parser(path, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
    FieldMapConfigHolder holder;
    int format = 0;
    // A result of 1 is success. The call fills the configuration, the format and rum_rows_, and
    // leaves the parser at the first record, so the position must be read after it and before
    // close.
    ASSERT_EQ(parser.read_header(holder, &format, nullptr, nullptr, rum_rows_.data()), 1);
    EXPECT_GE(format, 30);
    const int64_t first_record = parser.position();
    parser.close();
    EXPECT_EQ(read_file_text(path).substr(static_cast<std::size_t>(first_record)), synthetic_field_records(c.plan))
        << "the records depend on the plan alone";
    // The file's own planter serves the first case. The second needs an explicit one, as a header
    // without a drive system would not give row modules.
    build(c.config ? *c.config : *holder.planter);
    ASSERT_EQ(population_.row_module_count(), c.row_modules);
    ASSERT_EQ(population_.connector_count(), c.connectors);

    ASSERT_TRUE(replay_.open(path, first_record));
    SimReplayFieldRun run;
    run.row_module_packets.resize(static_cast<std::size_t>(c.row_modules));
    run.connector_packets.resize(static_cast<std::size_t>(c.connectors));
    // Takes all that is due at the given time and returns the GPS source's last answer, 0 or -1.
    // The clock is set first because the GPS source goes by it.
    const auto poll = [&](uint64_t now) {
      clock_.set_monotonic_us(static_cast<int64_t>(now));
      Comm::SimPacket packet{};
      for (int i = 0; i < c.row_modules; ++i) {
        while (population_.row_module(i)->next_packet(now, packet))
          ++run.row_module_packets[static_cast<std::size_t>(i)];
      }
      for (int i = 0; i < c.connectors; ++i) {
        while (population_.connector(i)->next_packet(now, packet)) ++run.connector_packets[static_cast<std::size_t>(i)];
      }
      std::array<uint8_t, 128> sentence{};
      int count = 0;
      while ((count = gps_.read(sentence)) > 0) ++run.gps_sentences;
      return count;
    };
    uint64_t now = kSimReplayNowUs;
    // The limit of 60 s ends the loop if the replay should not reach its end; the assertion after
    // the loop then reports it.
    for (; !replay_.at_end() && now < kSimReplayNowUs + 60 * kSimReplaySecondUs; now += 100'000) {
      replay_.step(now, targets_);
      poll(now);
    }
    ASSERT_TRUE(replay_.at_end());
    // Records come every 200 ms, so the last of 20 s is at 19.8 s. A gap closed on the way would
    // make this time earlier.
    EXPECT_EQ(replay_.last_record_us(), kSimReplayNowUs + 20 * kSimReplaySecondUs - 200'000) << "no gaps";
    // The replay reads up to five seconds ahead, so it ends while packets and sentences are still
    // to come due. Polling five seconds later takes them before the counts are compared.
    EXPECT_EQ(poll(now + 5 * kSimReplaySecondUs), -1);

    const std::size_t locations = 20 * 5;
    EXPECT_EQ(run.gps_sentences, 2 * locations);
    // A connector gives the new seeds of each location; the one serving the
    // rows also the three calculation messages and the cycle-done of each
    // seed record.
    if (c.connectors > 0) {
      // Five packets for each of 100 locations on the first connector, 500 in all, and 100 on the
      // second.
      EXPECT_EQ(run.connector_packets, (std::vector<std::size_t>{5 * locations, locations}));
    }
    // A row module gives at least its seed data and its status for each
    // record; the head module, serving no row, its status.
    for (std::size_t module = 0; module < run.row_module_packets.size(); ++module) {
      EXPECT_GE(run.row_module_packets[module], (module == 0 ? 1 : 2) * locations) << "row module " << module;
    }
  }
}

// The speed (RPS x 5) that row module index answers for its seed drive in a
// drive test at 30 RPS: the load speed of 4.4 ft/s over 0.1466 ft a turn.
std::optional<unsigned> sim_replay_drive_test_speed(Comm::SrmSimPeriph& module, int index) {
  constexpr uint32_t kLoadSpeedKey = 0xF2B1;
  constexpr uint32_t kMotorCommandKey = 129;
  constexpr uint32_t kRequestKey = 0xEA;
  constexpr uint32_t kHighSpeedKey = 205;
  const auto address = static_cast<uint8_t>(32 + index);
  // The turn length of 0.1466 ft goes in as 1,466 ten-thousandths. The word is 0x016E8018, sent
  // low byte first as 0x18, 0x80, 0x6E, 0x01.
  constexpr uint32_t kCommand = 3u << 3 | 1'466u << 14;
  // Goes to address 0, unlike the two messages after it, which use the module's own. 44 is 4.4
  // ft/s in tenths, and 4.4 / 0.1466 is 30 turns a second.
  module.receive(sim_test::display_message(kLoadSpeedKey, 0, {44}), true);
  module.receive(sim_test::display_message(
                     kMotorCommandKey, address,
                     {static_cast<uint8_t>(kCommand), static_cast<uint8_t>(kCommand >> 8),
                      static_cast<uint8_t>(kCommand >> 16), static_cast<uint8_t>(kCommand >> 24), 0, 0, 0, 0}),
                 true);
  module.receive(sim_test::display_message(kRequestKey, address, {0, kHighSpeedKey, 0, 0x08, 0, 9}), true);
  for (const Comm::SimPacket& packet : sim_replay_drain(module)) {
    if (Comm::can_key(Comm::incab_id(packet)) != kHighSpeedKey) continue;
    const std::vector<uint8_t> data = sim_test::data_of(packet);
    if (data.size() < 4) continue;
    // The speed is the low 12 bits of bytes 2 and 3; 30 turns a second times 5 reads 150. The
    // first packet long enough decides.
    return static_cast<unsigned>((data[2] | data[3] << 8) & 0xFFF);
  }
  // Empty and not 0, so that a module that gave no answer is not taken for a drive that stands.
  return std::nullopt;
}

TEST_F(SimReplayTest, AMadeUpFieldsFailedRowStandsInADriveTestWhileTheOtherRowsTurn) {
  SyntheticFieldPlan plan;
  plan.drive_system = PlanterConfig::Planter::DRIVE_SYSTEM_KROTOR;
  plan.duration_s = 5;
  plan.failed_row = 2;
  const std::string path = dir_.file("sim_data.dat");
  ASSERT_TRUE(write_synthetic_field(path, plan));
  FieldMapParser parser(path, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
  FieldMapConfigHolder holder;
  // The header is read to find the first record and to fill rum_rows_; the planter in it has no
  // drive system, so the electric one is built below.
  ASSERT_EQ(parser.read_header(holder, nullptr, nullptr, nullptr, rum_rows_.data()), 1);
  const int64_t first_record = parser.position();
  parser.close();
  build(sim_replay_electric_planter());
  ASSERT_TRUE(replay_.open(path, first_record));
  for (uint64_t now = kSimReplayNowUs; !replay_.at_end(); now += 100'000) {
    // Stops a replay that does not end; the file holds just 5 s of records.
    ASSERT_LT(now, kSimReplayNowUs + 30 * kSimReplaySecondUs);
    replay_.step(now, targets_);
  }
  // Row r is module r + 1, after the head module; 30 RPS is 150 counts.
  for (int row = 0; row < plan.rows; ++row) {
    SCOPED_TRACE(row);
    // Nothing was polled during the replay, so its packets are still queued. They are taken out
    // first, so that the speed read next is the answer to the drive test.
    sim_replay_drain(*population_.row_module(row + 1));
    // The failed row 2 is module 3, which must answer 0, while the modules of the other rows
    // answer 150.
    EXPECT_EQ(sim_replay_drive_test_speed(*population_.row_module(row + 1), row + 1),
              row == plan.failed_row ? 0u : 150u);
  }
}

}  // namespace
