// The GPS units on their ports: which port unit 0 reads, the units of raw
// logging, the GPS commands, and fixes arriving through the real thread
// from a pseudo-terminal and from a loopback GPS server.
#include "comm/link/gps_port_set.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comm/gps/gps_unit_fakes.h"
#include "comm/gps/nmea_sentences.h"
#include "comm/gps/receiver_commands.h"
#include "comm/link/data_comm_thread.h"
#include "comm/sources/baud_detect_data_source.h"
#include "comm/sources/network_data_source.h"
#include "comm/sources/pty_pair.h"
#include "datalog/data_log_packet.h"
#include "link_test_support.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using namespace Comm;
using namespace ThreadComm;

// Both fixtures start their clocks here, 100 s in, so the times in the tests are offsets from a
// start that is not zero.
constexpr int64_t kPortsStartUs = 100'000'000;

// GGA at 48.1173 N, 11.516667 E for the given second of 12:35.
std::string gga_line(int second) {
  // The second must have two digits, because to_string does not pad; the callers pass 20 to 27.
  // Latitude 4807.038 is 48 degrees and 7.038 minutes, 48 + 7.038 / 60 = 48.1173, and longitude
  // 01131.000 is 11 + 31 / 60 = 11.516667.
  return nmea("GPGGA,1235" + std::to_string(second) + ",4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") + "\r\n";
}

// Heartbeats are posted too, so a post counts as a position only when its event bit says so.
bool is_position(const RecordingGpsOutput::Post& post) { return (post.fix.events & kGpsEventNewPosition) != 0; }

// What reached the data logging inbox, one "<type> <name> <text>" each.
std::vector<std::string> take_data_log_requests() {
  std::vector<std::string> requests;
  // Popping until null empties the inbox, which is why SetUp and TearDown also use this call just
  // to discard what is left.
  while (void* packet = ThreadComm::logging_in_pop()) {
    const auto* request = static_cast<const DataLogPacket*>(packet);
    // Name and text are copied into the string before the packet is released below; a view into it
    // would not outlive the release.
    requests.push_back(std::to_string(request->type) + " " + std::string(request->name()) + " " +
                       std::string(request->text()));
    release_packet(packet);
  }
  return requests;
}

TEST(GpsPortChoice, UnitZeroReadsThePortTheOptionsName) {
  struct Case {
    const char* port_gps;
    const char* connect;
    GpsPort expected;
  };
  // A named serial port wins over a named server, a server wins over the default port, and an
  // empty name counts the same as null.
  const Case cases[] = {
      {nullptr, nullptr, {GpsPort::Kind::kSerial, "/dev/ttyS1"}},
      {"", "", {GpsPort::Kind::kSerial, "/dev/ttyS1"}},
      {nullptr, "gps-host", {GpsPort::Kind::kNetwork, "gps-host"}},
      {"", "gps-host", {GpsPort::Kind::kNetwork, "gps-host"}},
      {"/dev/ttyACM3", "gps-host", {GpsPort::Kind::kSerial, "/dev/ttyACM3"}},
      {"/dev/ttyACM3", nullptr, {GpsPort::Kind::kSerial, "/dev/ttyACM3"}},
  };
  for (const Case& c : cases) {
    ScopedTextOption port_gps(opt::comm_port_gps, c.port_gps);
    ScopedTextOption connect(opt::comm_connect, c.connect);
    EXPECT_EQ(main_gps_port(), c.expected)
        << (c.port_gps ? c.port_gps : "null") << " / " << (c.connect ? c.connect : "null");
  }
  for (int unit = 1; unit <= 4; ++unit) {
    // Logging units count from 1 and the USB ports from 0, so unit 1 reads /dev/ttyUSB0 and unit 4
    // reads /dev/ttyUSB3.
    EXPECT_EQ(logging_gps_port(unit), (GpsPort{GpsPort::Kind::kSerial, "/dev/ttyUSB" + std::to_string(unit - 1)}));
  }
}

TEST(GpsPortChoice, TheOpenedSourceFollowsTheKind) {
  ManualClock clock;
  const auto network = open_gps_port({GpsPort::Kind::kNetwork, "gps-host"}, clock);
  const auto* server = dynamic_cast<NetworkDataSource*>(network.get());
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->host(), "gps-host");
  // A host without a port gets 59004; with "gps-host:40123" below, the text after the colon
  // replaces it.
  EXPECT_EQ(server->port(), "59004");
  const auto on_port = open_gps_port({GpsPort::Kind::kNetwork, "gps-host:40123"}, clock);
  const auto* server_on_port = dynamic_cast<NetworkDataSource*>(on_port.get());
  ASSERT_NE(server_on_port, nullptr);
  EXPECT_EQ(server_on_port->host(), "gps-host");
  EXPECT_EQ(server_on_port->port(), "40123");
  const auto serial = open_gps_port({GpsPort::Kind::kSerial, "/dev/null-gps"}, clock);
  // Only the kind of source is checked here, so the device needs no receiver behind it.
  EXPECT_NE(dynamic_cast<BaudDetectDataSource*>(serial.get()), nullptr);
}

// A port set over scripted ports that records every port it opened, in a
// working folder of its own with a field data folder.
class GpsPortSetTest : public testing::Test {
 protected:
  void SetUp() override {
    // in_work_ has already made work_ the working folder, so this is the "./data" the tests log
    // under.
    std::filesystem::create_directories(work_.file("data"));
    take_log_lines();
    take_data_log_requests();
  }
  void TearDown() override {
    // The set goes before the inboxes are emptied, so whatever its end logs or requests is
    // discarded with the rest.
    ports_.reset();
    take_log_lines();
    take_data_log_requests();
  }

  // The set is built on first use, so a test can change options and modes_ beforehand. After
  // ports_.reset() the next call gives a fresh set with no units, which the table tests use to
  // start each case anew.
  GpsPortSet& ports() {
    if (!ports_) {
      ports_ = std::make_unique<GpsPortSet>(modes_, output_, clock_, [this](const GpsPort& port) {
        // Ports are recorded in the order they open. With setup_gps_ports called before
        // gps_enable_logging, the index in opened_ and scripted_ is the unit number.
        opened_.push_back(port);
        auto source = std::make_unique<ScriptedGpsPort>();
        scripted_.push_back(source.get());
        return source;
      });
    }
    return *ports_;
  }
  // One GGA a second for eight seconds on unit 0's port, polling after each.
  void feed_positions() {
    // Unit 0 must have been set up first, or at(0) throws. Seconds 20 to 27 move in step with the
    // clock, one sentence for each second that passes.
    for (int second = 20; second < 28; ++second) {
      clock_.advance_us(1'000'000);
      scripted_.at(0)->add(gga_line(second));
      ports().poll_gps_units();
    }
  }
  // Hands the command straight to the set without going through the thread's inbox, and so takes
  // effect before the call returns.
  void run(CommInPacket&& command) { ports().handle_command(command); }

  TempDir work_;
  // Declared after work_, whose path it needs when it is built.
  ScopedWorkingDir in_work_{work_.path()};
  // The options are pinned for each test, so values set elsewhere can't change the chosen port or
  // add lines to the logs that are compared exactly.
  ScopedOption disable_gps_{opt::disable_gps, 0};
  ScopedOption sim_gps_{opt::sim_gps, 0};
  ScopedOption d_gps_{opt::d_gps, 0};
  ScopedOption d_detailed_{opt::d_detailed_log, 0};
  ScopedTextOption port_gps_{opt::comm_port_gps, nullptr};
  ScopedTextOption connect_{opt::comm_connect, nullptr};
  CommModes modes_;
  ManualClock clock_{kPortsStartUs};
  RecordingGpsOutput output_;
  std::vector<GpsPort> opened_;
  // Not owned: each pointer is good only while the set holds the source. A test that resets ports_
  // and then looks at the ports again must clear this list first.
  std::vector<ScriptedGpsPort*> scripted_;
  std::unique_ptr<GpsPortSet> ports_;
};

TEST_F(GpsPortSetTest, SetUpCreatesUnitZeroOnceAndNothingWithGpsDisabled) {
  ScopedTextOption named(opt::comm_port_gps, "/dev/gps-main");
  ports().setup_gps_ports();
  Gps* first = ports().unit(0);
  ports().setup_gps_ports();
  // The second set-up keeps the same Gps object and opens no further port, so callers may repeat
  // it.
  EXPECT_EQ(ports().unit(0), first);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], (GpsPort{GpsPort::Kind::kSerial, "/dev/gps-main"}));

  ports_.reset();
  opened_.clear();
  // With GPS disabled the set has no units at all, and each of the calls below must cope with
  // that: enabling logging, polling and a command for a fabricated speed.
  ScopedOption disabled(opt::disable_gps, 1);
  ports().setup_gps_ports();
  ports().gps_enable_logging("./data");
  ports().poll_gps_units();
  run(comm_in_enable_fab_gps(5.0f));
  for (int unit = 0; unit < kGpsUnits; ++unit) EXPECT_EQ(ports().unit(unit), nullptr);
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(output_.posts.empty());
}

TEST_F(GpsPortSetTest, LoggingUnitsComeOnceAndGoWhileUnitZeroKeepsReading) {
  ports().setup_gps_ports();
  ports().gps_enable_logging("./data/f1");
  ports().gps_enable_logging("./data/f1");
  // Unit 0 and the four logging units make five; the second call with the same folder opens
  // nothing more.
  ASSERT_EQ(opened_.size(), 5u);
  for (int unit = 1; unit <= 4; ++unit) {
    EXPECT_EQ(opened_[static_cast<std::size_t>(unit)], logging_gps_port(unit));
    ASSERT_NE(ports().unit(unit), nullptr);
    EXPECT_EQ(ports().unit(unit)->unit(), unit);
  }
  // One poll covers all five units, but the logging units have no data yet and post nothing.
  ports().poll_gps_units();
  std::vector<int> polled;
  for (const auto& post : output_.posts) polled.push_back(post.unit);
  EXPECT_EQ(polled, std::vector<int>{0});  // only unit 0 sends heartbeats

  ports().gps_disable_logging();
  for (int unit = 1; unit <= 4; ++unit) EXPECT_EQ(ports().unit(unit), nullptr);
  // Clears the heartbeat from the poll above, so the last post has to come from the sentences fed
  // now.
  output_.posts.clear();
  feed_positions();
  ASSERT_FALSE(output_.posts.empty());
  EXPECT_TRUE(is_position(output_.posts.back()));
  EXPECT_NEAR(output_.posts.back().fix.latitude, 48.1173, 1e-9);
}

TEST_F(GpsPortSetTest, RawLogsFollowLoggingWithNulBytesMadeVisible) {
  ports().setup_gps_ports();
  ports().gps_enable_logging("./data/f1");
  std::vector<std::string> expected;
  for (int unit = 0; unit < kGpsUnits; ++unit) {
    // Enabling logging sends one request of type 1 for each unit, unit 0 included. The trailing
    // space is the separator before an empty text.
    expected.push_back("1 ./data/f1/gps_unit_" + std::to_string(unit) + ".log ");
  }
  EXPECT_EQ(take_data_log_requests(), expected);
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>(
                {"Logging GPS data to ./data/f1/gps_unit_0.log\n", "Logging GPS data to ./data/f1/gps_unit_1.log\n",
                 "Logging GPS data to ./data/f1/gps_unit_2.log\n", "Logging GPS data to ./data/f1/gps_unit_3.log\n",
                 "Logging GPS data to ./data/f1/gps_unit_4.log\n"}));

  // The length is given because the literal holds a NUL, where a plain C string would end after
  // "$GP". The seven bytes are $, G, P, NUL, X, CR and LF.
  scripted_.at(0)->add(std::string("$GP\0X\r\n", 7));
  ports().poll_gps_units();
  // The NUL arrives in the log as 0xFF and the other bytes are unchanged. The escape ends before
  // the X, as X is not a hex digit.
  EXPECT_EQ(take_data_log_requests(), std::vector<std::string>{"3 ./data/f1/gps_unit_0.log $GP\xFFX\r\n"});

  ports().gps_disable_logging();
  expected.clear();
  for (int unit = 0; unit < kGpsUnits; ++unit) {
    // Disabling sends one request of type 2 for each file, unit 0's too, although unit 0 itself
    // stays.
    expected.push_back("2 ./data/f1/gps_unit_" + std::to_string(unit) + ".log ");
  }
  EXPECT_EQ(take_data_log_requests(), expected);
  // Unit 0 still reads its port here, but with logging off its bytes no longer make a request.
  scripted_.at(0)->add("$GPGGA\r\n");
  ports().poll_gps_units();
  EXPECT_TRUE(take_data_log_requests().empty());
}

TEST_F(GpsPortSetTest, LogFoldersOutsideTheFieldDataFolderAreRefused) {
  // The folder exists, so a refusal of it comes from where it lies and not from its absence.
  std::filesystem::create_directories(work_.file("simdata"));
  ports().setup_gps_ports();
  // "./data/../simdata" and "data/.." begin like the field data folder but resolve outside it, so
  // comparing the start of the text would not be enough.
  for (const char* folder : {"./data/../simdata", "./simdata", "/tmp", ".", "data/.."}) {
    // Drops the lines of the set-up and of the folder before, so that the refusal must be the only
    // line.
    take_log_lines();
    ports().gps_enable_logging(folder);
    EXPECT_TRUE(take_data_log_requests().empty()) << folder;
    // A refusal stops the whole request: besides opening no file, it creates no logging units.
    EXPECT_EQ(ports().unit(1), nullptr) << folder;
    EXPECT_EQ(take_log_lines(),
              std::vector<std::string>{std::string("Refused GPS log folder outside ./data: ") + folder + "\n"});
  }
}

TEST_F(GpsPortSetTest, SnapshotPostsOneSecondOfSentencesThenOneEnd) {
  ports().setup_gps_ports();
  run(comm_in_cmd(COMM_IN_CAPTURE_GPS_SNAPSHOT, 0));
  // The limit of one second is inclusive. The sentences at 0, 600,000 and 1,000,000 us are posted,
  // the one at 1,000,001 us brings the end packet instead, and the one at 1,500,000 us brings
  // nothing.
  const std::vector<std::pair<int64_t, std::string>> arrivals = {{0, gga_line(20)},
                                                                 {600'000, gga_line(21)},
                                                                 {1'000'000, gga_line(22)},
                                                                 {1'000'001, gga_line(23)},
                                                                 {1'500'000, gga_line(24)}};
  // The clock has not moved since the command, so this is also the time at which the snapshot
  // began.
  const int64_t start = clock_.monotonic_us();
  for (const auto& [at, line] : arrivals) {
    clock_.set_monotonic_us(start + at);
    scripted_.at(0)->add(line);
    ports().poll_gps_units();
  }
  std::vector<std::vector<uint8_t>> snapshot;
  for (const auto& body : output_.dc_packets) {
    // Other packets may share the output, so only the raw GPS ones are kept.
    if (ThreadComm::dc_body_type(body) == ThreadComm::DC_PACKET_TYPE_RAW_GPS_DATA) snapshot.push_back(body);
  }
  ASSERT_EQ(snapshot.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Only the line feed is cut off; the carriage return stays part of the posted sentence.
    const std::string sentence = arrivals[i].second.substr(0, arrivals[i].second.size() - 1);  // less "\n"
    EXPECT_EQ(snapshot[i], make_dc_raw_gps_body(start + arrivals[i].first, sentence, false)) << i;
  }
  // The end packet has the time of the first sentence past the limit but none of its text.
  EXPECT_EQ(snapshot[3], make_dc_raw_gps_body(start + arrivals[3].first, {}, true));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Disabling GPS snapshot\n"});
}

TEST_F(GpsPortSetTest, InSimulationModeUnitsReplayTheFieldsTextFileFromItsStart) {
  std::filesystem::create_directories(work_.file("simdata"));
  std::string lines;
  for (int second = 20; second < 28; ++second) lines += gga_line(second);
  // The name given to gps_select_sim_file below goes between "sim_" and "_gps.txt", so "Demo"
  // finds this file.
  write_file_text(work_.file("simdata/sim_Demo_gps.txt"), lines);
  ports().setup_gps_ports();
  ports().gps_select_sim_file("Demo");
  ports().set_input_mode(GpsPorts::kInputSimulationFile);
  // Ten polls 200 ms apart run 2 s of the replay, enough for the start announcement and some
  // posts.
  for (int cycle = 0; cycle < 10; ++cycle) {
    clock_.advance_us(200'000);
    ports().poll_gps_units();
  }
  ASSERT_FALSE(output_.dc_packets.empty());
  EXPECT_EQ(ThreadComm::dc_body_type(output_.dc_packets[0]), ThreadComm::DC_PACKET_TYPE_GPS_BEGINNING_OF_SIM);
  ASSERT_FALSE(output_.posts.empty());
  EXPECT_EQ(output_.posts.back().fix.baud_rate_index, 1);  // simulated data
  EXPECT_NE(output_.posts.back().fix.status & kGpsStatusFromFile, 0);

  ports().setup_gps_ports();  // restarts the file
  // Without this the first packet would still be the announcement of the first run and the check
  // would prove nothing.
  output_.dc_packets.clear();
  clock_.advance_us(200'000);
  ports().poll_gps_units();
  ASSERT_FALSE(output_.dc_packets.empty());
  EXPECT_EQ(ThreadComm::dc_body_type(output_.dc_packets[0]), ThreadComm::DC_PACKET_TYPE_GPS_BEGINNING_OF_SIM);
}

// The logging units replay the simulation too, but only unit 0 tells data
// processing where the run starts and ends: an end from them restarts the
// field again and again.
TEST_F(GpsPortSetTest, WhileLoggingOnlyUnitZeroAnnouncesTheSimulationRun) {
  std::filesystem::create_directories(work_.file("simdata"));
  std::string lines;
  for (int second = 20; second < 28; ++second) lines += gga_line(second);
  write_file_text(work_.file("simdata/sim_Text_gps.txt"), lines);
  write_file_text(work_.file("simdata/sim_Capture.dat"), "capture");
  struct Case {
    std::string name;
    int beginnings;
    int ends;
  };
  // "Text" has only a text file, and its run is announced once at each end. "Capture" has only a
  // .dat file and gets its sentences from the attached source; for it no unit announces a start or
  // an end.
  const Case cases[] = {{"Text", 1, 1}, {"Capture", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ports_.reset();
    output_.dc_packets.clear();
    ScriptedGpsPort capture;
    ports().setup_gps_ports();
    // The source is attached but not handed over: capture is local to this loop, so the set must
    // be gone before the case ends.
    ports().gps_attach_sim_source(&capture);
    ports().gps_enable_logging("./data/f1");
    ports().gps_select_sim_file(c.name);
    ports().set_input_mode(GpsPorts::kInputSimulationFile);
    // Sixty polls 200 ms apart make 12 s, so the run gets past the file's eight sentences and a
    // repeated announcement would be counted.
    for (int cycle = 0; cycle < 60; ++cycle) {
      if (cycle < 8) capture.add(gga_line(20 + cycle));
      clock_.advance_us(200'000);
      ports().poll_gps_units();
    }
    int beginnings = 0;
    int ends = 0;
    for (const auto& body : output_.dc_packets) {
      const int32_t type = ThreadComm::dc_body_type(body);
      beginnings += type == ThreadComm::DC_PACKET_TYPE_GPS_BEGINNING_OF_SIM ? 1 : 0;
      ends += type == ThreadComm::DC_PACKET_TYPE_GPS_END_OF_SIM ? 1 : 0;
    }
    EXPECT_EQ(beginnings, c.beginnings);
    EXPECT_EQ(ends, c.ends);
    EXPECT_TRUE(std::any_of(output_.posts.begin(), output_.posts.end(), is_position));  // unit 0 kept its fix
    ports_.reset();  // before the capture goes
  }
}

TEST_F(GpsPortSetTest, FabricatedSpeedIsLimitedAndEndsWithTheDefaultInput) {
  modes_.simulation_mode = 1;  // keeps a fabricated speed alive without module activity
  ports().setup_gps_ports();
  struct Case {
    float commanded;
    float posted;
  };
  // Speeds are held to the range 0 to 100: 150 is posted as 100, -5 as 0, and 12.5 passes
  // unchanged.
  for (const Case c : {Case{150.0f, 100.0f}, Case{-5.0f, 0.0f}, Case{12.5f, 12.5f}}) {
    run(comm_in_enable_fab_gps(c.commanded));
    clock_.advance_us(1'000'000);
    // Only the post of the next poll is wanted, so earlier ones are dropped before it.
    output_.posts.clear();
    ports().poll_gps_units();
    ASSERT_EQ(output_.posts.size(), 1u) << c.commanded;
    EXPECT_FLOAT_EQ(output_.posts[0].fix.speed_override, c.posted) << c.commanded;
    EXPECT_EQ(ports().unit(0)->mode(), GPS_MODE_FABRICATED_SPEED);
  }
  run(comm_in_cmd(COMM_IN_DISABLE_FAB_GPS, 0));
  // Ending the fabricated speed goes to the default input rather than straight to the receiver.
  // Here simulation_mode is 1 and no port is named, so that is the simulation file.
  EXPECT_EQ(ports().unit(0)->mode(), GPS_MODE_SIMULATION_FILE);  // the default input in simulation mode
}

TEST_F(GpsPortSetTest, ATimeReferenceOf1To1499KeepsAFabricatedSpeedAliveOutsideSimulation) {
  ports().setup_gps_ports();
  // Commanded once for all the cases: the speed falls to 0 when no reference is current and
  // returns to 8 with the next valid one, without a new command.
  run(comm_in_enable_fab_gps(8.0f));
  struct Case {
    unsigned value;
    float posted;
  };
  // Values that count and values that don't take turns, covering both edges of the range. 1 and
  // 1499 keep the speed, while 0 and 1500 are ignored.
  for (const Case c : {Case{1, 8.0f}, Case{0, 0.0f}, Case{1499, 8.0f}, Case{1500, 0.0f}}) {
    // After 11 s the last accepted reference no longer holds. Otherwise the 1 of the first case
    // could keep the speed alive through the case of 0.
    clock_.advance_us(11'000'000);  // the previous reference has expired
    ports().poll_gps_units();
    ports().gps_set_time_reference(c.value, clock_.monotonic_us());
    // A reference is still good 1 s after it was set.
    clock_.advance_us(1'000'000);
    output_.posts.clear();
    ports().poll_gps_units();
    ASSERT_EQ(output_.posts.size(), 1u) << c.value;
    EXPECT_FLOAT_EQ(output_.posts[0].fix.speed_override, c.posted) << c.value;
  }
}

TEST_F(GpsPortSetTest, ReceiverCommandsAreWrittenToEveryUnitsPort) {
  struct Case {
    int kind;
    std::string written;
  };
  // The Trimble set-up is two commands, expected back to back in a single string.
  const std::string trimble = std::string(kTrimbleCommand1.begin(), kTrimbleCommand1.end()) +
                              std::string(kTrimbleCommand2.begin(), kTrimbleCommand2.end());
  // The unknown kind 7 must write nothing to any port.
  const Case cases[] = {
      {GPS_RECEIVER_HEMISPHERE, std::string(kHemisphereConfiguration)}, {GPS_RECEIVER_TRIMBLE, trimble}, {7, ""}};
  for (const Case& c : cases) {
    ports_.reset();
    // The old ports ended with their set, so their pointers must go too; the new ports then start
    // with nothing written.
    scripted_.clear();
    ports().setup_gps_ports();
    ports().gps_enable_logging("./data");
    run(comm_in_cmd(COMM_IN_CONFIG_GPS_RECEIVER, c.kind));
    ASSERT_EQ(scripted_.size(), 5u);
    for (const ScriptedGpsPort* port : scripted_) EXPECT_EQ(port->written, c.written) << c.kind;
  }
}

TEST_F(GpsPortSetTest, ReinitialisingReopensEveryPortAndReportsTheRateAgain) {
  // Option d_gps is on for the log lines that are counted at the end.
  ScopedOption logged(opt::d_gps, 1);
  ports().setup_gps_ports();
  ports().gps_enable_logging("./data");
  take_log_lines();
  run(comm_in_cmd(COMM_IN_REINITIALIZE_GPS, 0));
  // The scripted port is closed once and opened once, so the command reuses the same source
  // objects instead of asking for new ones.
  for (const ScriptedGpsPort* port : scripted_) {
    EXPECT_EQ(port->closes, 1);
    EXPECT_EQ(port->opens, 1);
  }
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "GPS Port reinitialize started\n\n"), 5);
}

TEST_F(GpsPortSetTest, DateCommandSetsTheDayOfPositionsAndRefusesImpossibleMonths) {
  ports().setup_gps_ports();
  run(comm_in_set_gps_date(2017, 3, 16));
  // Months 13 and 0 are refused whole, so the date of 16 March set just before stays in force.
  run(comm_in_set_gps_date(2017, 13, 16));
  run(comm_in_set_gps_date(2017, 0, 16));
  feed_positions();
  ASSERT_FALSE(output_.posts.empty());
  ASSERT_TRUE(is_position(output_.posts.back()));
  // gps_time counts microseconds, so dividing by those of a day gives days since 1 January 1970.
  // The year 2017 begins at day 17,167; January and February add 59 and the 16th adds 15, which
  // makes 17,241.
  EXPECT_EQ(output_.posts.back().fix.gps_time / (86'400LL * 1'000'000), 17'241);
}

TEST_F(GpsPortSetTest, ResetMarksTheNextFixOfEveryUnit) {
  ports().setup_gps_ports();
  // The request is only remembered here; it shows on the next fix posted, and on that one alone.
  ports().gps_request_reset();
  clock_.advance_us(1'000'000);
  ports().poll_gps_units();
  // Only unit 0 exists, as logging was not enabled, so each poll gives one post.
  ASSERT_EQ(output_.posts.size(), 1u);
  EXPECT_NE(output_.posts[0].fix.events & kGpsEventRestart, 0);
  clock_.advance_us(1'000'000);
  ports().poll_gps_units();
  ASSERT_EQ(output_.posts.size(), 2u);
  EXPECT_EQ(output_.posts[1].fix.events & kGpsEventRestart, 0);
}

TEST_F(GpsPortSetTest, ResetInputModeFollowsTheThreadsSimulationMode) {
  ports().setup_gps_ports();
  // Changed after the set was built: the set reads the mode when the default input is asked for,
  // not at its creation.
  modes_.simulation_mode = 1;
  ports().set_input_mode(GpsPorts::kInputDefault);
  EXPECT_EQ(ports().unit(0)->mode(), GPS_MODE_SIMULATION_FILE);
  modes_.simulation_mode = 0;
  ports().set_input_mode(GpsPorts::kInputDefault);
  EXPECT_EQ(ports().unit(0)->mode(), GPS_MODE_LIVE);
}

// Which input unit 0 takes after a reset: the simulation replaces only a
// receiver nobody named, unless option sim_gps asks for simulated GPS.
TEST_F(GpsPortSetTest, TheSimulationReplacesOnlyAReceiverNobodyNamed) {
  struct Case {
    const char* name;
    const char* port_gps;
    const char* connect;
    int sim_gps;
    int simulation_mode;
    int input;
    int mode;
  };
  // The simulation file is taken only with simulation_mode 1, and then only if neither a port nor
  // a server is named or sim_gps is set. The same holds whether the default input or the file
  // itself is asked for.
  const Case cases[] = {
      {"default port, file demo", nullptr, nullptr, 0, 1, GpsPorts::kInputDefault, GPS_MODE_SIMULATION_FILE},
      {"default port, legacy demo", nullptr, nullptr, 0, 1, GpsPorts::kInputSimulationFile, GPS_MODE_SIMULATION_FILE},
      {"named port, file demo", "/dev/gps-main", nullptr, 0, 1, GpsPorts::kInputDefault, GPS_MODE_LIVE},
      {"named port, legacy demo", "/dev/gps-main", nullptr, 0, 1, GpsPorts::kInputSimulationFile, GPS_MODE_LIVE},
      {"named server, file demo", nullptr, "gps-host", 0, 1, GpsPorts::kInputDefault, GPS_MODE_LIVE},
      {"named port with sim_gps", "/dev/gps-main", nullptr, 1, 1, GpsPorts::kInputDefault, GPS_MODE_SIMULATION_FILE},
      {"named port, no demo", "/dev/gps-main", nullptr, 0, 0, GpsPorts::kInputDefault, GPS_MODE_LIVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTextOption port_gps(opt::comm_port_gps, c.port_gps);
    ScopedTextOption connect(opt::comm_connect, c.connect);
    ScopedOption sim_gps(opt::sim_gps, c.sim_gps);
    ports_.reset();
    scripted_.clear();
    // Set before set_input_mode, which decides by it.
    modes_.simulation_mode = c.simulation_mode;
    ports().setup_gps_ports();
    ports().set_input_mode(c.input);
    EXPECT_EQ(ports().unit(0)->mode(), c.mode);
  }
}

TEST_F(GpsPortSetTest, ANamedReceiverIsReadWhileTheSimulationRuns) {
  ScopedTextOption named(opt::comm_port_gps, "/dev/gps-main");
  std::filesystem::create_directories(work_.file("simdata"));
  // The file holds another place, 41.5 N and 93.6 W, so the latitude of a post tells whether it
  // came from the file or from the receiver.
  std::string elsewhere;
  for (int second = 20; second < 28; ++second) {
    elsewhere +=
        nmea("GPGGA,1235" + std::to_string(second) + ",4130.000,N,09336.000,W,1,08,0.9,300.0,M,46.9,M,,") + "\r\n";
  }
  write_file_text(work_.file("simdata/sim_data_gps.txt"), elsewhere);
  modes_.simulation_mode = 1;
  ports().setup_gps_ports();
  ports().gps_select_sim_file("data");
  // Asks for the file outright, and the named receiver must still win.
  ports().set_input_mode(GpsPorts::kInputSimulationFile);
  feed_positions();
  ASSERT_FALSE(output_.posts.empty());
  EXPECT_TRUE(is_position(output_.posts.back()));
  EXPECT_NEAR(output_.posts.back().fix.latitude, 48.1173, 1e-9);
  // Neither status bit may be set, so the fix is not marked as simulated data either.
  EXPECT_EQ(output_.posts.back().fix.status & (kGpsStatusFromFile | kGpsStatusSimulated), 0);
  for (const auto& body : output_.dc_packets) {
    EXPECT_NE(ThreadComm::dc_body_type(body), ThreadComm::DC_PACKET_TYPE_GPS_BEGINNING_OF_SIM)
        << "the simulation file is never opened";
  }
}

TEST_F(GpsPortSetTest, TheStartUpReportNamesTheSourceOfUnitZero) {
  std::filesystem::create_directories(work_.file("simdata"));
  // An empty file is enough, as the report only has to name it.
  write_file_text(work_.file("simdata/sim_data.dat"), "");
  struct Case {
    const char* name;
    const char* port_gps;
    const char* connect;
    int simulation_mode;
    bool fabricated;
    int disable_gps;
    std::string line;
  };
  // The first case names a port and a server, and the report gives the port. A server without a
  // port is reported with 59004, the number its source uses.
  const Case cases[] = {
      {"named port while simulating", "/dev/pts/7", "127.0.0.1", 1, false, 0,
       "GPS unit 0: receiver on /dev/pts/7 (--comm_port_gps), not replaced by the simulation\n"},
      {"named server", nullptr, "127.0.0.1", 0, false, 0, "GPS unit 0: receiver at 127.0.0.1:59004 (--comm_connect)\n"},
      {"named server and port", nullptr, "127.0.0.1:40123", 0, false, 0,
       "GPS unit 0: receiver at 127.0.0.1:40123 (--comm_connect)\n"},
      {"default port", nullptr, nullptr, 0, false, 0, "GPS unit 0: receiver on /dev/ttyS1\n"},
      {"simulation", nullptr, nullptr, 1, false, 0, "GPS unit 0: simulation file ./simdata/sim_data.dat\n"},
      {"fabricated speed", nullptr, nullptr, 0, true, 0, "GPS unit 0: fabricated speed\n"},
      {"GPS disabled", nullptr, nullptr, 0, false, 1, "GPS unit 0: none, GPS is disabled\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTextOption port_gps(opt::comm_port_gps, c.port_gps);
    ScopedTextOption connect(opt::comm_connect, c.connect);
    ScopedOption disabled(opt::disable_gps, c.disable_gps);
    ports_.reset();
    modes_.simulation_mode = c.simulation_mode;
    ports().setup_gps_ports();
    ports().gps_select_sim_file("data");
    ports().set_input_mode(GpsPorts::kInputDefault);
    // Comes after set_input_mode, which would otherwise replace the fabricated speed with the
    // default input.
    if (c.fabricated) run(comm_in_enable_fab_gps(5.0f));
    // Takes away what the set-up and the mode change logged, leaving the report as the only line.
    take_log_lines();
    ports().report_main_source();
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{c.line});
  }
}

// The real thread's pass with real port sources: fixes reach the output.
class GpsThroughThreadTest : public testing::Test {
 protected:
  void SetUp() override {
    while (auto* command = comm_in_pop()) delete command;
    link_test::KeptDcPackets::clear();
    take_log_lines();
  }
  void TearDown() override {
    // The loop ends before the inboxes are emptied, so whatever its end leaves behind is discarded
    // as well.
    loop_.finish();
    while (auto* command = comm_in_pop()) delete command;
    link_test::KeptDcPackets::clear();
    take_log_lines();
  }
  void start() {
    // Set before the loop starts, so the ports are in place when the thread begins. No test here
    // sets up the ports itself; that is left to the thread.
    comm_.gps = &ports_;
    ASSERT_TRUE(loop_.start([](const CommModes&, ClockSource&) {
      LinkBuses buses;
      // A scripted bus stands in for the gateway, so the passes need no gateway wire and only the
      // GPS ports are real.
      buses.gateway = std::make_unique<link_test::ScriptedBus>(40);
      return buses;
    }));
  }
  // Eight seconds of frames, one GGA sent after the first frame of each.
  void drive(const std::function<void(const std::string&)>& send) {
    for (int second = 20; second < 28; ++second) {
      // Ten frames of 100 ms make up the second that the sentence claims. Bytes cross the kernel
      // in real time while clock_ stands still, hence the short real sleep in each frame.
      for (int frame = 0; frame < 10; ++frame) {
        clock_.advance_us(100'000);
        loop_.pass();
        // Sent after a pass, so the first pass has already opened the port or begun to connect.
        // The nine frames that follow have time to read the sentence.
        if (frame == 0) send(gga_line(second));
        // A failed ASSERT inside send leaves only that function, so the loop has to look for it
        // and stop.
        if (HasFatalFailure()) return;
        ::usleep(1'000);
      }
    }
  }
  void expect_positions() {
    std::vector<RecordingGpsOutput::Post> positions;
    for (const auto& post : output_.posts) {
      // The posts also hold heartbeats, from before the first fix for instance, so only real
      // positions are kept.
      if (is_position(post)) positions.push_back(post);
    }
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back().unit, 0);
    EXPECT_NEAR(positions.back().fix.latitude, 48.1173, 1e-9);
    EXPECT_NEAR(positions.back().fix.longitude, 11.516667, 1e-6);
  }

  ScopedOption disable_gps_{opt::disable_gps, 0};
  ScopedOption sim_gps_{opt::sim_gps, 0};
  ScopedOption slots_{opt::slot_count, 25};
  ManualClock clock_{kPortsStartUs};
  DcPoster poster_{link_test::KeptDcPackets::inbox()};
  DataComm comm_{clock_, poster_};
  RecordingGpsOutput output_;
  GpsPortSet ports_{comm_.modes, output_, clock_};
  // The members build on one another: comm_ needs the clock and the poster, ports_ needs
  // comm_.modes and the output, and the loop needs comm_. Being last, the loop is destroyed first.
  DataCommLoop loop_{comm_};
};

TEST_F(GpsThroughThreadTest, FixesArriveFromAPseudoTerminalNamedByCommPortGps) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  ScopedTextOption port_gps(opt::comm_port_gps, pty.name().c_str());
  // A server is named as well, though none is started here, so fixes can arrive only if the serial
  // port wins.
  ScopedTextOption connect(opt::comm_connect, "127.0.0.1");
  start();
  drive([&pty](const std::string& line) { pty.send(line); });
  expect_positions();
}

TEST_F(GpsThroughThreadTest, FixesArriveFromALoopbackServerNamedByCommConnect) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  // The port stays 0, so the system picks a free one when binding and tests running side by side
  // don't collide; getsockname then reads which it was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  ScopedTextOption port_gps(opt::comm_port_gps, nullptr);
  // The kernel returns the port in network byte order, so it is turned round before it goes into
  // the text.
  ScopedTextOption connect(opt::comm_connect, ("127.0.0.1:" + std::to_string(ntohs(address.sin_port))).c_str());
  start();
  int peer = -1;
  drive([&](const std::string& line) {
    // The connection is accepted at the first sentence, after the first pass has made the GPS unit
    // connect; later sentences use the same socket.
    if (peer < 0) {
      pollfd waiting{listener, POLLIN, 0};
      // Waits at most 2 s of real time. Calling accept straight away would block for good if the
      // unit never connected.
      ASSERT_EQ(::poll(&waiting, 1, 2'000), 1) << "the GPS unit never connected";
      peer = ::accept(listener, nullptr, nullptr);
    }
    // MSG_NOSIGNAL turns a connection closed at the other end into a failed send, which the
    // assertion reports, rather than a SIGPIPE that would end the whole test program.
    ASSERT_EQ(::send(peer, line.data(), line.size(), MSG_NOSIGNAL), static_cast<ssize_t>(line.size()));
  });
  expect_positions();
  ::close(peer);
  ::close(listener);
}

}  // namespace
