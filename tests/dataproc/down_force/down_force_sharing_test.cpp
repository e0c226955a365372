// The down-force control record the viewers of a sharing display receive.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "companion/display_sharing/stream_types.h"
#include "companion/remote_display.h"
#include "dataproc/down_force/down_force_outputs.h"
#include "packets/data_comm_packets.h"
#include "support/shared_records.h"

namespace {

TEST(DownForceSharingTest, TheEnableValueTravelsAtByteSixteenOfATwentyByteRecordOnlyWhileSharing) {
  // Empties the queue of records left by earlier tests, so the counts below cover this test alone.
  take_shared_records();
  DownForceOutputs& outputs = default_down_force_outputs();
  outputs.share_enabled(1);
  EXPECT_TRUE(take_shared_records().empty()) << "nothing is queued while not sharing";

  remote_display_set_serving(true);
  outputs.share_enabled(1);
  outputs.share_enabled(0);
  // Serving is switched off before the first ASSERT that could leave the test, so it cannot stay
  // on for later tests.
  remote_display_set_serving(false);
  const auto records = take_shared_records();
  ASSERT_EQ(records.size(), 2u);
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(records[i].size(), 20u);
    EXPECT_TRUE(remote_display_record_is_sizable(ThreadComm::DC_PACKET_TYPE_KV_CONTROL, records[i].size()));
    EXPECT_EQ(ThreadComm::dc_body_type(records[i]), ThreadComm::DC_PACKET_TYPE_KV_CONTROL);
    // Preset to -1, which is neither expected value. The copy takes the last four of the 20 bytes
    // and needs no alignment.
    int32_t enabled = -1;
    std::memcpy(&enabled, records[i].data() + 16, sizeof enabled);
    EXPECT_EQ(enabled, i == 0 ? 1 : 0);
  }
}

}  // namespace
