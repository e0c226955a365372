// The liquid status set: section tables from the configuration, the rate
// rules of the status table, change-driven, periodic and time-out logging,
// the two data events and damaged input.
#include "comm/datasets/liquid_status_data_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/data_set_events.h"
#include "support/published_events.h"
#include "support/scoped_companion_comm.h"
#include "comm/link/dc_post.h"
#include "comm/link/link_test_support.h"
#include "comm/record_bytes.h"
#include "config_manager/module_row_map.h"
#include "options/options.h"
#include "packets/dc_kdose_packets.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

using link_test::KeptDcPackets;
using Fertility = veltrin::config::PlanterConfig::Fertility;
using Product = Fertility::Product;

constexpr double kLiquidRowAcres = 30.0 / 12.0 / 43'560.0;  // 30 in rows

// Product number goes into the top two bits of byte 0, for instance 0x40 for product 1. The six
// bits below stay clear for the sequence that liquid_at_sequence() adds when the record is
// offered.
RecordBytes liquid_kdose_status(int p, uint32_t code, uint32_t flow, uint8_t pressure = 0, uint16_t rpm = 0) {
  return std::move(
      RecordBytes(8).u8(0, static_cast<uint8_t>(p << 6)).u8(1, pressure).u16(2, rpm).u32(4, flow | (code << 18)));
}

// The two extra arguments are ORed in unshifted, so a caller places ball positions, flags and
// pressure at their bit positions itself. Word 0 must leave its low byte alone, as the product
// number and the sequence live there.
RecordBytes liquid_hd_status(int p, uint32_t code, uint32_t flow, uint32_t word0_high = 0, uint32_t word1_high = 0) {
  return std::move(
      RecordBytes(8).u32(0, static_cast<uint32_t>(p << 6) | word0_high).u32(4, flow | (code << 18) | word1_high));
}

// Leaves byte 3 at 0; a test that needs it sets it on the returned record.
RecordBytes liquid_diagnostics(int p, uint8_t volts, uint8_t temperature, uint32_t word1) {
  return std::move(RecordBytes(8).u8(0, static_cast<uint8_t>(p << 6)).u8(1, volts).u8(2, temperature).u32(4, word1));
}

RecordBytes liquid_diagnostics2(int p, uint8_t percent) {
  return std::move(RecordBytes(2).u8(0, static_cast<uint8_t>(p << 6)).u8(1, percent));
}

// This record has neither product bits nor a sequence, since its first word is the sensor kind.
// The sequence travels beside it as an argument, and liquid_at_sequence() must not be applied.
RecordBytes flow_sensor_reading(uint16_t kind, uint16_t reading) {
  return std::move(RecordBytes(4).u16(0, kind).u16(2, reading));
}

// Speed is in hundredths of a foot per second: 500 stands for 5 ft/s, or 300 ft/min.
RecordBytes liquid_srm_status(uint16_t speed_fps_x100) { return std::move(RecordBytes(8).u16(4, speed_fps_x100)); }

// The sequence number written into a record's first byte.
std::vector<uint8_t> liquid_at_sequence(const RecordBytes& record, int sequence) {
  std::vector<uint8_t> bytes = record.bytes();
  bytes[0] = static_cast<uint8_t>((bytes[0] & 0xC0) | sequence);
  return bytes;
}

// Picks the posted packets of one type, in the order they were posted. A body of the wrong size
// fails the test but is still copied up to the shorter length, so neither buffer is overrun and
// the rest of the packet stays zero.
template <typename Packet>
std::vector<Packet> liquid_posted_of_type(int32_t type) {
  std::vector<Packet> found;
  for (const auto& body : KeptDcPackets::posted) {
    if (ThreadComm::dc_body_type(body) != type) continue;
    EXPECT_EQ(body.size(), sizeof(Packet));
    Packet packet{};
    std::memcpy(&packet, body.data(), std::min(body.size(), sizeof packet));
    found.push_back(packet);
  }
  return found;
}

// The type constants are crossed with the packet names: the status table is posted under the
// constant named for diagnostics, and the diagnostics table under the one named for status. Both
// helpers follow that pairing.
std::vector<ThreadComm::DcLiquidStatusPacket> liquid_status_tables() {
  return liquid_posted_of_type<ThreadComm::DcLiquidStatusPacket>(ThreadComm::DC_PACKET_TYPE_KDOSE_DIAGNOSTICS);
}
std::vector<ThreadComm::DcLiquidDiagnosticsPacket> liquid_diagnostics_tables() {
  return liquid_posted_of_type<ThreadComm::DcLiquidDiagnosticsPacket>(ThreadComm::DC_PACKET_TYPE_KDOSE_STATUS);
}

// Fixture around one processor. A test adds products to config_, calls configure(), offers samples
// for the current sequence and lets process_sequence() close it. Tables are then read from the
// packets kept by KeptDcPackets, which all tests share.
class LiquidStatusDataSetTest : public BusTest {
 protected:
  // Packets and log lines are kept outside the fixture, so whatever an earlier test left is thrown
  // away first. The planter has 16 rows of 30 inches, which matches the width of 40 ft.
  LiquidStatusDataSetTest() {
    KeptDcPackets::clear();
    take_log_lines();
    config_.mutable_planter()->set_num_rows(16);
    config_.mutable_planter()->set_effective_planter_width(40);
    config_.mutable_planter()->set_effective_row_spacing(30);
  }
  ~LiquidStatusDataSetTest() override { KeptDcPackets::clear(); }

  // Entry i of sections is the section of row i. The fertility system belongs to the whole
  // configuration, so the last call sets it for both products. The returned product can still be
  // changed, but this has no effect until configure() runs.
  Product& add_product(Fertility::FertilitySystem system, Product::ControlStyle style, std::vector<int> sections,
                       int section_count) {
    config_.mutable_fertility()->set_fertility_system(system);
    Product& product = *config_.mutable_fertility()->add_product();
    product.set_control_style(style);
    product.set_section_count(static_cast<uint32_t>(section_count));
    for (int s : sections) product.add_row_section(s);
    return product;
  }
  void configure() {
    // The processor was built with row_map_, so the map has to match the new configuration before
    // the processor reads it.
    ThreadComm::row_module_map_update(row_map_, config_);
    processor_->configure(config_);
  }

  // Offers a sample of the current sequence.
  void offer(int module, const RecordBytes& record,
             void (Comm::LiquidStatusDataSet::*entry)(int64_t, int, std::span<const uint8_t>), int64_t time = 0) {
    (processor_->set().*entry)(time == 0 ? clock_.monotonic_us() : time, module, liquid_at_sequence(record, sequence_));
  }
  void offer_flow_sensor(int module, int slot, const RecordBytes& reading, int64_t time = 0) {
    // A time of 0 stands for the current clock, so a sample with a true stamp of 0 cannot be
    // offered through this helper.
    processor_->set().on_aux_sensor(sequence_, time == 0 ? clock_.monotonic_us() : time, module, slot, reading.span());
  }
  // Sequences advance by two: a module-status sample covers the next
  // sequence too, and a sequence covered by every row would be processed
  // at its first sample.
  void process_sequence() {
    registry_.advance_data_sets();
    registry_.advance_data_sets();
    // Follows the registry by the same two steps. Sequences run from 0 to 59, so 58 is followed by
    // 0; if the two drifted apart, samples would carry the wrong sequence.
    sequence_ = (sequence_ + 2) % 60;
  }

  veltrin::config::PlanterConfig config_;
  Comm::DataSetRegistry registry_;
  ManualClock clock_{30'000'000};
  Comm::DcPoster poster_{KeptDcPackets::inbox()};
  ThreadComm::ModuleRowMap row_map_;
  // Declared after the registry, clock, poster and row map that it is given. Members are built in
  // this order and destroyed in reverse, so those objects outlive the processor.
  std::unique_ptr<Comm::SrmKDoseStatusProcessor> processor_ =
      std::make_unique<Comm::SrmKDoseStatusProcessor>(registry_, clock_, poster_, row_map_);
  int sequence_ = 0;
};

using LiquidSet = Comm::LiquidStatusDataSet;

TEST_F(LiquidStatusDataSetTest, SectionSharesFlowSensorsAndEndRowsGiveTheRowRates) {
  // Rows 0 and 1 share section 0; each other row has a section of its own.
  std::vector<int> sections{0, 0};
  for (int s = 1; s <= 14; ++s) sections.push_back(s);
  Product& product = add_product(Fertility::FERTILITY_SYSTEM_MERIDOX, Product::CONTROL_STYLE_MERIDOX, sections, 15);
  // The two end rows count as half a row, so the 16 rows weigh 15 in all. Section 0 holds one half
  // row and one full row, 1.5 of those 15.
  product.set_end_row_rate_adjustment(Product::END_ROW_RATE_ADJUSTMENT_HALF);
  product.set_row_monitor_module(Product::ROW_MONITOR_MODULE_MERIDOX_1);
  configure();

  // Module 1 serves row 0 and gets both an HD status and a flow sensor reading, which lets the
  // test show which one is used for that row.
  offer(1, liquid_hd_status(0, 2, 100'000), &LiquidSet::on_kdose_hd_status);
  offer(1, liquid_srm_status(500), &LiquidSet::on_srm_status);  // 300 ft/min
  offer_flow_sensor(1, 0, flow_sensor_reading(6, 1000));
  offer(3, liquid_hd_status(0, 3, 50'000), &LiquidSet::on_kdose_hd_status);
  process_sequence();

  const auto tables = liquid_status_tables();
  ASSERT_EQ(tables.size(), 1u);
  const auto& rates = tables[0].products[0];
  EXPECT_EQ(rates.flow_sensor_slot, 0);
  // Row 0: its flow sensor, over half a row's area.
  const double sensor_gpm = 1000.0 * 300.0 / 57'787.0;
  // The sensor takes precedence over the row's own HD module. About 5.19 gal/min at 300 ft/min
  // over half a row's area comes to roughly 603 gal/acre.
  EXPECT_EQ(rates.rows[0].sensor_kind, 6);
  EXPECT_EQ(rates.rows[0].sensor_reading, 1000);
  EXPECT_FLOAT_EQ(rates.rows[0].gallons_per_minute, static_cast<float>(sensor_gpm));
  EXPECT_FLOAT_EQ(rates.rows[0].gallons_per_acre, static_cast<float>(sensor_gpm / 300.0 / (0.5 * kLiquidRowAcres)));
  // Row 1: the HD module of its section (module 1), shared by two rows;
  // the section's share of the width is 1.5 / 15.
  const double section_acres = 40.0 * 1.5 / 15.0 / 43'560.0;
  EXPECT_EQ(rates.rows[1].sensor_kind, 0);
  // The 0.1 gal/ft of module 1 is split over the two rows of its section. At 300 ft/min, the one
  // speed that was offered, 0.05 gal/ft makes 15 gal/min.
  EXPECT_FLOAT_EQ(rates.rows[1].gallons_per_foot, 0.05f);
  EXPECT_FLOAT_EQ(rates.rows[1].gallons_per_minute, 15.0f);
  // The rate per acre uses the undivided 0.1 gal/ft with the area of the whole section. Its width
  // is 4 ft, which gives 1089 gal/acre.
  EXPECT_FLOAT_EQ(rates.rows[1].gallons_per_acre, static_cast<float>(0.1 / section_acres));
  // Row 2: its own HD module, alone in its section.
  EXPECT_FLOAT_EQ(rates.rows[2].gallons_per_acre, static_cast<float>(0.05 / (40.0 / 15.0 / 43'560.0)));
  // Row 3 has nothing.
  EXPECT_FLOAT_EQ(rates.rows[3].gallons_per_acre, -1.0f);
}

TEST_F(LiquidStatusDataSetTest, StatusTableEntriesByModuleKind) {
  add_product(Fertility::FERTILITY_SYSTEM_KDOSE_HD, Product::CONTROL_STYLE_KDOSE_HD, {0, 1, 2, 3}, 4);
  configure();
  // Ball positions -1 (commanded) and 5 (actual); word 1: flag F, row fail, pressure 41.
  offer(2, liquid_hd_status(0, 2, 1234, (0xFFFu << 8) | (5u << 20), (1u << 21) | (1u << 23) | (41u << 24)),
        &LiquidSet::on_kdose_hd_status);
  offer(0, liquid_kdose_status(1, 1, 777, 33, 4500), &LiquidSet::on_kdose_status);
  // The option has to be set before the sequence is processed, because the line is written
  // together with the table.
  ScopedOption log(opt::d_srm, 1);
  process_sequence();

  const auto tables = liquid_status_tables();
  ASSERT_EQ(tables.size(), 1u);
  const auto& table = tables[0];
  EXPECT_EQ(table.header.time, 30'000'000);
  // Module 2 serves row 1: its HD status.
  EXPECT_EQ(table.modules[2][0].word0, 2u | (1234u << 4) | (41u << 22));
  // Word 1 holds the commanded position in its low 12 bits and the actual one above. The two flags
  // set in the message arrive at bits 25 and 26.
  EXPECT_EQ(table.modules[2][0].word1, 0xFFFu | (5u << 12) | (1u << 25) | (1u << 26));
  // A served module without a sample reads as not detected.
  EXPECT_EQ(table.modules[2][1].word0, 7u);
  EXPECT_EQ(table.modules[1][0].word0, 7u);
  // Module 0, the pump module: its kDose status with the motor speed.
  EXPECT_EQ(table.modules[0][1].word0, 1u | (777u << 4) | (33u << 22));
  EXPECT_EQ(table.modules[0][1].word1, 4500u);
  EXPECT_EQ(table.modules[0][0].word0, 7u);
  EXPECT_EQ(table.modules[0][0].word1, 0u);

  // The line begins with the pump module's two products and continues with both products of
  // modules 1 and 2, stopping at the highest module heard. A set flag prints as -1 and a clear one
  // as 0.
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"SRM Liquid Status:  7,0,0,0,0  1,777,33,4500,0  7,0,0,0,0,0,0  7,0,0,0,0,0,0"
                                     "  2,1234,-1,5,0,-1,-1  7,0,0,0,0,0,0\n"});
}

TEST_F(LiquidStatusDataSetTest, WithoutAValidRowMapOnlyNotDetectedEntries) {
  // configure() has not been called, so the row map is still empty. Both samples are accepted and
  // a table is posted, but no module may show its data.
  offer(0, liquid_kdose_status(0, 2, 10), &LiquidSet::on_kdose_status);
  offer(4, liquid_hd_status(0, 2, 10), &LiquidSet::on_kdose_hd_status);
  process_sequence();
  const auto tables = liquid_status_tables();
  ASSERT_EQ(tables.size(), 1u);
  for (const auto& module : tables[0].modules) {
    for (const auto& entry : module) {
      EXPECT_EQ(entry.word0, 7u);
      EXPECT_EQ(entry.word1, 0u);
    }
  }
}

TEST_F(LiquidStatusDataSetTest, OnlyChangedSamplesWriteTheirTableAtOnce) {
  add_product(Fertility::FERTILITY_SYSTEM_KDOSE, Product::CONTROL_STYLE_KDOSE, {}, 0);
  configure();
  struct Step {
    const char* name;
    RecordBytes record;
    void (LiquidSet::*entry)(int64_t, int, std::span<const uint8_t>);
    std::size_t status_logs;
    std::size_t diagnostics_logs;
  };
  // The steps run on one processor and each is compared with what the earlier ones left, so their
  // order matters. Flag F, the top bit of the percentage byte and bit 7 of the diagnostics word
  // are ignored in the comparison. A module status is stored without causing a table.
  const std::vector<Step> steps{
      {"first pump status", liquid_kdose_status(0, 2, 500, 20), &LiquidSet::on_kdose_status, 1, 0},
      {"same pump status", liquid_kdose_status(0, 2, 500, 20), &LiquidSet::on_kdose_status, 0, 0},
      {"pump flow changes", liquid_kdose_status(0, 2, 501, 20), &LiquidSet::on_kdose_status, 1, 0},
      {"first HD status", liquid_hd_status(0, 2, 9), &LiquidSet::on_kdose_hd_status, 1, 0},
      {"only flag F differs", liquid_hd_status(0, 2, 9, 0, 1u << 21), &LiquidSet::on_kdose_hd_status, 0, 0},
      {"first percentage", liquid_diagnostics2(0, 40), &LiquidSet::on_kdose_diagnostics2, 0, 1},
      {"percentage changes", liquid_diagnostics2(0, 41), &LiquidSet::on_kdose_diagnostics2, 0, 1},
      {"percentage bit 15 only", liquid_diagnostics2(0, 41 | 0x80), &LiquidSet::on_kdose_diagnostics2, 0, 0},
      {"first diagnostics", liquid_diagnostics(0, 120, 0, 0), &LiquidSet::on_kdose_diagnostics, 0, 1},
      {"diagnostics bit 7 only", liquid_diagnostics(0, 120, 0, 0x80), &LiquidSet::on_kdose_diagnostics, 0, 0},
      {"module status only", liquid_srm_status(300), &LiquidSet::on_srm_status, 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Leaves just the packets of this step to be counted.
    KeptDcPackets::clear();
    offer(0, step.record, step.entry);
    process_sequence();
    EXPECT_EQ(liquid_status_tables().size(), step.status_logs);
    EXPECT_EQ(liquid_diagnostics_tables().size(), step.diagnostics_logs);
  }
  KeptDcPackets::clear();
  // A new flow sensor reading counts as a change of the status table, since that table carries the
  // sensor values of the rows.
  offer_flow_sensor(0, 1, flow_sensor_reading(9, 10));
  process_sequence();
  EXPECT_EQ(liquid_status_tables().size(), 1u);
}

TEST_F(LiquidStatusDataSetTest, DiagnosticsTableAndLine) {
  configure();
  // The stability takes the low seven bits. Bit 7 is set on purpose and has to be missing from the
  // table, as the mask in the check below shows.
  const uint32_t word1 = 0x80u | 55u | (300u << 8) | (4000u << 20);  // pressure stability 55
  offer(0, std::move(liquid_diagnostics(1, 131, 0, word1).u8(3, 0x80 | 70)), &LiquidSet::on_kdose_diagnostics);
  offer(5, std::move(liquid_diagnostics(0, 120, 88, 12u | (7u << 8) | (9u << 20)).u8(3, 60)),
        &LiquidSet::on_kdose_hd_diagnostics);
  offer(0, liquid_diagnostics2(1, 0x80 | 99), &LiquidSet::on_kdose_diagnostics2);
  ScopedOption log(opt::d_detailed_log, 1);
  process_sequence();

  const auto tables = liquid_diagnostics_tables();
  ASSERT_EQ(tables.size(), 1u);
  const auto& table = tables[0];
  // Bit 0 marks the entry as present, so a module never heard stays at 0. The voltage 131 follows
  // from bit 8, and byte 3 is stored as 70 without its top bit.
  EXPECT_EQ(table.pump[1].word0, 1u | (131u << 8) | (70u << 24));
  EXPECT_EQ(table.pump[1].word1, word1 & ~0x80u);
  EXPECT_EQ(table.pump[0].word0, 0u);
  EXPECT_EQ(table.pump_percent[1], 1u | (99u << 1));
  EXPECT_EQ(table.modules[5][0].word0, 1u | (120u << 8) | (88u << 16) | (60u << 24));
  EXPECT_EQ(table.modules[5][1].word0, 0u);
  // The modules of the rows come first, then the pump's diagnostics and last its percentage.
  // Voltage prints in tenths, 131 as 13.1V. The pump entry has temperature 0 and prints none, and
  // product 0 of the pump was not heard and is left out.
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"SRM Liquid Diagnostics srm,product,stab,volt,curr,duty,events:"
                                     " 5,0,12.0V,88degF,60%,12%,7-9 0,1,13.1V,70%,55%,300-4000 1,99%\n"});
}

TEST_F(LiquidStatusDataSetTest, SilentModuleIsLostAfterTwoSeconds) {
  std::vector<int> sections;
  for (int s = 0; s < 16; ++s) sections.push_back(s);
  Product& product = add_product(Fertility::FERTILITY_SYSTEM_MERIDOX, Product::CONTROL_STYLE_MERIDOX, sections, 16);
  product.set_row_monitor_module(Product::ROW_MONITOR_MODULE_MERIDOX_2);
  configure();
  // Samples and ticks take their times from this value and not from the fixture's clock, so the
  // two-second limit can be hit to the microsecond.
  const int64_t heard = 40'000'000;
  offer(4, liquid_hd_status(0, 2, 100'000), &LiquidSet::on_kdose_hd_status, heard);
  offer(4, liquid_diagnostics(0, 120, 70, 0x0000'0F0F), &LiquidSet::on_kdose_hd_diagnostics, heard);
  offer(4, liquid_srm_status(500), &LiquidSet::on_srm_status, heard);
  offer_flow_sensor(4, 1, flow_sensor_reading(6, 1000), heard);
  process_sequence();
  ASSERT_GT(liquid_status_tables()[0].products[0].rows[3].gallons_per_acre, 0.0f);  // module 4 serves row 3
  EXPECT_EQ(liquid_status_tables()[0].products[0].rows[3].sensor_kind, 6);

  KeptDcPackets::clear();
  // At 1,999,999 us the module is still alive; at exactly 2,000,000 it is lost. With false as the
  // second argument the tables can come from the time-out alone.
  processor_->tick(heard + 1'999'999, false);
  EXPECT_TRUE(KeptDcPackets::posted.empty());
  processor_->tick(heard + 2'000'000, false);
  const auto status = liquid_status_tables();
  const auto diagnostics = liquid_diagnostics_tables();
  ASSERT_EQ(status.size(), 1u);
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(status[0].modules[4][0].word0, 6u);       // lost, flow 0
  // The time-out keeps the present bit but clears voltage and temperature. In word 1, the low byte
  // is cleared while the count from bit 8 stays.
  EXPECT_EQ(diagnostics[0].modules[4][0].word0, 1u);  // present, measurements cleared
  EXPECT_EQ(diagnostics[0].modules[4][0].word1, 0x0000'0F00u);
  // A speed of -1 means unknown, which is different from 0 for a module that stands still.
  EXPECT_EQ(processor_->ground_speed_fpm(4), -1.0);
  // Without its speed the flow sensor no longer rates the row; the lost
  // HD module neither.
  EXPECT_EQ(status[0].products[0].rows[3].sensor_kind, 0);
  EXPECT_FLOAT_EQ(status[0].products[0].rows[3].gallons_per_acre, -1.0f);

  // Once lost, the module is not timed out again.
  KeptDcPackets::clear();
  processor_->tick(heard + 5'000'000, false);
  EXPECT_TRUE(KeptDcPackets::posted.empty());
}

TEST_F(LiquidStatusDataSetTest, PeriodicTablesOnlyWhenAskedAndOlderThanTheirPeriod) {
  configure();
  offer(0, liquid_kdose_status(0, 2, 5), &LiquidSet::on_kdose_status);
  process_sequence();  // status table at 30 s
  struct Step {
    int64_t now;
    bool periodic;
    std::size_t status_logs;
    std::size_t diagnostics_logs;
  };
  // Each table has its own age and must be more than 900,000 us old. Diagnostics were never
  // written, so they go out first, at 30.9 s, when the status table is exactly one period old. A
  // microsecond later the status follows, and that offset returns in the second round.
  for (const Step& step : {Step{30'900'000, true, 0, 1}, Step{30'900'001, false, 0, 0}, Step{30'900'001, true, 1, 0},
                           Step{31'800'001, true, 0, 1}, Step{31'800'002, true, 1, 0}}) {
    SCOPED_TRACE(step.now);
    KeptDcPackets::clear();
    processor_->tick(step.now, step.periodic);
    EXPECT_EQ(liquid_status_tables().size(), step.status_logs);
    EXPECT_EQ(liquid_diagnostics_tables().size(), step.diagnostics_logs);
  }
}

TEST_F(LiquidStatusDataSetTest, LostOrUndefinedHdStatusFallsThroughToTheSectionAndThePump) {
  // Rows 0 and 1 (modules 1 and 2) share section 0.
  add_product(Fertility::FERTILITY_SYSTEM_KDOSE, Product::CONTROL_STYLE_KDOSE, {0, 0, 1}, 2);
  configure();
  // Section 0 holds two of the 16 rows, so it is 5 ft wide. The pump covers the full 40 ft.
  const double section_acres = 40.0 * 2.0 / 16.0 / 43'560.0;
  const double planter_acres = 40.0 / 43'560.0;
  struct Case {
    const char* name;
    uint32_t row_module_status;
    uint32_t other_module_status;
    double gallons_per_acre;
  };
  // The row's own module gives 0.2 gal/ft when its status is usable. When it is lost (6) or
  // undefined (4), the other module of the section gives 0.25, with codes 1 and 0 both accepted.
  // With 7 on both, the pump's 0.01 gal/ft over the whole planter is left, about 10.9 gal/acre.
  for (const Case& c :
       {Case{"own module", 2, 2, 0.2 / section_acres}, Case{"own lost", 6, 1, 0.25 / section_acres},
        Case{"own undefined", 4, 0, 0.25 / section_acres}, Case{"both not detected", 7, 7, 0.01 / planter_acres}}) {
    SCOPED_TRACE(c.name);
    KeptDcPackets::clear();
    offer(1, liquid_hd_status(0, c.row_module_status, 200'000), &LiquidSet::on_kdose_hd_status);
    offer(2, liquid_hd_status(0, c.other_module_status, 250'000), &LiquidSet::on_kdose_hd_status);
    offer(0, liquid_kdose_status(0, 2, 10'000), &LiquidSet::on_kdose_status);
    process_sequence();
    const auto tables = liquid_status_tables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_FLOAT_EQ(tables[0].products[0].rows[0].gallons_per_acre, static_cast<float>(c.gallons_per_acre));
  }
}

TEST_F(LiquidStatusDataSetTest, RowsWithoutModuleOrSectionTakeThePumpRate) {
  // Row 1 lists a negative section; rows beyond the row count have no module.
  add_product(Fertility::FERTILITY_SYSTEM_KDOSE, Product::CONTROL_STYLE_KDOSE, {0, -1}, 1);
  configure();
  offer(0, liquid_kdose_status(0, 3, 10'000), &LiquidSet::on_kdose_status);
  process_sequence();
  const auto tables = liquid_status_tables();
  ASSERT_EQ(tables.size(), 1u);
  const auto& rates = tables[0].products[0];
  const float pump_rate = static_cast<float>(0.01 / (40.0 / 43'560.0));
  // Three ways to end at the pump: row 0 has a section whose modules sent nothing, row 1 has no
  // valid section, and row 20 lies beyond the 16 rows.
  for (int row : {0, 1, 20}) {
    SCOPED_TRACE(row);
    EXPECT_FLOAT_EQ(rates.rows[row].gallons_per_acre, pump_rate);
    EXPECT_FLOAT_EQ(rates.rows[row].gallons_per_foot, 0.01f);
  }
  EXPECT_FLOAT_EQ(rates.rows[20].gallons_per_minute, -1.0f);  // no module, no speed
}

TEST_F(LiquidStatusDataSetTest, SingleRowHdProductIgnoresFlowSensors) {
  std::vector<int> sections;
  for (int s = 0; s < 16; ++s) sections.push_back(s);
  Product& product = add_product(Fertility::FERTILITY_SYSTEM_KDOSE_HD, Product::CONTROL_STYLE_KDOSE_HD, sections, 16);
  product.set_row_monitor_module(Product::ROW_MONITOR_MODULE_MERIDOX_1);
  configure();
  offer(1, liquid_hd_status(0, 2, 100'000), &LiquidSet::on_kdose_hd_status);
  // Speed and sensor reading are both complete, so the sensor could rate the row. The zero sensor
  // kind below shows that it is ignored because of the product's HD control style.
  offer(1, liquid_srm_status(500), &LiquidSet::on_srm_status);
  offer_flow_sensor(1, 0, flow_sensor_reading(6, 1000));
  process_sequence();
  const auto tables = liquid_status_tables();
  ASSERT_EQ(tables.size(), 1u);
  const auto& row = tables[0].products[0].rows[0];
  EXPECT_EQ(row.sensor_kind, 0);
  // The row is alone in its section, 2.5 ft wide, so 0.1 gal/ft gives 1742.4 gal/acre.
  EXPECT_FLOAT_EQ(row.gallons_per_acre, static_cast<float>(0.1 / (40.0 / 16.0 / 43'560.0)));
}

TEST_F(LiquidStatusDataSetTest, ProductsBeyondTheConfiguredOnesAreCleared) {
  for (int p = 0; p < 2; ++p) {
    Product& product = add_product(Fertility::FERTILITY_SYSTEM_KDOSE, Product::CONTROL_STYLE_KDOSE, {}, 0);
    product.set_row_monitor_module(Product::ROW_MONITOR_MODULE_MERIDOX_2);
  }
  configure();
  // The second configure() sees one product. Product 1 must go back to slot -1, or its rows would
  // still look for a sensor that is no longer configured.
  config_.mutable_fertility()->mutable_product()->RemoveLast();
  configure();
  processor_->tick(clock_.monotonic_us(), true);
  const auto tables = liquid_status_tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].products[0].flow_sensor_slot, 1);
  EXPECT_EQ(tables[0].products[1].flow_sensor_slot, -1);
}

TEST_F(LiquidStatusDataSetTest, DamagedOrMisaddressedMessagesAreDropped) {
  const RecordBytes status = liquid_kdose_status(0, 2, 5);
  const std::vector<uint8_t> good = liquid_at_sequence(status, 0);
  const std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  // Two bits can name products 0 to 3, but the set has only 0 and 1. These messages have a valid
  // length and fail on the product alone.
  const std::vector<uint8_t> product2 = liquid_at_sequence(liquid_kdose_status(2, 2, 5), 0);
  const std::vector<uint8_t> product3 = liquid_at_sequence(liquid_kdose_status(3, 2, 5), 0);
  const std::vector<uint8_t> reading = flow_sensor_reading(6, 10).bytes();
  const std::vector<uint8_t> short_reading(reading.begin(), reading.end() - 1);
  struct Case {
    const char* name;
    std::function<void(LiquidSet&)> feed;
  };
  const std::vector<Case> cases{
      {"short status", [&](LiquidSet& set) { set.on_kdose_status(1, 3, cut); }},
      {"empty diagnostics 2", [&](LiquidSet& set) { set.on_kdose_diagnostics2(1, 3, {}); }},
      {"short module status", [&](LiquidSet& set) { set.on_srm_status(1, 3, cut); }},
      {"product 2", [&](LiquidSet& set) { set.on_kdose_hd_status(1, 3, product2); }},
      {"product 3", [&](LiquidSet& set) { set.on_kdose_diagnostics(1, 3, product3); }},
      {"module -1", [&](LiquidSet& set) { set.on_kdose_hd_diagnostics(1, -1, good); }},
      {"module 55", [&](LiquidSet& set) { set.on_srm_status(1, 55, good); }},
      {"slot 2", [&](LiquidSet& set) { set.on_aux_sensor(0, 1, 3, 2, reading); }},
      {"slot -1", [&](LiquidSet& set) { set.on_aux_sensor(0, 1, 3, -1, reading); }},
      {"short reading", [&](LiquidSet& set) { set.on_aux_sensor(0, 1, 3, 0, short_reading); }},
      {"reading of module 55", [&](LiquidSet& set) { set.on_aux_sensor(0, 1, 55, 0, reading); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.feed(processor_->set());
    // All cases feed the same processor, so these two checks also prove that no earlier case left
    // anything behind.
    EXPECT_EQ(processor_->set().max_module(), -1);
    EXPECT_EQ(processor_->set().pending(), 0u);
  }
  // Module 54 is the highest valid index; accepting it shows that the limit is not set one too
  // low.
  processor_->set().on_kdose_status(1, 54, good);
  EXPECT_EQ(processor_->set().max_module(), 54);
}

TEST_F(LiquidStatusDataSetTest, ResetClearsMeasurementsButKeepsTheLatestStatuses) {
  configure();
  offer(0, liquid_kdose_status(0, 2, 500), &LiquidSet::on_kdose_status);
  offer(0, liquid_kdose_status(1, 7, 500), &LiquidSet::on_kdose_status);
  process_sequence();
  processor_->reset();
  EXPECT_EQ(processor_->set().max_module(), -1);
  KeptDcPackets::clear();
  // One second exceeds the log period, so the table is written without any new sample and shows
  // what the reset left.
  processor_->tick(clock_.monotonic_us() + 1'000'000, true);
  const auto tables = liquid_status_tables();
  ASSERT_EQ(tables.size(), 1u);
  // Code 2 with a flow of 500 has become 0 for both, whereas code 7 of product 1 survives the
  // reset.
  EXPECT_EQ(tables[0].modules[0][0].word0, 0u);  // not dispensing, no flow
  EXPECT_EQ(tables[0].modules[0][1].word0, 7u);  // not detected stays
}

// Adds listeners for both events to the fixture and forces the events on. The members live as long
// as the test, so a test that needs events off overrides the option in an inner scope.
class LiquidEventsTest : public LiquidStatusDataSetTest {
 protected:
  ScopedOption events_{opt::force_protobuf_field_map, 1};
  PublishedEvents<veltrin::event::kDoseDataEvent> kdose_events_{"kdose-test"};
  PublishedEvents<veltrin::event::RowLiquidDataEvent> row_liquid_events_{"row-liquid-test"};
};

TEST_F(LiquidEventsTest, FlowSensorAloneStampsTheEventsAndRatesItsRow) {
  std::vector<int> sections;
  for (int s = 0; s < 16; ++s) sections.push_back(s);
  Product& product = add_product(Fertility::FERTILITY_SYSTEM_MERIDOX, Product::CONTROL_STYLE_MERIDOX, sections, 16);
  product.set_row_monitor_module(Product::ROW_MONITOR_MODULE_MERIDOX_1);
  configure();
  // The sensor reading is stamped 12,345 and the speed 12,400. The event has to carry the first of
  // these, since a module status does not supply a stamp.
  offer_flow_sensor(3, 0, flow_sensor_reading(9, 800), 12'345);
  offer(3, liquid_srm_status(400), &LiquidSet::on_srm_status, 12'400);
  process_sequence();

  const auto kdose = kdose_events_.take();
  const auto row_liquid = row_liquid_events_.take();
  ASSERT_EQ(kdose.size(), 1u);
  EXPECT_EQ(kdose[0].monotonic_time_usec(), 12'345u);
  EXPECT_EQ(kdose[0].sequence_number(), 0u);
  // A sensor reading belongs to no kDose module, so the event is sent with its time but without
  // products.
  EXPECT_EQ(kdose[0].product_size(), 0);
  ASSERT_EQ(row_liquid.size(), 1u);
  const auto& rows = row_liquid[0].product(0);
  ASSERT_EQ(rows.row_size(), 3);  // module 3 serves row 2
  EXPECT_FALSE(rows.row(0).has_flow_rate_gpa());
  // Kind 9 uses the divisor 7,997 where kind 6 uses 57,787. The flow is about 30 gal/min, and at
  // 240 ft/min over one row's area the rate is near 2,179 gal/acre.
  const double gpm = 800.0 * 300.0 / 7'997.0;
  EXPECT_NEAR(rows.row(2).flow_rate_gpa(), gpm / 240.0 / kLiquidRowAcres, 1e-3);
}

TEST_F(LiquidEventsTest, PumpAndSectionsOfEachProduct) {
  add_product(Fertility::FERTILITY_SYSTEM_KDOSE_HD, Product::CONTROL_STYLE_KDOSE_HD, {0, 0, 1}, 2);
  add_product(Fertility::FERTILITY_SYSTEM_KDOSE_HD, Product::CONTROL_STYLE_KDOSE_HD, {0, 0, 1}, 2);
  configure();
  offer(0, liquid_kdose_status(1, 5, 77), &LiquidSet::on_kdose_status);  // undefined status: no module
  offer(1, liquid_hd_status(1, 2, 100), &LiquidSet::on_kdose_hd_status);
  offer(2, liquid_hd_status(1, 3, 200, 0, 41u << 24), &LiquidSet::on_kdose_hd_status);
  process_sequence();

  const auto kdose = kdose_events_.take();
  const auto row_liquid = row_liquid_events_.take();
  ASSERT_EQ(kdose.size(), 1u);
  const auto& event = kdose[0];
  ASSERT_EQ(event.product_size(), 2);
  // Product 0 sent nothing but keeps an empty entry, so that index 1 still means product 1.
  EXPECT_EQ(event.product(0).ByteSizeLong(), 0u);
  EXPECT_FALSE(event.product(1).has_module());
  // Modules 1 and 2 both belong to section 0. Module 3, which serves section 1, was not heard, so
  // the list ends after one section.
  ASSERT_EQ(event.product(1).section_size(), 1);
  // Both modules of section 0 write it; the higher module index wins.
  EXPECT_EQ(event.product(1).section(0).flow_rate_gpf_x1000000(), 200u);
  EXPECT_EQ(event.product(1).section(0).pressure(), 41u);
}

TEST_F(LiquidEventsTest, NoEventsWithoutSamplesOrWhileEventsAreOff) {
  configure();
  offer(0, liquid_srm_status(100), &LiquidSet::on_srm_status);  // module status alone stamps nothing
  process_sequence();
  EXPECT_TRUE(kdose_events_.take().empty());

  {
    // Events go out when either the option or the companion link is on, so both have to be off
    // here. The sample itself is valid and would otherwise publish.
    ScopedOption off(opt::force_protobuf_field_map, 0);
    ScopedCompanionComm companion_off(false);
    offer(0, liquid_kdose_status(0, 2, 100), &LiquidSet::on_kdose_status);
    process_sequence();
  }
  // Read after the inner scope has ended: turning the events back on does not publish the sequence
  // that was processed while they were off.
  const auto kdose = kdose_events_.take();
  const auto row_liquid = row_liquid_events_.take();
  EXPECT_TRUE(kdose.empty());
  EXPECT_TRUE(row_liquid.empty());
}

}  // namespace
