// Filing a published PlantingData: the record's copy gets the step's time,
// the published message is left as it was.
#include <gtest/gtest.h>

#include "FieldMapData.pb.h"
#include "fieldmap/planting_data_filing.h"

using veltrin::protobuf::FieldMapData;
using veltrin::protobuf::FieldMapDataSet;
using veltrin::protobuf::PlantingData;

TEST(PlantingDataFilingTest, CopyTakesTheEventTimeAndThePublishedMessageStays) {
  PlantingData published;
  published.set_pass_count(4);
  const std::string before = published.SerializeAsString();
  FieldMapDataSet record;
  file_planting_data(published, 1'600'000'000'000'000, record);
  EXPECT_EQ(published.SerializeAsString(), before);
  EXPECT_FALSE(published.has_gps_time_usec());
  ASSERT_EQ(record.planting_data_size(), 1);
  EXPECT_EQ(record.planting_data(0).gps_time_usec(), 1'600'000'000'000'000);
  EXPECT_EQ(record.planting_data(0).pass_count(), 4u);

  published.set_gps_time_usec(7);  // a time already carried wins
  file_planting_data(published, 9, record);
  EXPECT_EQ(record.planting_data(1).gps_time_usec(), 7);
}
