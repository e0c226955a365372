// The rate records written into either command.
#include "dataproc/rate_control/rate_command_writer.h"

#include <gtest/gtest.h>

#include "dataproc/control_ports/control_ports.h"
#include "dataproc/control_ports/rate_records.h"
#include "packets/comm_in_sv_packets.h"

namespace {

// Every value carries its index, so a record copied into the wrong slot or cut short by a loop
// shows up. The tank initializer runs rate, next rate, command, next command: record 53 gets 1053,
// 2053, 153 and 253, with a distance of 1230 + 53 = 1283.
RateRecords writer_test_records(bool electric) {
  RateRecords records;
  records.record_count = electric ? kRateRecords : ThreadComm::kSvDrives;
  records.serial_count = electric ? 0 : kRateSerialDrives;
  records.has_kdose = electric;
  for (int r = 0; r < records.record_count; ++r) {
    records.drives[r].tanks[0] = {1000.0 + r, 2000.0 + r, static_cast<uint16_t>(100 + r),
                                  static_cast<uint16_t>(200 + r)};
    records.drives[r].distance_ft_x100 = 1230u + static_cast<uint32_t>(r);
  }
  for (int s = 0; s < records.serial_count; ++s) {
    records.serials[s].step = static_cast<uint16_t>(10 + s);
    // Bit 7 is set in the next step but not in the current one, so the test notices a writer that
    // masks the byte or swaps the two steps.
    records.serials[s].next_step = static_cast<uint16_t>(0x80 | s);
    records.serials[s].distance_ft_x100 = 500u + static_cast<uint32_t>(s);
  }
  records.kdose[1].sections[53].rate = 7.5f;
  return records;
}

TEST(RateCommandWriterTest, SvCommandTakesTank0CommandsAndTheSerialSteps) {
  ThreadComm::comm_in_sv_events sv;
  // The command holds one pointer per kind, and the kind that is not wanted stays null.
  write_rate_command(writer_test_records(false), RateCommand{nullptr, &sv});
  for (int d = 0; d < ThreadComm::kSvDrives; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(sv.drives[d].current_motor_distance, 100 + d);
    EXPECT_EQ(sv.drives[d].event_motor_distance, 200 + d);
    EXPECT_EQ(sv.drives[d].distance_to_event, 1230u + d);
    EXPECT_EQ(sv.drives[d].population, 1000.0 + d);
  }
  for (int s = 0; s < ThreadComm::kSvSerialDrives; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(sv.serials[s].current_rate, 10 + s);
    EXPECT_EQ(sv.serials[s].event_rate, 0x80 | s);
    EXPECT_EQ(sv.serials[s].distance_to_event, 500u + s);
  }
}

TEST(RateCommandWriterTest, MotorControlTakesEveryRecordAndTheKdoseSections) {
  ThreadComm::comm_in_srm_motor_control srm;
  write_rate_command(writer_test_records(true), RateCommand{&srm, nullptr});
  // Index 53 lies far beyond the SV drives, so a loop bounded by the SV count would leave zeros
  // here.
  EXPECT_EQ(srm.drives[53].tanks[0].next_command, 253);
  EXPECT_EQ(srm.drives[53].distance_ft_x100, 1283u);
  EXPECT_EQ(srm.kdose[1].sections[53].rate, 7.5f);
}

}  // namespace
