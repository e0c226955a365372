// The planter control thread between fixes: its loop, the packet table, the
// configuration and setting packets, map resets with their replies, the GPS
// data log's file, calibration rows and stops, and the bookkeeping after
// each packet. The thread object is driven packet by packet on a manual
// clock; ports and inboxes are read back.
#include "dataproc/planter_control/planter_control_thread.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "datalog/data_log_packet.h"
#include "datalog/data_log_packets.h"
#include "dataproc/gps_filter/gps_filter_track.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_status_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_cpm_packet.h"
#include "packets/planter_control_gateway_packets.h"
#include "packets/planter_control_lnm_swath_packet.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "packets/planter_feature_packets.h"
#include "support/clean_options_test.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Everything but the type, id and speed is zero from the value initialisation, so a test sets only
// the fields it reads back. Tests that need a running speed overwrite the -1.
PlanterControlStartCalPacket start_cal_packet(int32_t id) {
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet.id = id;
  packet.speed = -1.0f;
  return packet;
}

using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;

constexpr char kThreadFieldUuid[] = "3f2a9c1e-7b4d-4e8a-9f10-2c6d8e0a1b3c";
// Must hold the same identifier as kThreadFieldUuid: the log packets are compared with this path
// as whole strings.
constexpr char kThreadGpsLogPath[] = "./data/3f2a9c1e-7b4d-4e8a-9f10-2c6d8e0a1b3c/gps_data.log";

// The rate control calls the thread makes, as the port sees them.
class ThreadRecordingRatePort final : public RateControlPort {
 public:
  // Three of the overrides append their name to calls, so a test can check the order of calls as
  // well as their number. The module speed and the row table are accepted and leave no trace.
  void configure(const ConfigRef&) override { calls.push_back("configure"); }
  void set_prescription(std::shared_ptr<veltrin::mapping::TileSource>,
                        std::shared_ptr<veltrin::mapping::IndexTable>) override {
    calls.push_back("set_prescription");
  }
  void clear_prescription() override { calls.push_back("clear_prescription"); }
  void set_module_speed(uint16_t) override {}
  void set_calibration_row_table(std::span<const uint8_t, 54>, std::span<const uint8_t, 4>) override {}
  // Only the length of the row bytes and the count are kept, so nothing here refers to the
  // packet's memory once the call has returned.
  void set_calibration_rows(std::span<const uint8_t> bytes, int32_t per_row) override {
    calibration_bytes = bytes.size();
    calibration_per_row = per_row;
  }
  void set_control_flag(int32_t flag) override { control_flag = flag; }
  RateFixResult update(const RateFixInputs&) override { return {}; }

  std::vector<std::string> calls;
  std::size_t calibration_bytes = 0;
  // Starts at -1, as control_flag does, so that a 0 passed by the thread can be told from no call
  // at all.
  int32_t calibration_per_row = -1;
  int32_t control_flag = -1;
};

// Keeps swath mode 2 and asks the loop to stop after a given number of
// loop passes.
class ThreadStoppingSwathMode final : public SwathModePort {
 public:
  explicit ThreadStoppingSwathMode(StopFlag& stop_flag) : stop(stop_flag) {}
  void on_mode_request(int32_t, int32_t, int32_t, bool) override {}
  void on_incab_switch(uint8_t) override {}
  // Notes what the thread reported, then answers whether the field is to be taken up. A changed
  // field always is; an unchanged one only while take_up_same_field is set, which is how a test
  // makes the GPS log reopen for the same field.
  bool on_field_change(std::string_view uuid, bool changed) override {
    fields.push_back(std::string(uuid) + (changed ? " changed" : " same"));
    return changed || take_up_same_field;
  }
  void on_log_reset() override {}
  int32_t before_autoload(bool) override { return 2; }
  int32_t after_autoload(int32_t mode, int32_t, int64_t) override { return mode; }
  int32_t current_mode() const override { return 2; }
  void write_line(const PlanterLocationRecord&, const PlanterControlModel&, const RateCommand&) override {}
  void note_delete_request(int64_t) override {}
  // Counts the pass before comparing, so stop_after = 2 requests the stop at the end of the second
  // pass. A test that calls run() must queue at least that many packets or the loop has nothing to
  // bring it to the stop.
  void end_of_iteration(int64_t) override {
    if (++passes == stop_after) stop.request();
  }
  void close() override { ++closes; }

  // Held by reference, so the flag must outlive this port; the fixture declares stop_ before
  // swath_mode_ for that.
  StopFlag& stop;
  int stop_after = 1;
  int passes = 0;
  int closes = 0;
  bool take_up_same_field = false;
  std::vector<std::string> fields;
};

template <typename Packet>
void* thread_pool_copy(const Packet& packet) {
  // Packets are built in the input pool because the thread releases them there after handling. The
  // copy constructor is run in place, not a byte copy, since some packets hold shared pointers
  // whose counts must be right. Whoever receives the pointer owns the packet.
  void* memory = ThreadComm::planter_control_in_alloc(sizeof(Packet));
  return new (memory) Packet(packet);
}

// The reference holds its own copy, so a test can go on editing its PlanterConfig and send it
// again without altering what the thread already has.
ConfigRef thread_config_ref(const PlanterConfig& config) {
  return ConfigRef(std::make_shared<const PlanterConfig>(config),
                   std::make_shared<const veltrin::config::CTDependencyList>());
}

void drain_thread_outboxes() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
  // Each popped packet is owned by a temporary unique_ptr and deleted at the end of the condition;
  // the null from an empty queue ends the loop. The other queues hand out raw pointers, each
  // needing its own release function.
  while (std::unique_ptr<ThreadComm::CommInPacket>(ThreadComm::comm_in_pop()) != nullptr) {
  }
  while (void* packet = ThreadComm::data_comm_packet_pop()) release_packet(packet);
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
  // Called only to empty the data log queue; the returned packets are dropped.
  take_data_log_packets();
}

// The data communication packets of type posted since the last drain.
int count_data_comm_packets(int32_t type) {
  // Empties the whole queue, releasing packets of other types uncounted. Two types therefore
  // cannot be counted one after the other from the same burst, and a second call right after the
  // first gives 0.
  int count = 0;
  while (void* packet = ThreadComm::data_comm_packet_pop()) {
    // Reads the type through an int32_t pointer, which relies on the packets starting with their
    // type field.
    if (*static_cast<const int32_t*>(packet) == type) ++count;
    release_packet(packet);
  }
  return count;
}

class PlanterControlThreadTest : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    // The queues belong to the process, not to the fixture, so anything an earlier test left would
    // be counted here.
    drain_thread_outboxes();
    thread_ =
        std::make_unique<PlanterControlThread>(PlanterControlPorts{&rate_, &swath_mode_, &idle_vr_report()}, clock_);
  }
  void TearDown() override {
    // The log is closed and the thread destroyed before the drain, so whatever either of them
    // posts on the way out is gone before the next test.
    thread_->gps_log.close();
    thread_.reset();
    drain_thread_outboxes();
    CleanOptionsTest::TearDown();
  }

  template <typename Packet>
  void handle(const Packet& packet) {
    // Runs one packet through the handler without the loop and without the bookkeeping; tests that
    // need the latter call periodic() themselves. Ownership passes to the thread, so the test must
    // not release the packet.
    thread_->handle_packet(thread_pool_copy(packet));
  }
  void handle_value(int32_t type, int32_t value) { handle(PlanterControlValuePacket{type, value}); }
  void configure(const PlanterConfig& config) {
    handle(PlanterControlConfigPacket{PLANTER_CONTROL_IN_CONFIG, thread_config_ref(config)});
  }
  // Builds the packet directly in pool memory so that the field configuration can be moved into it
  // instead of being copied.
  void change_field(const std::string& uuid) {
    auto field = std::make_unique<veltrin::protobuf::ClientFarmFieldSingleConfig>();
    field->mutable_field()->set_uuid(uuid);
    auto* memory = ThreadComm::planter_control_in_alloc(sizeof(PlanterControlFieldChangePacket));
    thread_->handle_packet(new (memory)
                               PlanterControlFieldChangePacket{PLANTER_CONTROL_IN_FIELD_CHANGE, std::move(field)});
  }

  // The clock starts at 100 s, so a time stamp taken from it differs from a field still at zero.
  // The order of these members matters: the thread keeps using the clock and the ports, so it is
  // declared last and destroyed first.
  ManualClock clock_{100'000'000};
  StopFlag stop_;
  ThreadRecordingRatePort rate_;
  ThreadStoppingSwathMode swath_mode_{stop_};
  std::unique_ptr<PlanterControlThread> thread_;
};

TEST_F(PlanterControlThreadTest, TheLoopHandlesEachPacketThenItsBookkeepingAndEndsOnTheStopFlag) {
  // Both packets are queued before run() is entered, because run() only returns once the stop flag
  // is set and this test has no second thread to post them.
  ThreadComm::planter_control_in_post(thread_pool_copy(PlanterControlValuePacket{PLANTER_CONTROL_IN_SYSTEM_MODE, 2}));
  ThreadComm::planter_control_in_post(thread_pool_copy(PlanterControlValuePacket{PLANTER_CONTROL_IN_DEMO_MODE, 1}));
  // One pass per queued packet: the stop is requested at the end of the second pass, after both
  // modes have been taken.
  swath_mode_.stop_after = 2;
  thread_->run(stop_);

  EXPECT_EQ(swath_mode_.passes, 2);
  // The thread and its model each keep a copy of the mode, and both must follow the packet.
  EXPECT_EQ(thread_->system_mode, 2);
  EXPECT_EQ(thread_->model.system_mode, 2);
  EXPECT_EQ(thread_->demo, 1);
  EXPECT_EQ(thread_->model.demo, 1);
  EXPECT_EQ(swath_mode_.closes, 1);
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(count_lines_containing(lines, "Planter Control: Changing system mode to 2"), 1);
  // The closing line must be the last one logged, after every packet's own lines.
  EXPECT_EQ(lines.back(), "Closing planter control thread");
}

TEST_F(PlanterControlThreadTest, AThreadToldToStopBeforeItsLoopTakesNoPacket) {
  ThreadComm::planter_control_in_post(thread_pool_copy(PlanterControlValuePacket{PLANTER_CONTROL_IN_SYSTEM_MODE, 2}));
  // With the flag set beforehand the loop must end before its first pop, so no pass is counted and
  // the mode stays 0.
  stop_.request();
  thread_->run(stop_);
  EXPECT_EQ(swath_mode_.passes, 0);
  EXPECT_EQ(thread_->system_mode, 0);
  // Popping the packet here proves that run() left it in the queue; the test then owns it and has
  // to release it.
  void* left = ThreadComm::planter_control_in_try_pop();
  ASSERT_NE(left, nullptr);
  release_planter_control_packet(left);
}

TEST_F(PlanterControlThreadTest, EveryTypeFromOneToFortyEightHasAHandlerAndOthersAreLogged) {
  for (int32_t type = 1; type <= 48; ++type) EXPECT_TRUE(planter_control_handles_type(type)) << type;
  // 0 and 49 are the neighbours of the handled range 1 to 48, so an off-by-one at either end shows
  // up; -1 and 1000 lie further out.
  for (const int32_t type : {0, -1, 49, 1000}) {
    SCOPED_TRACE(type);
    EXPECT_FALSE(planter_control_handles_type(type));
    handle_value(type, 7);
    EXPECT_EQ(take_log_line_texts(),
              std::vector<std::string>{"Unknown planter control packet type:  " + std::to_string(type)});
  }
}

TEST_F(PlanterControlThreadTest, FixesBeforeTheFirstConfigurationAreReleasedUnread) {
  // The same fix is sent before and after the configuration, so the configuration is the only
  // thing that can explain the different results.
  const Comm::GpsFix fix = gps_filter_track::fix_at(clock_.monotonic_us(), gps_filter_track::kStartGpsUs, 0.0);
  handle(Comm::make_planter_control_gps_packet(clock_.monotonic_us(), fix));
  EXPECT_EQ(thread_->gps_filter.newest, nullptr);
  EXPECT_EQ(count_data_comm_packets(ThreadComm::DC_PACKET_TYPE_GPS_STATE), 0);

  // An empty configuration is enough to make the thread take fixes; its contents do not matter
  // here.
  configure(PlanterConfig{});
  handle(Comm::make_planter_control_gps_packet(clock_.monotonic_us(), fix));
  EXPECT_NE(thread_->gps_filter.newest, nullptr);
  EXPECT_EQ(count_data_comm_packets(ThreadComm::DC_PACKET_TYPE_GPS_STATE), 1);
}

TEST_F(PlanterControlThreadTest, ConfigurationMarksTheThreadConfiguredAndDerivesTheSrmSystem) {
  EXPECT_FALSE(thread_->configured());
  struct Case {
    veltrin::config::PlanterConfig_Planter::DriveSystem drive;
    bool kalvorn;
    bool srm_system;
  };
  // Either condition alone is enough for srm_system: the kRotor drive without Kalvorn down force,
  // or Kalvorn down force with another drive.
  const Case cases[] = {
      {veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_OTHER, false, false},
      {veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, false, true},
      {veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_OTHER, true, true},
  };
  for (const Case& c : cases) {
    PlanterConfig config;
    config.mutable_planter()->set_drive_system(c.drive);
    if (c.kalvorn) {
      config.mutable_down_force()->set_down_force_system(
          veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
    }
    configure(config);
    EXPECT_TRUE(thread_->configured());
    EXPECT_EQ(thread_->srm_system, c.srm_system);
    EXPECT_EQ(thread_->config.config().planter().drive_system(), c.drive);
  }
  // One configure call per configuration packet, none skipped and none doubled.
  EXPECT_EQ(rate_.calls, (std::vector<std::string>{"configure", "configure", "configure"}));
}

TEST_F(PlanterControlThreadTest, TheModelSettingReachesTheModelNowAndWithLaterConfigurations) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(4);
  configure(config);
  EXPECT_EQ(thread_->model.params().pivot_mode, 0);

  // Sent after the first configuration, so the setting has to reach a model that is already set
  // up.
  handle(PlanterControlDisplayConfigPacket{PLANTER_CONTROL_IN_PLANTER_MODEL_SETTING, 1, 1, 0});
  EXPECT_EQ(thread_->model_setting, 1);
  EXPECT_EQ(thread_->model.params().pivot_mode, 1);

  // The changed row count makes this a different configuration. The setting came in its own
  // packet, so the thread has to remember it and apply it again.
  config.mutable_planter()->set_num_rows(6);
  configure(config);
  EXPECT_EQ(thread_->model.params().pivot_mode, 1);
}

TEST_F(PlanterControlThreadTest, EveryMapResetIsAnsweredAndUnknownKindsAreLogged) {
  // The lines for the known kinds are logged only with this switch on; the unspecified ones appear
  // without it, as the next test shows.
  ScopedOption debug(opt::d_planter_control, 1);
  struct Case {
    int32_t kind;
    const char* line;
    std::vector<std::string> rate_calls;
  };
  // Only the VR reset touches rate control: the prescription is cleared first, then the port is
  // configured again. The other kinds must cause no rate call.
  const Case cases[] = {
      {kPlanterControlMapVr, "resetting VR map", {"clear_prescription", "configure"}},
      {kPlanterControlMapSwath, "resetting swath map", {}},
      {kPlanterControlMapPlantable, "resetting plantable map", {}},
      {4, "Unspecified planter control map type (4)", {}},
      {0, "Unspecified planter control map type (0)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    rate_.calls.clear();
    // A fresh inbox for each case, so an answer left by one kind cannot pass for that of the next.
    auto reply = std::make_shared<PooledInbox>();
    handle(PlanterControlResetMapPacket{PLANTER_CONTROL_IN_RESET_MAP, c.kind, reply});
    EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{c.line});
    EXPECT_EQ(rate_.calls, c.rate_calls);
    void* answer = reply->pop();
    ASSERT_NE(answer, nullptr);
    // The answer is 1 for unknown kinds too, so a requester waiting on its inbox gets a reply
    // whatever it asked for.
    EXPECT_EQ(*static_cast<const int32_t*>(answer), 1);
    release_packet(answer);
    // Exactly one answer per request.
    EXPECT_EQ(reply->pop(), nullptr);
  }
}

TEST_F(PlanterControlThreadTest, UnspecifiedMapKindsAreLoggedWithoutTheDebugSwitch) {
  auto reply = std::make_shared<PooledInbox>();
  handle(PlanterControlResetMapPacket{PLANTER_CONTROL_IN_RESET_MAP, 4, reply});
  handle(PlanterControlResetMapPacket{PLANTER_CONTROL_IN_RESET_MAP, kPlanterControlMapSwath, reply});
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"Unspecified planter control map type (4)"});
  // The swath reset logged nothing, yet both requests have been answered.
  for (int answers = 0; answers < 2; ++answers) {
    void* answer = reply->pop();
    ASSERT_NE(answer, nullptr);
    release_packet(answer);
  }
}

TEST_F(PlanterControlThreadTest, TheGpsDataLogFollowsTheFieldWhileLoggingIsEnabled) {
  // Enabled before any field: no file, only the refusal.
  handle(PlanterControlValuePacket{PLANTER_CONTROL_IN_ENABLE_GPS_LOGGING, 0});
  // The wish to log is remembered although no file could be opened, which is why the first field
  // below opens one without another enable packet.
  EXPECT_TRUE(thread_->gps_logging);
  EXPECT_FALSE(thread_->gps_log.is_open());
  EXPECT_TRUE(take_data_log_packets().empty());
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "GPS data log: field folder refused"), 1);

  change_field(kThreadFieldUuid);
  EXPECT_TRUE(thread_->gps_log.is_open());
  // The same field again leaves the file alone, unless the swath log takes
  // the field up anew: then the GPS log is reopened too.
  change_field(kThreadFieldUuid);
  // Makes the port answer true for an unchanged field during the next change only.
  swath_mode_.take_up_same_field = true;
  change_field(kThreadFieldUuid);
  swath_mode_.take_up_same_field = false;
  handle(PlanterControlValuePacket{PLANTER_CONTROL_IN_RESET_SWATH_LOG, 0});
  handle(PlanterControlValuePacket{PLANTER_CONTROL_IN_DISABLE_GPS_LOGGING, 0});
  EXPECT_FALSE(thread_->gps_log.is_open());
  // Disabled: a new field opens nothing.
  change_field("0123-abcd");
  EXPECT_FALSE(thread_->gps_log.is_open());

  // In order: the first field opens; the plain repeat posts nothing; the repeat that is taken up
  // closes and opens; the swath log reset closes and opens with truncation; disabling closes. The
  // last field comes after disabling and adds nothing.
  EXPECT_EQ(take_data_log_packets(), (std::vector<LogPacket>{
                                         {LOGGING_IN_OPEN, 0, kThreadGpsLogPath, ""},
                                         {LOGGING_IN_CLOSE, 0, kThreadGpsLogPath, ""},
                                         {LOGGING_IN_OPEN, 0, kThreadGpsLogPath, ""},
                                         {LOGGING_IN_CLOSE, 0, kThreadGpsLogPath, ""},
                                         {LOGGING_IN_OPEN, DATA_LOG_TRUNCATE, kThreadGpsLogPath, ""},
                                         {LOGGING_IN_CLOSE, 0, kThreadGpsLogPath, ""},
                                     }));
  // The swath port hears of all four field changes, whether or not GPS logging is on.
  EXPECT_EQ(swath_mode_.fields, (std::vector<std::string>{
                                    std::string(kThreadFieldUuid) + " changed", std::string(kThreadFieldUuid) + " same",
                                    std::string(kThreadFieldUuid) + " same", "0123-abcd changed"}));
}

TEST_F(PlanterControlThreadTest, AFieldIdentifierThatIsNoPlainFolderNameOpensNoGpsLog) {
  handle(PlanterControlValuePacket{PLANTER_CONTROL_IN_ENABLE_GPS_LOGGING, 0});
  change_field(kThreadFieldUuid);
  // Drops the open packet and the lines so far, among them the refusal from enabling without a
  // field, so that only the loop's effects are counted.
  take_data_log_packets();
  take_log_lines();
  for (const std::string uuid : {"../etc", "a/b", "..", "/tmp"}) {
    SCOPED_TRACE(uuid);
    change_field(uuid);
    EXPECT_FALSE(thread_->gps_log.is_open());
    // The identifier is still taken as the current field; only the log file is refused.
    EXPECT_EQ(thread_->field_uuid, uuid);
    EXPECT_EQ(count_lines_containing(take_log_line_texts(), "GPS data log: field folder refused"), 1);
  }
  // Four refusals but one close: the first bad identifier closes the valid field's log, and after
  // that no file is open.
  const std::vector<LogPacket> packets = take_data_log_packets();
  EXPECT_EQ(packets, (std::vector<LogPacket>{{LOGGING_IN_CLOSE, 0, kThreadGpsLogPath, ""}}));
}

TEST_F(PlanterControlThreadTest, GpsLoggingStartsFromItsOption) {
  // The option has to be set before the thread is constructed. The fixture's own thread was built
  // in SetUp, before this line, and so keeps logging off.
  ScopedOption logging(opt::log_gps_data, 1);
  PlanterControlThread logging_thread(PlanterControlPorts{}, clock_);
  EXPECT_TRUE(logging_thread.gps_logging);
  EXPECT_FALSE(logging_thread.gps_log.is_open());
  EXPECT_FALSE(thread_->gps_logging);
}

TEST_F(PlanterControlThreadTest, TheCalibrationRowCountNeverReachesPastTheRowBytes) {
  struct Case {
    int32_t count;
    int32_t per_row;
  };
  // The count is held within 0 to 54: -5 gives 0, 55 and 1 << 30 give 54, and values inside the
  // range pass unchanged. The byte span handed over is 54 long in every case.
  for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{3, 3}, Case{54, 54}, Case{55, 54}, Case{1 << 30, 54}}) {
    SCOPED_TRACE(c.count);
    PlanterControlCalRowsPacket packet{};
    packet.type = PLANTER_CONTROL_IN_CAL_ROWS;
    packet.count = c.count;
    handle(packet);
    EXPECT_EQ(rate_.calibration_per_row, c.per_row);
    EXPECT_EQ(rate_.calibration_bytes, 54u);
  }
}

TEST_F(PlanterControlThreadTest, TheLintrelControlFlagsReachRateControlAndSwathModule) {
  struct Case {
    uint8_t flags;
    int32_t control_flag;
    bool lintrel_flag;
  };
  // Either of the two lowest bits sets the rate control flag, but only 0x02 sets lintrel_flag.
  // 0x04 shows that other bits are not mistaken for them.
  for (const Case c : {Case{0x00, 0, false}, Case{0x01, 1, false}, Case{0x02, 1, true}, Case{0x04, 0, false}}) {
    SCOPED_TRACE(static_cast<int>(c.flags));
    ThreadComm::PlanterControlFeatureSummaryPacket packet{};
    packet.type = PLANTER_CONTROL_IN_LNM_CONTROL_FLAGS;
    // The flags travel in the srm_present field of the feature summary packet, which this packet
    // type shares.
    packet.srm_present = c.flags;
    handle(packet);
    EXPECT_EQ(rate_.control_flag, c.control_flag);
    EXPECT_EQ(thread_->inputs.lintrel_flag, c.lintrel_flag);
  }
}

TEST_F(PlanterControlThreadTest, AStopOfTheActiveCalibrationIsCarriedOutByTheBookkeeping) {
  handle(start_cal_packet(5));
  EXPECT_EQ(thread_->inputs.active_cal, 5);
  // A start of another id while 5 runs is dropped.
  handle(start_cal_packet(7));
  EXPECT_EQ(thread_->inputs.active_cal, 5);
  // Removes what the starts posted, so the commands counted at the end come from the stop alone.
  drain_thread_outboxes();

  // The handler only notes the request in pending_stop; active_cal is cleared and the command sent
  // by the next periodic().
  handle(PlanterControlStopCalPacket{PLANTER_CONTROL_IN_STOP_CAL_OR_TEST, 5});
  EXPECT_EQ(thread_->inputs.pending_stop, 5);
  thread_->periodic();
  EXPECT_EQ(thread_->inputs.active_cal, 0);
  EXPECT_EQ(thread_->inputs.pending_stop, 0);
  int srm_commands = 0;
  while (std::unique_ptr<ThreadComm::CommInPacket> packet{ThreadComm::comm_in_pop()}) {
    // The queue carries several packet classes, so the cast picks out the SRM commands and the
    // others are freed uncounted.
    const auto* command = dynamic_cast<const ThreadComm::comm_in_srm_cmd*>(packet.get());
    if (command != nullptr && command->command == 16) ++srm_commands;
  }
  EXPECT_EQ(srm_commands, 1);
}

// The start's override word, ramp time and row arrays reach the auto-load:
// a kDose test's rates drive its product, the others' targets the meters.
TEST_F(PlanterControlThreadTest, AStartHandsItsOverrideRampAndRowArraysToTheAutoload) {
  PlanterControlStartCalPacket packet = start_cal_packet(24);
  packet.speed = 5.0f;
  // The tank becomes the kDose product, so the rate below is given for product 1 while product 0
  // gets -1.
  packet.tank = 1;
  packet.ramp_s = 2.5f;
  packet.second_value = 1;
  packet.rates[3] = 7.5f;
  packet.ramp_flags[3] = 1;
  // Row 53 is the last one, so a copy that stops short of the full array would be noticed.
  packet.targets[53][1] = 4.0f;
  handle(packet);
  const AutoloadState& state = thread_->autoload.state();
  EXPECT_EQ(state.override, 1);
  EXPECT_EQ(state.ramp_time, 2.5f);
  EXPECT_EQ(state.kdose_product, 1);
  EXPECT_EQ(state.kdose_target_rate[3], 7.5f);
  EXPECT_EQ(state.kdose_row_enabled[3], 1);
  EXPECT_EQ(state.target_rps[53][1], 4.0f);
  EXPECT_EQ(thread_->autoload.kdose_rate(1, 3, 7.5f, 0.1f), 7.5f);
  EXPECT_EQ(thread_->autoload.kdose_rate(0, 3, 7.5f, 0.1f), -1.0f);

  // A continuation replaces them; the kDose arrays are left to kDose ids.
  packet.rates[3] = 2.0f;
  // The same id while it is running counts as a continuation and is accepted, unlike the start of
  // another id, which is dropped.
  handle(packet);
  EXPECT_EQ(thread_->autoload.state().kdose_target_rate[3], 2.0f);
  // Id 24 has to be stopped and the stop carried out first, or the start of id 21 below would be
  // dropped.
  handle(PlanterControlStopCalPacket{PLANTER_CONTROL_IN_STOP_CAL_OR_TEST, 24});
  thread_->periodic();
  drain_thread_outboxes();

  PlanterControlStartCalPacket insecticide = start_cal_packet(21);
  insecticide.speed = 5.0f;
  insecticide.tank = 1;
  insecticide.tested_rows[2] = 1;
  insecticide.insecticide_rpm = 30.0f;
  insecticide.rates[3] = 9.0f;
  handle(insecticide);
  // The row array becomes a bit mask, one bit per row: row 2 alone gives 1 << 2 = 4.
  EXPECT_EQ(thread_->autoload.state().insecticide_rows, uint64_t{1} << 2);
  EXPECT_EQ(thread_->autoload.state().insecticide_rpm, 30.0f);
  // The 9.0 sent with id 21 is ignored, since only kDose ids write this array; the 2.0 of the
  // continuation stays.
  EXPECT_EQ(thread_->autoload.state().kdose_target_rate[3], 2.0f);
}

TEST_F(PlanterControlThreadTest, StaleSpeedSourcesFallBackToGpsAtTheNextPacket) {
  ScopedOption gps_debug(opt::d_gps, 1);
  // All speed sources are stamped with the same moment, so the single clock step below ages them
  // together.
  thread_->inputs.take_lnm_vr_data(kLintrelSpeedRadar, clock_.monotonic_us());
  thread_->inputs.take_srm_status(2, clock_.monotonic_us());
  thread_->inputs.radar_time_us = clock_.monotonic_us();
  // One microsecond over four seconds, with no new data from any source in between.
  clock_.advance_us(4'000'001);
  take_log_lines();

  handle_value(PLANTER_CONTROL_IN_SYSTEM_CLOCK_CHANGED, 0);
  thread_->periodic();
  EXPECT_EQ(thread_->inputs.lintrel_speed_source, kLintrelSpeedGps);
  EXPECT_EQ(thread_->inputs.drive_speed_source, kDriveSpeedGps);
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(count_lines_containing(lines, "Stale LNM Packet - switching LNM speed source to GPS"), 1);
  EXPECT_EQ(count_lines_containing(lines, "Stale kRotor data - switching kRotor speed source to GPS"), 1);
}

TEST_F(PlanterControlThreadTest, SpacingNewsOlderThanASecondIsForgotten) {
  ThreadComm::PlanterControlSpacingPacket spacing{};
  spacing.type = PLANTER_CONTROL_IN_SPACING;
  spacing.flag = 1;
  spacing.smallest = 1800;
  spacing.zero = 3;
  handle(spacing);
  thread_->periodic();
  EXPECT_TRUE(thread_->model.rows.seeds.planting());
  EXPECT_EQ(thread_->model.rows.seeds.nominal_spacing(), 1800);

  // One microsecond over a second since the spacing packet. Planting, nominal spacing and quality
  // must all return to their defaults together.
  clock_.advance_us(1'000'001);
  thread_->periodic();
  EXPECT_FALSE(thread_->model.rows.seeds.planting());
  EXPECT_EQ(thread_->model.rows.seeds.nominal_spacing(), RowNewSeeds::kDefaultNominalSpacing);
  EXPECT_EQ(thread_->model.rows.seeds.spacing_quality(), 0);
}

TEST_F(PlanterControlThreadTest, TheSwathStateGoesOutOnTheFirstPassAndThenOncePerSecond) {
  thread_->periodic();
  EXPECT_EQ(count_data_comm_packets(ThreadComm::DC_PACKET_TYPE_SWATH_STATE), 1);
  clock_.advance_us(500'000);
  thread_->periodic();
  EXPECT_EQ(count_data_comm_packets(ThreadComm::DC_PACKET_TYPE_SWATH_STATE), 0);
  // Now 1.1 s after the first sending, so the state is due again; at 0.5 s it was not.
  clock_.advance_us(600'000);
  thread_->periodic();
  EXPECT_EQ(count_data_comm_packets(ThreadComm::DC_PACKET_TYPE_SWATH_STATE), 1);
}

TEST_F(PlanterControlThreadTest, KdoseRatesOfAProductOtherThanZeroOrOneAreDropped) {
  // -1 and 2 lie just outside the two products, 1000 far outside; for these neither product may
  // change.
  for (const int32_t product : {-1, 0, 1, 2, 1000}) {
    SCOPED_TRACE(product);
    PlanterControlKdoseVrModePacket packet{};
    packet.type = PLANTER_CONTROL_IN_KDOSE_VR_MODE;
    packet.product = product;
    packet.mode = 2;
    // The rate depends on the product, 3.5 for 0 and 4.5 for 1, so a value written to the wrong
    // product is noticed.
    for (float& rate : packet.rates) rate = 3.5f + static_cast<float>(product);
    handle(packet);
    for (const int kept : {0, 1}) {
      const float expected = kept == product ? 3.5f + static_cast<float>(product) : 0.0f;
      EXPECT_EQ(thread_->model.product_rows[kept][53].manual_rate, expected);
    }
    // Clears both products, or the rates kept from one case would still be there in the next.
    for (auto& rows : thread_->model.product_rows) rows = {};
  }
}

TEST_F(PlanterControlThreadTest, TheLintrelFiftyHertzBlockGivesTheModuleSpeedAtThePacketTime) {
  ThreadComm::PlanterControlLnmSwathPacket packet{};
  packet.type = PLANTER_CONTROL_IN_LNM_SWATH_STATE;
  packet.seconds = 120;
  packet.microseconds = 250'000;
  packet.hz50[0] = 0xE8;  // 1000 hundredths of ft/s, little-endian
  packet.hz50[1] = 0x03;
  handle(packet);
  // Without the fresh flag the speed bytes are ignored, even though they are filled in.
  EXPECT_EQ(thread_->inputs.lintrel_module_us, 0);

  packet.flags = ThreadComm::kLnmSwath50HzFresh;
  handle(packet);
  // 0x03E8 is 1000 hundredths, or 10 ft/s; 10 * 3600 / 5280 = 6.818182 mph.
  EXPECT_NEAR(thread_->inputs.lintrel_module_mph, 6.818182f, 1e-4f);
  // The time is the packet's own, 120 s * 1,000,000 + 250,000 us, not the thread's clock.
  EXPECT_EQ(thread_->inputs.lintrel_module_us, 120'250'000);
}

TEST_F(PlanterControlThreadTest, ControlModuleDataGivesTheExternalSpeedAndTheLift) {
  ThreadComm::PlanterControlCpmPacket packet{};
  packet.type = PLANTER_CONTROL_IN_CPM_DATA;
  packet.time_us = clock_.monotonic_us();
  // 2235 mm/s is 2.235 m/s, and divided by 0.44704 that is 4.9996 mph, hence the tolerance around
  // 5.
  packet.ground_speed_mm_per_s = 2235;
  packet.lift = 1;
  handle(packet);
  EXPECT_NEAR(thread_->gps_filter.alt_speed, 5.0f, 0.01f);
  EXPECT_EQ(thread_->gps_filter.alt_speed_time, packet.time_us);
  EXPECT_TRUE(thread_->lift.cpm_present != 0);
  EXPECT_TRUE(thread_->lift.is_lifted());
}

TEST_F(PlanterControlThreadTest, EveryVrModeStartsWithItsSafetyConditionMet) {
  constexpr int32_t kThreadVrModeOff = 1;
  constexpr int32_t kThreadVrModeManual = 3;
  for (VRControlMode* vr : thread_->all_vr()) {
    vr->set_ln(1);
    vr->set_vr_conf(1);
    vr->set_user_mode(kThreadVrModeManual);
    EXPECT_EQ(vr->vmode(), kThreadVrModeManual);
    // The mode was set to manual, so a control value of off could only come from a condition that
    // is not met. No packet has been handled yet, so this is the state straight after
    // construction.
    EXPECT_NE(vr->control(), kThreadVrModeOff);
  }
}

TEST_F(PlanterControlThreadTest, TheMasterSwitchOfTheIncabStatusTurnsEveryVrModeOff) {
  constexpr int32_t kThreadVrModeOff = 1;
  for (VRControlMode* vr : thread_->all_vr()) {
    vr->set_ln(1);
    vr->set_vr_conf(1);
  }
  struct Case {
    uint8_t switch_status;
    bool off;
  };
  // Only the top bit counts: 0xA2 has it among others, 0x7F has every bit but that one. On and off
  // alternate, so releasing the switch is checked as well.
  const Case cases[] = {{0x80, true}, {0x00, false}, {0xA2, true}, {0x7F, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.switch_status));
    ThreadComm::PlanterControlIncabStatusPacket packet{};
    packet.type = PLANTER_CONTROL_IN_INCAB_STATUS;
    packet.switch_status = c.switch_status;
    handle(packet);
    for (VRControlMode* vr : thread_->all_vr()) {
      // The user's mode must not be off itself, or the check below could not tell the switch's
      // effect from it. The switch changes control() and leaves vmode() as it was.
      ASSERT_NE(vr->vmode(), kThreadVrModeOff);
      EXPECT_EQ(vr->control(), c.off ? kThreadVrModeOff : vr->vmode());
    }
  }
}

TEST_F(PlanterControlThreadTest, RadarPulsesOfTheIncabStatusKeepTheRadarCalibrationAlive) {
  struct Case {
    int32_t pulses;
    RadarCalState state;
  };
  // The two cases differ only in the pulse count, so a report with 0 pulses must not count as a
  // sign of life from the radar.
  const Case cases[] = {{12, RADAR_CAL_STARTING}, {0, RADAR_CAL_RADAR_TIMEOUT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pulses);
    handle_value(PLANTER_CONTROL_IN_RADAR_CALIBRATION, 1);
    ASSERT_EQ(thread_->radar_cal.state(), RADAR_CAL_STARTING);
    const int64_t start_us = clock_.monotonic_us();
    // The report comes 3.5 s into the run and the update at 4.5 s, so the run survives only if the
    // pulses have renewed the radar's time.
    const int64_t report_us = start_us + 3'500'000;
    // Still under the run's speed: the run waits, moving, for its radar.
    thread_->radar_cal.on_location(1.0f, 2.0f, report_us);
    ThreadComm::PlanterControlIncabStatusPacket packet{};
    packet.type = PLANTER_CONTROL_IN_INCAB_STATUS;
    // The packet carries its time in two parts: in the first case 103,500,000 us becomes 103 s and
    // 500,000 us.
    packet.seconds = static_cast<int32_t>(report_us / 1'000'000);
    packet.microseconds = static_cast<int32_t>(report_us % 1'000'000);
    packet.pulses = c.pulses;
    handle(packet);
    thread_->radar_cal.update(start_us + 4'500'000);
    EXPECT_EQ(thread_->radar_cal.state(), c.state);
    // Ends the run, so the next case begins from a new start and not from a timed-out state.
    handle_value(PLANTER_CONTROL_IN_RADAR_CALIBRATION, 0);
    // Moves the clock past every time used in this case, so the next run starts later than all of
    // them.
    clock_.set_monotonic_us(start_us + 10'000'000);
  }
}

TEST_F(PlanterControlThreadTest, TheDisplayUnitsDecideWhetherEncodedCheckStripsArePerHectare) {
  constexpr int32_t kThreadEncodedStrip = 2;
  struct Case {
    int32_t units;
    double pass0;
    double pass1;
  };
  const double per_hectare = 0.404685642;
  // With units 1 the encoded numbers are taken as per hectare and converted to per acre: 3400 *
  // 0.404685642 is about 1375.9 and 14000 about 5665.6. With units 0 they are kept as they are.
  const Case cases[] = {{0, 3400.0, 14000.0}, {1, 3400.0 * per_hectare, 14000.0 * per_hectare}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    // A new thread for each case, so neither the units nor the strip of the previous one carries
    // over.
    thread_ =
        std::make_unique<PlanterControlThread>(PlanterControlPorts{&rate_, &swath_mode_, &idle_vr_report()}, clock_);
    handle(PlanterControlDisplayConfigPacket{PLANTER_CONTROL_IN_PLANTER_MODEL_SETTING, c.units, 0, 0});
    // The one number carries the populations of both passes, which the strip's location then gives
    // separately.
    thread_->check_strip.start_rx_strip(5'034'140.0, 1);
    const CheckStripLocation& strip = thread_->check_strip.location(kThreadEncodedStrip);
    EXPECT_NEAR(strip.population[0], c.pass0, 1e-6);
    EXPECT_NEAR(strip.population[1], c.pass1, 1e-6);
  }
}

}  // namespace
