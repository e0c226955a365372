// Row-unit data: the auxiliary trace, the code normalisation, the feed
// order, the processed row-unit event and the legacy record's fields.
#include "dataproc/system_status/module_events/row_unit_handler.h"

#include <gtest/gtest.h>

#include <cstring>

#include "FieldMapData.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/module_events/module_event_fixture.h"
#include "options/options.h"
#include "packets/dc_row_unit_packet.h"
#include "support/scoped_option.h"

namespace {

using ThreadComm::DcRowUnitPacket;

// Status 2, together with the services' default of monitoring on, lets a packet pass the ready
// check. The processed event is off and the legacy record null by default, so each test turns on
// just the output it examines.
class RowUnitHandlerTest : public ModuleEventTest {
 protected:
  RowUnitHandlerTest() { system_info().system_status = 2; }

  // The rest of the packet is zero, so a test sets only what it is about. The header time is an
  // odd value that can be recognised later as the time of the processed event.
  static DcRowUnitPacket row_unit_packet() {
    DcRowUnitPacket packet{};
    packet.header.type = ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA;
    packet.header.time = 123'456;
    return packet;
  }
};

// The code is the low six bits of the flags, and only 14 becomes 13; the top two bits survive, so
// 0xCE turns into 0xCD. The case 0x80 | 46 guards the width of the mask: the low four bits of 46
// are also 14, and a four-bit mask would change it by mistake.
TEST_F(RowUnitHandlerTest, CodeNormalisationTable) {
  struct Case {
    uint8_t flags;
    uint8_t flags_after;
  };
  const Case aux_cases[] = {{14, 13}, {14 | 0xC0, 13 | 0xC0}, {14 | 0x40, 13 | 0x40}, {12, 12}, {15, 15}, {13, 13},
                            {0, 0},   {0x80 | 46, 0x80 | 46}};
  for (const Case& c : aux_cases) {
    DcRowUnitPacket packet = row_unit_packet();
    packet.entries[7].flags = c.flags;
    normalise_row_unit_codes(packet);
    EXPECT_EQ(packet.entries[7].flags, c.flags_after) << int{c.flags};
  }

  DcRowUnitPacket packet = row_unit_packet();
  packet.details[3].sensor_type[0] = 14;
  packet.details[3].sensor_type[1] = 12;
  packet.details[3].sensor_type[2] = 14;
  packet.details[3].sensor_average[0] = 900;
  // An average that happens to equal the code 14, placed here so that a normalisation reaching
  // into the averages would be noticed.
  packet.details[3].sensor_average[1] = 14;
  packet.details[3].sensor_average[2] = 901;
  normalise_row_unit_codes(packet);
  EXPECT_EQ((std::array<uint16_t, 3>{packet.details[3].sensor_type[0], packet.details[3].sensor_type[1],
                                     packet.details[3].sensor_type[2]}),
            (std::array<uint16_t, 3>{13, 12, 13}));
  // The averaged readings are the sensors' own and stay.
  EXPECT_EQ((std::array<uint16_t, 3>{packet.details[3].sensor_average[0], packet.details[3].sensor_average[1],
                                     packet.details[3].sensor_average[2]}),
            (std::array<uint16_t, 3>{900, 14, 901}));
}

// The first call has the option off and must log nothing. In the second, entry 2 with 0xC0 | 5 is
// logged as type 5, without its top bits, and the exact comparison shows that entry 9 gave no
// line.
TEST_F(RowUnitHandlerTest, AuxiliaryTraceSkipsRowsWithoutACode) {
  DcRowUnitPacket packet = row_unit_packet();
  packet.entries[2].flags = 0xC0 | 5;
  packet.entries[2].sensor_value = 200;
  packet.entries[9].flags = 0xC0;  // flags only: code 0
  packet.entries[9].sensor_value = 7;
  handle_row_unit_data(context(), packet, 0);
  EXPECT_TRUE(take_log_lines().empty());
  // The first call ran in the ready state and fed the services; its lines must go, or the final
  // check for an empty list would fail.
  services_.calls.clear();

  ScopedOption aux{opt::d_aux_values, 1};
  system_info().system_status = 1;  // the trace comes before the ready check
  handle_row_unit_data(context(), packet, 0);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"d_aux_values data_proc::run in "
                                                            "DC_PACKET_TYPE_ROW_UNIT_DATA row_index=2 type=5 "
                                                            "value=200"});
  EXPECT_TRUE(services_.calls.empty());
}

// Each of the two cases breaks one condition. The code 14 and the force 77 are bait: the handler
// changes the packet in place, so an unchanged 14 shows that even normalisation was skipped, and
// the zero in the record shows that nothing was copied.
TEST_F(RowUnitHandlerTest, NothingButTheTraceWhenNotReadyOrNotMonitoring) {
  members_.legacy_record = std::make_shared<veltrin::event::FieldMapLegacyDataEvent>();
  DcRowUnitPacket packet = row_unit_packet();
  packet.entries[0].flags = 14;
  packet.details[0].group_net_force_lbs[0] = 77;
  for (const auto& [status, monitoring] : std::vector<std::pair<int32_t, bool>>{{1, true}, {2, false}}) {
    system_info().system_status = status;
    services_.monitoring = monitoring;
    handle_row_unit_data(context(), packet, 0);
  }
  EXPECT_TRUE(services_.calls.empty());
  EXPECT_EQ(packet.entries[0].flags, 14);
  EXPECT_EQ(members_.legacy_record->record().quarnel_rows[0][0], 0);
}

// The type is sent as 14 and reaches the first service as 13, so normalisation must come before
// the feeds. With the processed event off and no legacy record, these seven calls are the complete
// list.
TEST_F(RowUnitHandlerTest, ReadyReportFeedsInOrder) {
  DcRowUnitPacket packet = row_unit_packet();
  packet.details[0].sensor_type[0] = 14;
  system_info().planting = 1;
  handle_row_unit_data(context(), packet, 5'000'000);
  EXPECT_EQ(services_.calls,
            (std::vector<std::string>{"row data 13 at 5000000", "ride quality", "vacuum", "row unit readings",
                                      "liquid row unit 0", "liquid row unit 1", "down force seeding 1"}));
}

// Only planting equal to 1 counts, so 2 gives no seeding. Of the status byte only bit 0x02
// matters: set alone it blocks seeding, while 0xFD, with all the other bits set, does not.
TEST_F(RowUnitHandlerTest, SeedingNeedsPlantingAndTheVariableRateBitClear) {
  struct Case {
    int16_t planting;
    uint8_t vr_status;
    bool seeding;
  };
  for (const Case& c :
       {Case{1, 0x00, true}, Case{1, 0x02, false}, Case{1, 0xFD, true}, Case{0, 0x00, false}, Case{2, 0x00, false}}) {
    services_.calls.clear();
    system_info().planting = c.planting;
    services_.vr_status = c.vr_status;
    DcRowUnitPacket packet = row_unit_packet();
    handle_row_unit_data(context(), packet, 0);
    // The down force call is the last one recorded while the processed event is off, so back()
    // finds it.
    EXPECT_EQ(services_.calls.back(), "down force seeding " + std::to_string(c.seeding))
        << c.planting << " " << int{c.vr_status};
  }
}

// Halves move away from zero: 2.5 gives 3 and -0.5 gives -1, where rounding to even would give 2
// and 0. Whether the field is sent depends on the value before rounding, so 0.4 is sent as 0 while
// 0.0 is left out; has_down_force_margin tells the two apart.
TEST_F(RowUnitHandlerTest, ProcessedEventRoundsTheMarginsHalfAwayFromZero) {
  DcRowUnitPacket packet = row_unit_packet();
  handle_row_unit_data(context(), packet, 0);
  EXPECT_TRUE(services_.row_unit_events.empty());

  services_.processed_wanted = true;
  struct Case {
    double value;
    bool sent;
    int32_t rounded;
  };
  const Case cases[] = {{-2.5, true, -3}, {2.5, true, 3}, {0.4, true, 0}, {0.0, false, 0}, {-0.5, true, -1}};
  for (const Case& c : cases) {
    services_.row_unit_events.clear();
    services_.row_unit_input.down_force_margin = c.value;
    handle_row_unit_data(context(), packet, 0);
    ASSERT_EQ(services_.row_unit_events.size(), 1u);
    const auto& event = *services_.row_unit_events[0];
    // The handler was given 0 as the current time, so 123'456 can only come from the packet
    // header.
    EXPECT_EQ(event.timeUs(), 123'456);
    EXPECT_EQ(event.message().monotonic_time_usec(), 123'456u);
    EXPECT_EQ(event.message().has_down_force_margin(), c.sent) << c.value;
    if (c.sent) {
      EXPECT_EQ(event.message().down_force_margin(), c.rounded) << c.value;
    }
  }
}

// The entries are copied as one block whatever the row count, while the group forces are copied
// only for the planter's 12 rows. Row 11 therefore starts with 111 and row 12 stays at 0.
TEST_F(RowUnitHandlerTest, LegacyRecordTakesTheBlockWholeAndTheGroupsOfPlanterRows) {
  members_.legacy_record = std::make_shared<veltrin::event::FieldMapLegacyDataEvent>();
  services_.num_rows = 12;
  DcRowUnitPacket packet = row_unit_packet();
  auto* entries = reinterpret_cast<uint8_t*>(packet.entries);
  // The pattern restarts every 251 bytes, a prime, so a copy that is shifted by a power of two
  // does not match by accident.
  for (std::size_t i = 0; i < sizeof packet.entries; ++i) entries[i] = static_cast<uint8_t>(i % 251);
  for (int row = 0; row < ThreadComm::kRowUnitRows; ++row) {
    // Each word gets its own value, such as 35 for row 3, word 4, so mixed-up rows or words show
    // in the comparison.
    for (int word = 0; word < ThreadComm::kRowUnitGroups; ++word)
      packet.details[row].group_net_force_lbs[word] = static_cast<int16_t>(row * 10 + word + 1);
    // A non-zero value outside the forces, so that a copy taking more than the five words can
    // leave a mark at byte 10.
    packet.details[row].sensor_type[0] = 0x1111;
  }
  handle_row_unit_data(context(), packet, 0);
  const planting_log_data_t& record = members_.legacy_record->record();
  EXPECT_EQ(std::memcmp(record.rum, packet.entries, sizeof record.rum), 0);
  for (int row = 0; row < kLegacyRows; ++row) {
    // The record holds the row as bytes; copying them into int16_t words avoids reading them
    // through a pointer of another type.
    int16_t words[ThreadComm::kRowUnitGroups] = {};
    std::memcpy(words, record.quarnel_rows[row], sizeof words);
    EXPECT_EQ(words[0], row < 12 ? row * 10 + 1 : 0) << "row " << row;
    EXPECT_EQ(words[4], row < 12 ? row * 10 + 5 : 0) << "row " << row;
    EXPECT_EQ(record.quarnel_rows[row][10], 0) << "only the five words are copied";
  }
}

// A count of -1 must be tolerated, and 60 must be held to the rows that exist. The record is
// checked after both calls: row 53, the last one, still has to receive its force of 9.
TEST_F(RowUnitHandlerTest, LegacyRowCountIsBounded) {
  members_.legacy_record = std::make_shared<veltrin::event::FieldMapLegacyDataEvent>();
  DcRowUnitPacket packet = row_unit_packet();
  packet.details[53].group_net_force_lbs[0] = 9;
  for (const int32_t rows : {-1, 60}) {
    services_.num_rows = rows;
    handle_row_unit_data(context(), packet, 0);
  }
  EXPECT_EQ(members_.legacy_record->record().quarnel_rows[53][0], 9);
}

}  // namespace
