// The simulation file the program ships: a planter the simulator can build,
// the records the synthetic field generator makes today, and a replay that
// runs through every record to the file's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "../sim/sim_packets.h"
#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/firmware/firmware.h"
#include "comm/periph/tk_messages.h"
#include "comm/sim/dug_sim_periph.h"
#include "comm/sim/incab_sim_periph.h"
#include "comm/sim/sim_image_version.h"
#include "comm/sim/sim_population.h"
#include "comm/sim/sim_replay.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "comm/sources/gps_sim_data_source.h"
#include "config/field_data/configuration_keys.h"
#include "config/planter/planter_config_init.h"
#include "fieldmap/field_map_parser.h"
#include "fieldmap/field_map_record_stream.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/synthetic_field.h"
#include "support/temp_dir.h"

namespace {

using veltrin::config::PlanterConfig;

// The path comes from the build as a macro, so the tests read the shipped file itself and not a
// copy made for them.
constexpr const char* kShippedSimfilePath = ORV_SHIPPED_SIMFILE;
constexpr int kShippedSimfileRows = 16;
// The replay starts at 50 s on the manual clock and moves in steps of 0.1 s. Recorded times are
// shifted onto this clock, which the replay test checks through the time offset.
constexpr uint64_t kShippedSimfileStartUs = 50'000'000;
constexpr uint64_t kShippedSimfileStepUs = 100'000;
// A reset the display sends to every connector.
constexpr uint32_t kShippedSimfileResetAll = 0x10FF0000u | Comm::INCAB_PGN_485_PERIPH_CMD_RESET;

// The command is the low 16 bits of the packet's id. The reset above is put together the same way,
// with its command in the low half.
uint16_t shipped_simfile_command(const Comm::SimPacket& packet) {
  return static_cast<uint16_t>(Comm::incab_id(packet) & 0xFFFF);
}

// The file's header: its planter, its row-unit rows and where its records start.
struct ShippedSimfileHeader {
  FieldMapConfigHolder holder;
  std::array<int32_t, Comm::kSimMaxRows> rum_rows{};
  int format = 0;
  // Byte offset just behind the header, where the record readers and the replay are opened.
  int64_t first_record = 0;
};

// A failed ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
// to stop as well. ASSERT also needs a void function, which is why the result goes out through a
// parameter.
void read_shipped_simfile_header(ShippedSimfileHeader& header) {
  FieldMapParser parser(kShippedSimfilePath, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
  ASSERT_EQ(parser.open(), 1) << kShippedSimfilePath;
  ASSERT_EQ(parser.read_header(header.holder, &header.format, nullptr, nullptr, header.rum_rows.data()), 1);
  ASSERT_NE(header.holder.planter, nullptr);
  // The position marks the first record only after the header has been read, so this has to stay
  // last.
  header.first_record = parser.position();
}

// The simulated modules and the GPS source a replay of the file feeds.
struct ShippedSimfileModules {
  TempDir dir;
  Comm::SimImageVersion tk_version = Comm::tk_sim_image_version(dir.path());
  Comm::SimImageVersion lnm_version = Comm::lnm_sim_image_version(dir.path());
  Comm::SimImageVersion nbm_version = Comm::nbm_sim_image_version(dir.path());
  Comm::SimPopulation population{tk_version, lnm_version, nbm_version, Comm::FirmwareVersion{}};
  Comm::InCabSimPeriph incab;
  Comm::DugSimPeriph gateway;
  ManualClock clock{static_cast<int64_t>(kShippedSimfileStartUs)};
  Comm::GpsSimDataSource gps{clock};
  Comm::SimReplayTargets targets{population, incab, gateway, &gps, false, true};
};

TEST(ShippedSimfileTest, ItsHeaderDescribesASixteenRowPlanterAndItsRecordsAreTheGeneratorsRecords) {
  ShippedSimfileHeader header;
  ASSERT_NO_FATAL_FAILURE(read_shipped_simfile_header(header));
  EXPECT_GE(header.format, 30);
  EXPECT_EQ(header.holder.planter->planter().num_rows(), 16u);
  EXPECT_EQ(header.holder.planter->planter().type(), 0);

  std::ifstream file(kShippedSimfilePath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // substr throws when its start lies past the end, so a truncated file has to fail here first.
  ASSERT_LE(header.first_record, static_cast<int64_t>(bytes.size()));
  // Compared with == inside EXPECT_TRUE so that a mismatch prints the hint to run the tool and not
  // two long binary strings.
  EXPECT_TRUE(bytes.substr(static_cast<std::size_t>(header.first_record)) ==
              synthetic_field_records(SyntheticFieldPlan()))
      << "run tools/make-simfile";
}

TEST(ShippedSimfileTest, ItsPlanterSensesSeedsOnTwoConnectorsThatServeEveryRowOnAnOutputOfItsOwn) {
  ShippedSimfileHeader header;
  ASSERT_NO_FATAL_FAILURE(read_shipped_simfile_header(header));
  const PlanterConfig& planter = *header.holder.planter;
  EXPECT_EQ(planter.sensors().seed().last_seed_mode(), PlanterConfig::PlanterSensors::Seed::SEED_MODE_TESSIK_CONN);
  EXPECT_EQ(planter.planter().type(), PlanterConfig::Planter::PLANTER_TYPE_STD);
  EXPECT_EQ(planter.planter().num_rows(), static_cast<uint32_t>(kShippedSimfileRows));

  ShippedSimfileModules modules;
  modules.population.build(planter, header.rum_rows);
  ASSERT_EQ(modules.population.connector_count(), 2);
  EXPECT_EQ(modules.population.row_module_count(), 0);
  EXPECT_EQ(modules.population.lintrel_count(), 0);

  // Each connector, once reset, reports the kind of each of its channels:
  // together they report every row once, on the output the population gave it.
  std::array<std::array<uint8_t, Comm::kTkSimChannels>, 2> kinds{};
  for (int c = 0; c < 2; ++c) {
    Comm::TessikConnSimPeriph& connector = *modules.population.connector(c);
    // The connector answers the reset at time 0 and sends its system configuration within the next
    // two steps, 0.2 s. Both are taken in that order, as the configuration is what holds the
    // channel kinds.
    connector.handle_packet(sim_test::incab_test_packet(kShippedSimfileResetAll));
    const auto answer = sim_test::next_of(connector, 0);
    ASSERT_TRUE(answer.has_value());
    ASSERT_EQ(shipped_simfile_command(*answer), Comm::INCAB_PGN_485_PERIPH_CMD_RESET);
    const auto config = sim_test::next_of(connector, kShippedSimfileStepUs * 2);
    ASSERT_TRUE(config.has_value());
    ASSERT_EQ(shipped_simfile_command(*config), Comm::INCAB_PGN_485_TK_GET_SYSTEM_CONFIG);
    const std::vector<uint8_t> data = sim_test::data_of(*config);
    // The copy below reads one byte for each channel, so a shorter packet must stop the test
    // before it.
    ASSERT_GE(data.size(), kinds[0].size());
    std::copy_n(data.begin(), kinds[0].size(), kinds[static_cast<std::size_t>(c)].begin());
  }
  // Marks the outputs already given to a row, so that two rows on the same output are noticed.
  std::array<std::array<bool, Comm::kTkSimChannels>, 2> taken{};
  for (int row = 0; row < kShippedSimfileRows; ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const Comm::SimConnectorOutput output = modules.population.connector_output_of_row(row);
    // The four bounds come before the casts, since a connector or output of -1 would turn into a
    // huge index into kinds and taken.
    ASSERT_GE(output.connector, 0);
    ASSERT_LT(output.connector, 2);
    ASSERT_GE(output.output, 0);
    ASSERT_LT(output.output, Comm::kTkSimChannels);
    const auto c = static_cast<std::size_t>(output.connector);
    const auto o = static_cast<std::size_t>(output.output);
    EXPECT_FALSE(taken[c][o]) << "output shared";
    taken[c][o] = true;
    // Kind 1 is what the connector reports for a channel that serves a plain seed row.
    EXPECT_EQ(kinds[c][o], 1) << "a plain seed row";
  }
  // The loop showed that 16 different outputs have kind 1. If the total over both connectors is
  // also 16, no further channel claims to be a seed row.
  int row_channels = 0;
  for (const auto& connector : kinds)
    row_channels += static_cast<int>(std::count(connector.begin(), connector.end(), 1));
  EXPECT_EQ(row_channels, kShippedSimfileRows) << "no channel serves a row the planter lacks";
  take_log_lines();
}

// What the file holds, read straight from it: every location record, its
// seed records and how the reading ended.
struct ShippedSimfileContents {
  std::vector<uint64_t> location_times;
  std::size_t seed_records = 0;
  // Starts as kRecord and keeps that value if the stream can't be opened, so a test that expects
  // kEnd fails in that case too.
  FieldMapRecordStream::Status last_status = FieldMapRecordStream::Status::kRecord;
};

ShippedSimfileContents read_shipped_simfile_contents(int64_t first_record) {
  ShippedSimfileContents contents;
  FieldMapRecordStream stream;
  if (!stream.open(kShippedSimfilePath, first_record)) return contents;
  veltrin::protobuf::FieldMapDataSet set;
  // The loop ends on any status other than kRecord and keeps it, so the caller can tell the
  // regular end from a failed read. One data set can hold several locations and several seed
  // records, so both are gathered per entry and not per set.
  while ((contents.last_status = stream.next(set)) == FieldMapRecordStream::Status::kRecord) {
    for (const auto& location : set.location()) contents.location_times.push_back(location.monotonic_time_usec());
    contents.seed_records += static_cast<std::size_t>(set.seeds_size());
  }
  return contents;
}

// The factory configuration picks the set point nearest a row's population
// as its target, so a population on a set point shows no deviation.
TEST(ShippedSimfileTest, ItsRowsPlantAtAPopulationSetPointOfTheFactoryConfiguration) {
  ShippedSimfileHeader header;
  ASSERT_NO_FATAL_FAILURE(read_shipped_simfile_header(header));
  FieldMapRecordStream stream;
  ASSERT_TRUE(stream.open(kShippedSimfilePath, header.first_record));
  std::set<uint32_t> planted;
  veltrin::protobuf::FieldMapDataSet set;
  while (stream.next(set) == FieldMapRecordStream::Status::kRecord) {
    for (const auto& seeds : set.seeds()) {
      for (const auto& row : seeds.row()) {
        // Rows that are not planting are left out, so their population can't add a second value to
        // the set.
        if (row.row_planting()) planted.insert(row.population());
      }
    }
  }
  // A freshly initialised configuration, so the set points are the factory's and do not depend on
  // settings stored on the machine.
  const auto factory = veltrin::config::make_initialised_config();
  const auto& set_points = factory->population().set_point();
  EXPECT_EQ(std::vector<double>(set_points.begin(), set_points.begin() + 3),
            (std::vector<double>{29000.0, 32000.0, 35000.0}));
  // This must hold before the first element is read below, which an empty set would not have. A
  // set keeps equal values once, so size 1 means that all planting rows share one population.
  ASSERT_EQ(planted.size(), 1u) << "one population on every planting row";
  EXPECT_NE(std::find(set_points.begin(), set_points.end(), static_cast<double>(*planted.begin())), set_points.end())
      << *planted.begin() << " seeds/ac";
}

TEST(ShippedSimfileTest, ItReplaysThroughEveryRecordToItsEnd) {
  ShippedSimfileHeader header;
  ASSERT_NO_FATAL_FAILURE(read_shipped_simfile_header(header));
  const ShippedSimfileContents contents = read_shipped_simfile_contents(header.first_record);
  // The counts below are only worth comparing when the direct reading reached the regular end.
  // After an early stop they would be too low, and a correct replay would seem to send too much.
  ASSERT_EQ(contents.last_status, FieldMapRecordStream::Status::kEnd) << "the file holds no damaged record";
  ASSERT_GT(contents.location_times.size(), 1u);
  // Last time minus first time; more than one location was required above, so there is a span to
  // measure.
  const uint64_t recorded_span_us = contents.location_times.back() - contents.location_times.front();

  ShippedSimfileModules modules;
  modules.population.build(*header.holder.planter, header.rum_rows);
  ASSERT_EQ(modules.population.connector_count(), 2);
  Comm::SimReplay replay;
  ASSERT_TRUE(replay.open(kShippedSimfilePath, header.first_record));

  // Time moves in steps of a tenth of a second; each step reads what the
  // look-ahead allows and takes every packet and sentence that is due.
  std::array<std::size_t, 2> new_seed_messages{};
  // Counted over both connectors together, while the seed messages are counted for each connector
  // apart.
  std::size_t calculation_cycles = 0;
  std::size_t gps_sentences = 0;
  int gps_count = 0;
  // Takes all that is due at the given time. The clock is set first because the GPS source reads
  // the time from it, whereas the connectors are handed the time directly.
  const auto poll = [&](uint64_t now) {
    modules.clock.set_monotonic_us(static_cast<int64_t>(now));
    Comm::SimPacket packet{};
    for (int c = 0; c < 2; ++c) {
      while (modules.population.connector(c)->next_packet(now, packet)) {
        const uint16_t command = shipped_simfile_command(packet);
        if (command == Comm::INCAB_PGN_485_TK_GET_NEW_SEED) ++new_seed_messages[static_cast<std::size_t>(c)];
        if (command == Comm::INCAB_PGN_485_TK_CALC_AND_RUM_DONE) ++calculation_cycles;
      }
    }
    std::array<uint8_t, 128> sentence{};
    while ((gps_count = modules.gps.read(sentence)) > 0) ++gps_sentences;
  };
  // The span plus 60 s: a replay that stalls leaves the loop and fails the check after it, where
  // otherwise the test would never end.
  const uint64_t give_up = kShippedSimfileStartUs + recorded_span_us + 60'000'000;
  uint64_t now = kShippedSimfileStartUs;
  for (; !replay.at_end() && now < give_up; now += kShippedSimfileStepUs) {
    // The step comes before the poll, so whatever it queues for this moment is taken in the same
    // turn.
    replay.step(now, modules.targets);
    poll(now);
  }
  // Reading ahead means that the replay can reach the file's end while packets and sentences are
  // still waiting for their time. That is why one more poll follows, 10 s later.
  ASSERT_TRUE(replay.at_end()) << "the replay stopped before the file's end";
  // Drain what is still queued; the GPS source then reports the end once.
  poll(now + 10'000'000);
  // Each poll overwrites gps_count with the value that ended its loop, so the -1 has to come from
  // this last poll. Had the end been reported in an earlier one, the value would be lost by now.
  EXPECT_EQ(gps_count, -1);

  // The first record falls on the start time, so the last one falls on start plus span. A span of
  // 60 s, for example, would give 50,000,000 + 60,000,000 = 110,000,000 us.
  EXPECT_EQ(replay.last_record_us(), kShippedSimfileStartUs + recorded_span_us) << "the last record's time, no gap";
  // The offset is replay time minus recorded time, so taking it away gives back the time written
  // in the file.
  EXPECT_EQ(replay.last_record_us() - static_cast<uint64_t>(replay.time_offset_us()), contents.location_times.back());
  const std::size_t locations = contents.location_times.size();
  EXPECT_EQ(gps_sentences, 2 * locations) << "a GGA and an RMC sentence per location";
  // Both connectors send one new-seed message for each location.
  EXPECT_EQ(new_seed_messages, (std::array<std::size_t, 2>{locations, locations}));
  // The total over the two connectors equals the number of seed records, so a record yields one
  // cycle message in all, not one from each connector.
  EXPECT_EQ(calculation_cycles, contents.seed_records) << "each seed record ends in a calculation cycle";
  take_log_lines();
}

}  // namespace
