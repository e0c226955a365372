// The GPS unit end to end: bytes from a scripted port through framing,
// dispatch, parsers and multiplexer to the posted fixes, heartbeats and
// new-field requests.
#include "comm/gps/gps_unit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "comm/gps/gps_unit_fakes.h"
#include "comm/gps/nmea_sentences.h"
#include "comm/gps/receiver_commands.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/planter_control_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using namespace Comm;

// Feeds whole receiver lines to a Gps unit through a scripted port and checks what comes out:
// posted fixes, field requests, commands written back and the share of good lines. Each test
// builds its unit with make_unit, queues text on port and calls process, moving the manual clock
// itself. Since time moves only when a test advances it, heartbeat counts and time stamps can be
// compared exactly. One test replaces the recording output with the real inboxes.
constexpr char kGgaLine[] = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

// The data processing and planter control inboxes (the DC inbox only
// waits; the one test that posts to it takes its packets).
void drain_inboxes() {
  while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_packet(packet);
}

class GpsUnitTest : public ::testing::Test {
 protected:
  // The log and the inboxes outlive a single test, so they are emptied before and after each one.
  void SetUp() override {
    take_log_lines();
    drain_inboxes();
  }
  void TearDown() override {
    take_log_lines();
    drain_inboxes();
  }

  Gps& make_unit(int unit = 0, int bits_per_second = 0) {
    auto source = std::make_unique<ScriptedGpsPort>(bits_per_second);
    // The unit owns the source. This plain pointer is taken before the move and is valid only
    // until the next make_unit replaces the unit.
    port = source.get();
    gps = std::make_unique<Gps>(std::move(source), unit, output, clock);
    return *gps;
  }
  // Runs cycles 10 ms apart until the port is drained.
  void run_cycles(int cycles) {
    // The unit runs before the clock moves, so the first cycle sees the current time and n cycles
    // end n × 10 ms later.
    for (int i = 0; i < cycles; ++i) {
      gps->process();
      clock.advance_us(10'000);
    }
  }

  ScopedOption sim_gps{opt::sim_gps, 0};
  ScopedOption sim_satellites{opt::sim_gps_satellites, 0};
  ScopedOption d_gps{opt::d_gps, 0};
  // Starts at 100 s rather than 0, so times taken from the clock differ from times the unit counts
  // from its own start.
  ManualClock clock{100'000'000};
  RecordingGpsOutput output;
  ScriptedGpsPort* port = nullptr;
  // Declared last so that the unit is destroyed before the clock and output it was given.
  std::unique_ptr<Gps> gps;
};

TEST_F(GpsUnitTest, GgaBecomesAPostedFix) {
  make_unit(0, 4800);
  port->add(kGgaLine);
  EXPECT_EQ(gps->process(), 0);  // one GGA gives no rate yet: no position

  std::string sentence;
  // GGA once a second: the rate shows after the sixth, and each later one is a position.
  for (int second = 20; second < 27; ++second) {
    clock.advance_us(1'000'000);
    // The carriage return is kept in sentence because it counts for the arrival time. With it the
    // sentence has 66 characters, so at 4800 bps it began 66 × 10 / 4800 s = 137,500 µs before the
    // read. The line feed is not counted.
    sentence = nmea("GPGGA,1235" + std::to_string(second) + ",4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") + "\r";
    port->add(sentence + "\n");
    gps->process();
  }
  ASSERT_FALSE(output.posts.empty());
  const RecordingGpsOutput::Post& post = output.posts.back();
  EXPECT_EQ(post.unit, 0);
  EXPECT_EQ(post.now, clock.monotonic_us());
  const GpsFix& fix = post.fix;
  // 4807.038 is degrees and minutes: 48 + 7.038 / 60 = 48.1173. The longitude is likewise 11 + 31
  // / 60.
  EXPECT_NEAR(fix.latitude, 48.1173, 1e-9);
  EXPECT_NEAR(fix.longitude, 11.516667, 1e-6);
  EXPECT_EQ(fix.fix_quality, 1);
  EXPECT_EQ(fix.satellites, 8);
  EXPECT_FLOAT_EQ(fix.hdop, 0.9f);
  EXPECT_FLOAT_EQ(fix.altitude, 545.4f);
  EXPECT_EQ(fix.position_rate, 1);
  EXPECT_EQ(fix.baud_rate_index, 3);  // 4800
  EXPECT_EQ(fix.good_percent, 100);
  EXPECT_EQ(fix.quality_score, 12);
  // The mask limits the comparison to these four bits, so other events may be set too. No RMC was
  // ever sent, hence kGpsEventNoRmc.
  EXPECT_EQ(fix.events & (kGpsEventNewPosition | kGpsEventValidPosition | kGpsEventNoRmc | kGpsEventNewSecond),
            kGpsEventNewPosition | kGpsEventValidPosition | kGpsEventNoRmc | kGpsEventNewSecond);
  EXPECT_NE(fix.status & kGpsStatusRecentPosition, 0);
  // Sent at 4800 bps: the sentence began arriving 10 bits per character earlier.
  EXPECT_EQ(fix.position_time, clock.monotonic_us() - static_cast<int64_t>(sentence.size()) * 10'000'000 / 4800);
  EXPECT_EQ(gps->get_fix(), std::make_pair(fix.latitude, fix.longitude));
}

TEST_F(GpsUnitTest, WithoutDataUnitZeroPostsAHeartbeatEachSecondAndOthersNothing) {
  make_unit(0);
  // Unit 2 shares the output and clock, so a post from it would show up in the same list and break
  // the count below.
  Gps other(std::make_unique<ScriptedGpsPort>(), 2, output, clock);
  std::vector<int64_t> gps_times;
  for (int i = 0; i < 350; ++i) {
    EXPECT_EQ(gps->process(), 0);
    EXPECT_EQ(other.process(), 0);
    clock.advance_us(10'000);
  }
  // 350 cycles of 10 ms cover 3.5 s, and the first heartbeat comes at once.
  ASSERT_EQ(output.posts.size(), 4u);  // at 0, 1, 2 and 3 s
  for (std::size_t i = 0; i < output.posts.size(); ++i) {
    const GpsFix& fix = output.posts[i].fix;
    EXPECT_EQ(output.posts[i].unit, 0);
    EXPECT_EQ(fix.events & kGpsEventHeartbeat, kGpsEventHeartbeat);
    EXPECT_EQ(fix.latitude, 0.0);
    EXPECT_EQ(fix.quality_score, 0);
    // Without receiver data gps_time is counted in heartbeats, 1 s for the first, while now
    // follows the clock from 100 s.
    EXPECT_EQ(fix.gps_time, static_cast<int64_t>(i + 1) * 1'000'000);
    EXPECT_EQ(output.posts[i].now, 100'000'000 + static_cast<int64_t>(i) * 1'000'000);
  }
}

TEST_F(GpsUnitTest, SentencesCountedGoodOrBad) {
  ScopedOption log(opt::d_gps, 1);
  // One unit serves all cases, since the good share is a running figure over all the lines so far.
  make_unit(0);
  struct Case {
    std::string line;
    bool good;
    const char* log;  // the line's error, or null
  };
  const Case cases[] = {
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", true, nullptr},
      {"junk " + nmea("GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), true, nullptr},
      {"$gpgga,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", false, "Unrecognized GPS data:  "},
      {"$GPGGA,123521,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*00", false, "Invalid GPS data checksum:  "},
      {"$GPGGA,123521,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*4E1", false, "Unrecognized GPS data:  "},
      {nmea("GPGGA,1235"), false, "GGA Parsing Error"},
      {nmea("GPGSV,3,1,11"), true, nullptr},
      {nmea("GNGSA,A,3"), true, nullptr},
      {nmea("GNGSV,3,1,11"), true, nullptr},
      {nmea("GNGLL,4916.45,N"), true, nullptr},
      {nmea("PASHR,POS,0"), true, nullptr},
      {"$PMTK010,001*2E", true, nullptr},
      {nmea("POLYN,1,2,3"), true, nullptr},
      {"noise " + nmea("PGRMZ,246,f,3"), true, nullptr},
      {"$PMTK010,001*2F", false, "Invalid GPS data checksum:  "},
      {nmea("JSHOW,BAUD,19200"), true, nullptr},
      {nmea("GPXYZ,1"), false, "Unrecognized GPS data:  "},
      {nmea("GPVTG,1,T"), false, "VTG Parsing Error"},
      {nmea("GPZDA,1,2"), false, "ZDA Parsing Error"},
      {nmea("GPRMC,1,2"), false, "RMC Parsing Error"},
  };
  int good = 0;
  int total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    take_log_lines();
    port->add(c.line + "\r\n");
    // The clock never moves in this test, so no line drops out of the 100 s window that
    // good_percent covers.
    gps->process();
    good += c.good;
    ++total;
    // Rounded to the nearest whole percent: after the third case 2 of 3 lines are good, 66.67 +
    // 0.5 is cut to 67.
    EXPECT_EQ(gps->fix().good_percent, static_cast<int>(good * 100.0 / total + 0.5));
    bool logged = false;
    for (const std::string& line : take_log_lines()) {
      if (c.log != nullptr && line.starts_with(c.log)) logged = true;
      // Good lines may log other things at this debug level. Only the two rejection messages are
      // ruled out for them.
      EXPECT_FALSE(c.log == nullptr && (line.starts_with("Unrecognized") || line.starts_with("Invalid GPS"))) << line;
    }
    EXPECT_EQ(logged, c.log != nullptr);
  }
}

TEST_F(GpsUnitTest, GarbageWithoutLineFeedIsDroppedAsOneBadLine) {
  make_unit(0);
  port->add(std::string(300, 'x'));
  run_cycles(3);
  port->add(kGgaLine);
  run_cycles(1);
  // The 300 characters pass the framer's limit of 256 and count as one bad line, so with the good
  // GGA the share is 1 of 2.
  EXPECT_EQ(gps->fix().good_percent, 50);
  // The share covers the last 100 s only.
  clock.advance_us(101'000'000);
  port->add(nmea("GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") + "\r\n");
  run_cycles(1);
  // Both earlier lines are now older than 100 s, which leaves 1 good line of 1.
  EXPECT_EQ(gps->fix().good_percent, 100);
}

// Through the inboxes: the request as command 52, the heartbeat fix as
// planter control packet 8 and, from unit 0, as DC packet 28.
TEST_F(GpsUnitTest, InboxOutputPostsCommand52AndTheFixPackets) {
  InboxGpsOutput inboxes;
  auto source = std::make_unique<ScriptedGpsPort>();
  // The source is filled before it is moved into the unit, as no pointer to it is kept. The space
  // before the checksum is trimmed from the field name checked below.
  source->add("$VTCTL,newfield,North 40 *0C\r\n");
  Gps unit(std::move(source), 0, inboxes, clock);
  unit.process();

  void* packet = ThreadComm::data_proc_in_pop();
  ASSERT_NE(packet, nullptr);
  const auto* command = static_cast<const DataProcNewFieldPacket*>(packet);
  EXPECT_EQ(command->type, PROC_CMD_CREATE_FIELD);
  EXPECT_EQ(command->field_name, "North 40");
  EXPECT_EQ(command->keep_current_client, 1);
  EXPECT_EQ(command->keep_current_farm, 1);
  release_data_proc_packet(packet);
  // One line makes one request, and nothing else was queued for data processing.
  EXPECT_EQ(ThreadComm::data_proc_in_pop(), nullptr);

  packet = ThreadComm::planter_control_in_try_pop();
  ASSERT_NE(packet, nullptr);
  const auto* control = static_cast<const PlanterControlGpsPacket*>(packet);
  EXPECT_EQ(control->type, PLANTER_CONTROL_IN_GPS_DATA);
  // The clock's 100,000,000 µs are split into 100 whole seconds and 0 µs.
  EXPECT_EQ(control->seconds, 100);
  EXPECT_EQ(control->microseconds, 0);
  EXPECT_EQ(control->fix.events & kGpsEventHeartbeat, kGpsEventHeartbeat);
  release_packet(packet);

  // This call waits for a packet, so if none were posted the test would hang here instead of
  // failing.
  packet = ThreadComm::wait_data_comm_packet();
  ASSERT_NE(packet, nullptr);
  const auto* body = static_cast<const uint8_t*>(packet);
  ThreadComm::DcBodyHeader header;
  // Copied out rather than cast, because a body is plain bytes with the fix placed straight after
  // the header.
  std::memcpy(&header, body, sizeof header);
  EXPECT_EQ(header.type, ThreadComm::DC_PACKET_TYPE_GPS_DATA);
  EXPECT_EQ(header.time, 100'000'000);
  GpsFix fix;
  std::memcpy(&fix, body + sizeof(ThreadComm::DcBodyHeader), sizeof fix);
  EXPECT_EQ(fix.gps_time, control->fix.gps_time);
  release_packet(packet);

  // Unit 0's statistics report follows in the DC inbox.
  packet = ThreadComm::wait_data_comm_packet();
  ASSERT_NE(packet, nullptr);
  std::memcpy(&header, packet, sizeof header);
  EXPECT_EQ(header.type, ThreadComm::DC_PACKET_TYPE_GPS_COMM_STATS);
  // This second DC packet must be taken as well, since drain_inboxes does not empty the DC inbox.
  release_packet(packet);
}

TEST_F(GpsUnitTest, UnsafeFieldNamesAreRefusedAndLogged) {
  make_unit(0);
  // Path separators, "..", a control character and 65 characters are refused with a log line. The
  // last two names are blank and are dropped without one.
  const std::string cases[] = {"../x", "a/b", "a\\b", "..", "tab\there", std::string(65, 'n'), "  ", ""};
  for (const std::string& name : cases) {
    SCOPED_TRACE(name);
    take_log_lines();
    port->add(nmea("VTCTL,newfield," + name) + "\r\n");
    gps->process();
    // The output is shared by all cases, so one accepted name would fail every later case as well.
    EXPECT_TRUE(output.new_fields.empty());
    const std::vector<std::string> lines = take_log_lines();
    // For an empty name and for one of spaces alone the search finds nothing, so both count as
    // blank.
    const bool blank = name.find_first_not_of(' ') == std::string::npos;
    const bool refusal_logged = !lines.empty() && lines.back().starts_with("Refused VTCTL new field name");
    EXPECT_EQ(refusal_logged, !blank);
  }
  // Refused and blank names all count as bad lines, eight of eight.
  EXPECT_EQ(gps->fix().good_percent, 0);
  // Spaces around the name are trimmed and the one inside it stays.
  port->add(nmea("VTCTL,newfield,  Back 80  ") + "\r\n");
  gps->process();
  EXPECT_EQ(output.new_fields, std::vector<std::string>{"Back 80"});
}

TEST_F(GpsUnitTest, ReceiverCommandsAreWrittenToThePort) {
  make_unit(0);
  EXPECT_TRUE(gps->configure_receiver(GPS_RECEIVER_HEMISPHERE));
  EXPECT_EQ(port->written, "$JASC,GPGGA,5\r\n$JASC,GPRMC,5\r\n$JASC,GPVTG,5\r\n$JSAVE\r\n");
  port->written.clear();
  EXPECT_TRUE(gps->configure_receiver(GPS_RECEIVER_TRIMBLE));
  // The length is given because the commands contain zero bytes, at which a plain C string would
  // end: 11 bytes for the first command and 7 for the second.
  EXPECT_EQ(port->written, std::string("\x03\x10\x7A\x00\x01\x00\x00\x00\x85\x10\x03"
                                       "\x03\x10\x7C\x00\x05\x10\x03",
                                       18));
  port->written.clear();
  // A receiver type without a command set gives false and leaves the port untouched.
  EXPECT_FALSE(gps->configure_receiver(3));
  EXPECT_TRUE(port->written.empty());
  // The port takes 4 bytes of the first command, and such a short write makes the whole
  // configuration fail.
  port->accept_at_most(4);
  EXPECT_FALSE(gps->configure_receiver(GPS_RECEIVER_HEMISPHERE));
}

TEST_F(GpsUnitTest, BaudReplyActsOnlyOnAPendingQuery) {
  const std::string configuration = "$JASC,GPGGA,5\r\n$JASC,GPRMC,5\r\n$JASC,GPVTG,5\r\n$JSAVE\r\n";
  struct Case {
    bool query;
    const char* rate;
    std::string written;  // after the reply
    bool reopened;
  };
  // A reply to a pending query writes the configuration. Only a rate below 19200 also raises the
  // receiver to 19200, after which the port is closed and opened again.
  const Case cases[] = {
      {false, "9600", "", false},
      {true, "9600", configuration + "$JBAUD,19200\r\n$JSAVE\r\n", true},
      {true, "19200", configuration, false},
      {true, "115200", configuration, false},
      {true, "", configuration, false},  // no rate: left as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.query << " " << c.rate);
    // A new unit and port for each case start with no pending query and with the open and close
    // counts at zero.
    make_unit(0, 4800);
    port->add(kGgaLine);
    gps->process();
    ASSERT_EQ(gps->fix().baud_rate_index, 3);
    if (c.query) {
      EXPECT_TRUE(gps->query_receiver_baud(GPS_RECEIVER_HEMISPHERE));
      EXPECT_EQ(port->written, "$JSHOW,BAUD\r\n");
    }
    // Removes the query itself, so what follows is only what the reply caused.
    port->written.clear();
    port->add(nmea(std::string("JSHOW,BAUD,") + c.rate) + "\r\n");
    gps->process();
    EXPECT_EQ(port->written, c.written);
    EXPECT_EQ(port->closes, c.reopened ? 1 : 0);
    EXPECT_EQ(port->opens, c.reopened ? 1 : 0);
    // A reopened port starts the live start-up again: no line rate until its first bytes.
    gps->process();
    EXPECT_EQ(gps->fix().baud_rate_index, c.reopened ? 0 : 3);
    // The query is answered once.
    port->written.clear();
    // 4800 is below 19200 and would bring out commands if a query were still pending, so silence
    // shows that the first reply used it up.
    port->add(nmea("JSHOW,BAUD,4800") + "\r\n");
    gps->process();
    EXPECT_TRUE(port->written.empty());
  }
}

TEST_F(GpsUnitTest, FailedReadReportsMinusOne) {
  make_unit(1);
  port->fail_next_read();
  EXPECT_EQ(gps->process(), -1);
  // The failure is reported by one cycle only. The unit keeps running and the next read simply
  // finds nothing.
  EXPECT_EQ(gps->process(), 0);
}

TEST_F(GpsUnitTest, FabricatedSpeedTicksOnceASecond) {
  make_unit(1);
  gps->set_simulation_mode(1);
  gps->set_mode(GPS_MODE_FABRICATED_SPEED, 150.0f);
  int ticks = 0;
  for (int i = 0; i < 250; ++i) {
    ticks += gps->process() == 1;
    clock.advance_us(10'000);
  }
  // 250 cycles cover 2.5 s, so ticks fall at 0, 1 and 2 s.
  EXPECT_EQ(ticks, 3);
  ASSERT_EQ(output.posts.size(), 3u);
  const GpsFix& fix = output.posts.back().fix;
  EXPECT_EQ(fix.unit, 1);
  EXPECT_EQ(fix.speed_override, 100.0f);  // clamped
  // A tick does not count as a heartbeat: of the masked bits only the tick's is set.
  EXPECT_EQ(fix.events & (kGpsEventFabricatedTick | kGpsEventHeartbeat), kGpsEventFabricatedTick);
  // The speed is simulated but does not come from a replayed file, so the second bit stays clear.
  EXPECT_EQ(fix.status & (kGpsStatusSimulated | kGpsStatusFromFile), kGpsStatusSimulated);
}

TEST_F(GpsUnitTest, RestartMarkerGoesOutOnceInTheNextPost) {
  make_unit(0);
  gps->mark_restart();
  run_cycles(150);
  // 150 cycles cover 1.5 s, so unit 0 posts heartbeats at 0 and 1 s, and only the first carries
  // the marker.
  ASSERT_EQ(output.posts.size(), 2u);
  EXPECT_NE(output.posts[0].fix.events & kGpsEventRestart, 0);
  EXPECT_EQ(output.posts[1].fix.events & kGpsEventRestart, 0);
}

}  // namespace
