#include "dataproc/module_blocks/row_sensor_blocks.h"

#include <gtest/gtest.h>

#include <vector>

#include "dataproc/messages/diagnostic_data_message.h"
#include "dataproc/module_blocks/module_block_posts.h"
#include "packets/dc_row_status_packets.h"
#include "packets/dc_srm_status_packet.h"

namespace {

class RowSensorBlocksTest : public module_block_posts::ModuleBlockPostsTest {
 protected:
  std::vector<GuiWPrismBlock> wprism_posts() { return posted<GuiWPrismBlock>(GUI_DATA_IN_ROW_STATUS_DATA); }
  std::vector<GuiVelloxBlock> vellox_posts() { return posted<GuiVelloxBlock>(GUI_DATA_IN_VELLOX_STATUS); }
  std::vector<GuiSrmStatusBlock> srm_posts() { return posted<GuiSrmStatusBlock>(GUI_DATA_IN_SRM_STATUS); }

  RowSensorBlocks blocks_;
};

TEST_F(RowSensorBlocksTest, WPrismRowsUnpackTheirRecordWhilePresent) {
  ThreadComm::DcWPrismDataPacket packet{};
  const uint8_t present[6] = {0xC0, 0x40 | 0x30 | 0x0A | 0x01, 121, 7, 88, 99};
  const uint8_t absent[6] = {0xC0, 0x3F, 121, 7, 88, 99};
  std::copy(present, present + 6, packet.rows[2]);
  std::copy(absent, absent + 6, packet.rows[3]);
  blocks_.update_wprism_block(packet);
  const WPrismRow& r = blocks_.wprism().rows[2];
  EXPECT_EQ(r.present, 1);
  EXPECT_EQ(r.tank_active, 3);
  EXPECT_EQ(r.level_sensor, 1);
  EXPECT_EQ(r.control_state, 5);
  EXPECT_EQ(r.commanded_tank, 3);
  EXPECT_EQ(r.supply_voltage, 121);
  EXPECT_EQ(r.event_flags, 7);
  EXPECT_EQ(r.orange_seed_pool, 88);
  EXPECT_EQ(r.blue_seed_pool, 99);
  EXPECT_EQ(blocks_.wprism().rows[3].present, 0);
  EXPECT_EQ(blocks_.wprism().rows[3].supply_voltage, 0);
}

TEST_F(RowSensorBlocksTest, WPrismIsPostedWhenChangedAndMoreThan100MsAfterTheLastPost) {
  ThreadComm::DcWPrismDataPacket packet{};
  packet.rows[0][1] = 0x40;
  blocks_.send_wprism_block_if_due(1'000'000);
  EXPECT_TRUE(wprism_posts().empty()) << "nothing to post yet";
  blocks_.update_wprism_block(packet);
  blocks_.send_wprism_block_if_due(1'000'000);
  EXPECT_EQ(wprism_posts().size(), 1u);
  blocks_.update_wprism_block(packet);
  blocks_.send_wprism_block_if_due(1'100'000);
  EXPECT_TRUE(wprism_posts().empty());
  blocks_.send_wprism_block_if_due(1'100'001);
  EXPECT_EQ(wprism_posts().size(), 1u);
  blocks_.send_wprism_block_if_due(2'000'000);
  EXPECT_TRUE(wprism_posts().empty());

  blocks_.clear_wprism_block(2'000'000);
  const std::vector<GuiWPrismBlock> cleared = wprism_posts();
  ASSERT_EQ(cleared.size(), 1u) << "a clear posts at once";
  EXPECT_EQ(cleared[0].rows[0].present, 0);
  blocks_.update_wprism_block(packet);
  blocks_.send_wprism_block_if_due(2'050'000);
  EXPECT_TRUE(wprism_posts().empty()) << "the clear counts as a post";
}

TEST_F(RowSensorBlocksTest, VelloxIsPostedOnlyWhenItsFiguresChange) {
  ThreadComm::DcVelloxStatusPacket status{};
  status.rows[6] = {250, 300};  // actual, commanded
  blocks_.update_vellox_status(status);
  ThreadComm::DcVelloxDiagnosticsPacket diagnostics{};
  diagnostics.rows[6] = {950, 0, 0, 512, 0};
  blocks_.update_vellox_diagnostics(diagnostics);
  const std::vector<GuiVelloxBlock> sent = vellox_posts();
  ASSERT_EQ(sent.size(), 2u);
  const VelloxRow& r = sent[1].rows[6];
  EXPECT_FLOAT_EQ(r.commanded_speed, 3.0f);
  EXPECT_FLOAT_EQ(r.actual_speed, 2.5f);
  EXPECT_FLOAT_EQ(r.actual_ground_speed, 2.5f * 17.9949f);
  EXPECT_FLOAT_EQ(r.duty_cycle_pct, 50.0f);
  EXPECT_FLOAT_EQ(r.stability, 0.95f);

  blocks_.update_vellox_status(status);
  blocks_.update_vellox_diagnostics(diagnostics);
  EXPECT_TRUE(vellox_posts().empty());
  diagnostics.rows[6].voltage = 480;  // not shown in this block
  blocks_.update_vellox_diagnostics(diagnostics);
  EXPECT_TRUE(vellox_posts().empty());
}

TEST_F(RowSensorBlocksTest, ModuleStatusGoesOutFirstAlwaysThenOnChange) {
  ThreadComm::DcSrmStatusPacket packet{};
  blocks_.update_srm_status(packet);
  EXPECT_EQ(srm_posts().size(), 1u) << "the first block goes out even when empty";
  blocks_.update_srm_status(packet);
  EXPECT_TRUE(srm_posts().empty());
  packet.modules[54].source_and_stale = 0x02;  // a new speed source goes out
  blocks_.update_srm_status(packet);
  const std::vector<GuiSrmStatusBlock> source = srm_posts();
  ASSERT_EQ(source.size(), 1u);
  EXPECT_EQ(source[0].speed_source[54], 2);
  EXPECT_EQ(source[0].rows[54][3], 0) << "the source is no staleness";
  packet.modules[54] = {122, 3, 4, 0x1F, 0};
  blocks_.update_srm_status(packet);
  const std::vector<GuiSrmStatusBlock> sent = srm_posts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].rows[54][0], 122);
  EXPECT_EQ(sent[0].rows[54][1], 3);
  EXPECT_EQ(sent[0].rows[54][2], 4);
  EXPECT_EQ(sent[0].rows[54][3], 0x10);
  EXPECT_EQ(sent[0].speed_source[54], 0x0F);
}

TEST_F(RowSensorBlocksTest, DiagnosticDataTakesTheModulesThatAreNotStale) {
  std::vector<SrmSlotDiagnostics> slots;
  blocks_.add_srm_diagnostic_data(slots);
  EXPECT_TRUE(slots.empty()) << "no status yet";

  ThreadComm::DcSrmStatusPacket packet{};
  for (auto& module : packet.modules) module.source_and_stale = 0x10;
  packet.modules[1] = {125, 2, 0, 0x03, 0};
  blocks_.update_srm_status(packet);
  blocks_.add_srm_diagnostic_data(slots);
  ASSERT_EQ(slots.size(), 55u);
  EXPECT_FALSE(slots[0].present);
  EXPECT_TRUE(slots[1].present);
  EXPECT_EQ(slots[1].supply_voltage_x10, 125);
  EXPECT_EQ(slots[1].planter_can_error_pct, 2u);
  EXPECT_EQ(slots[1].row_can_error_pct, 0u);
}

}  // namespace
