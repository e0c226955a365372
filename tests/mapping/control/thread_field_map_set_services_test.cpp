// What the field map set hands the display-sharing link: a delete of the
// planted map as the viewers read it.
#include "mapping/control/thread_field_map_set_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "companion/display_sharing/stream_types.h"
#include "companion/remote_display.h"
#include "packets/data_comm_packets.h"
#include "support/shared_records.h"

namespace {

TEST(ThreadFieldMapSetServicesTest, TheDeleteReachesTheViewersAsAFullRecordOnlyWhileSharing) {
  // Records are collected for the whole process, so those of earlier tests are dropped first.
  take_shared_records();
  veltrin::mapping::ThreadFieldMapSetServices services;
  const char flag = 1;
  services.send_display_sharing(ThreadComm::DC_PACKET_TYPE_DELETE_PLANTED_MAP, std::string_view(&flag, 1));
  EXPECT_TRUE(take_shared_records().empty()) << "nothing is queued while not sharing";

  // Sharing is on only around the send and off again before the checks, so a failed assertion
  // cannot leave it on for later tests. The record queued meanwhile can still be taken.
  remote_display_set_serving(true);
  services.send_display_sharing(ThreadComm::DC_PACKET_TYPE_DELETE_PLANTED_MAP, std::string_view(&flag, 1));
  remote_display_set_serving(false);
  const auto records = take_shared_records();
  ASSERT_EQ(records.size(), 1u);
  const std::vector<uint8_t>& record = records[0];
  // The 20 bytes are 16 ahead of the argument, the argument byte itself at index 16, and three
  // zero bytes that fill the record up to a multiple of four.
  ASSERT_EQ(record.size(), 20u);
  EXPECT_TRUE(remote_display_record_is_sizable(ThreadComm::DC_PACKET_TYPE_DELETE_PLANTED_MAP, record.size()));
  EXPECT_EQ(ThreadComm::dc_body_type(record), ThreadComm::DC_PACKET_TYPE_DELETE_PLANTED_MAP);
  EXPECT_EQ(record[16], 1) << "the argument byte the viewer reads";
  EXPECT_EQ(std::vector<uint8_t>(record.begin() + 17, record.end()), std::vector<uint8_t>(3, 0));
}

}  // namespace
