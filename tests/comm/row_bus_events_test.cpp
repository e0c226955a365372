// The row data events: their payload messages as producers fill them and
// the batch time of the done event.
#include "comm/row_bus_events.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace veltrin::event;

TEST(RowBusEventsTest, SeedDataRowsStartAtTheirDefaultsAndTheStatusAppearsOnlyWhenAsked) {
  auto event = std::make_shared<RowSeedDataEvent>();
  auto& data = event->message();
  data.set_monotonic_time_usec(1234);
  auto* row = data.add_row();
  EXPECT_EQ(row->planter_row(), -1);
  EXPECT_EQ(row->spacing_sri_x10(), -1);
  EXPECT_TRUE(row->row_planting());
  EXPECT_FALSE(row->has_planter_row());

  veltrin::protobuf::RowSeedData parsed;
  ASSERT_TRUE(parsed.ParseFromString(data.SerializeAsString()));
  EXPECT_FALSE(parsed.has_tessik_conn_status());
  EXPECT_EQ(parsed.row_size(), 1);

  const auto& status = *data.mutable_tessik_conn_status();
  EXPECT_EQ(status.tk_voltage_x10(), 0u);
  EXPECT_EQ(status.tk_current_x10(), 0u);
  EXPECT_TRUE(data.has_tessik_conn_status());
  EXPECT_EQ(event->getId(), 0xE0000021u);
}

TEST(RowBusEventsTest, RowUnitDataOwnsItsRowsAndTheDoneEventOnlyItsTime) {
  RowUnitDataEvent event;
  auto* row = event.message().add_row();
  row->add_down_force_minimum_lbs(-12);
  row->add_down_force_minimum_lbs(30);
  EXPECT_EQ(row->commanded_down_pressure(), -1);
  EXPECT_EQ(event.message().row(0).down_force_minimum_lbs(1), 30);
  EXPECT_EQ(event.getId(), 0xE0000022u);

  const RowUnitDataDoneEvent done(987'654'321'000);
  EXPECT_EQ(done.batch_time_us(), 987'654'321'000u);
  EXPECT_EQ(done.getId(), 0xE0000027u);
  EXPECT_NE(RowSeedDataEvent::TYPE, RowUnitDataEvent::TYPE);
}

}  // namespace
