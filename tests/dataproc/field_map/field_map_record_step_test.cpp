// The cycle's field-map step: it runs only for a new record time without
// pending requests, completes and publishes the pending record of the mode
// while logging is active, and empties it for reuse otherwise.
#include "dataproc/field_map/field_map_record_step.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_data_snapshot.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/field_map/field_map_logging.h"
#include "dataproc/field_map/field_map_members.h"
#include "dataproc/field_map/record_completion.h"
#include "dataproc/field_map/record_sources_fake.h"
#include "packets/gps_status_block.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/system_info/system_info_data.h"
#include "options/options.h"
#include "packets/hex_shaft_error.h"
#include "packets/population_status.h"
#include "support/manual_clock.h"

using veltrin::event::FieldMapLegacyDataEvent;
using veltrin::event::FieldMapSidedressDataEvent;

namespace {

// Microseconds, shared by the manual clock, the step's inputs and the completion context, so no
// time passes between them during a step.
constexpr int64_t kRecordStepNowUs = 900'000'000;

}  // namespace

// Counts the events the logging object sends out. Completed records leave through the record
// sources fake instead, which is why a test can tell a start event from a published record.
class RecordStepLoggingServices : public FieldMapServices {
 public:
  void publish(std::shared_ptr<veltrin::event::EventObject>) override { ++published; }
  int published = 0;
};

class FieldMapRecordStepTest : public ::testing::Test {
 protected:
  // The table test also calls this before each case. A publishing step leaves the record pointer
  // null, so both records are made anew, and the 12 in each serves as a marker: still 12 means the
  // record was left alone, 0 means it was emptied.
  void SetUp() override {
    reset_options_to_defaults();
    info_.system_status = 2;
    speed_.gps_time_s = 4242;
    members_.field_map_restart_request = 0;
    members_.field_map_stop_request = 0;
    // Any value but zero stands for a record waiting to be handled; zero makes the step do
    // nothing.
    members_.record_time_us = kRecordStepNowUs - 10;
    members_.legacy_record = std::make_shared<FieldMapLegacyDataEvent>();
    members_.sidedress_record = std::make_shared<FieldMapSidedressDataEvent>();
    members_.legacy_record->record().new_seeds[0] = 12;
    members_.sidedress_record->record()[0] = 12;
  }
  void TearDown() override { reset_options_to_defaults(); }

  // Reads the mode from the fixture when called, so a test sets the mode, planting flags and state
  // first. The last planting time equals the present time, which leaves no gap since planting for
  // the step to act on.
  void run_step() {
    FieldMapStepInputs inputs{info_, speed_, lift_, config_data_};
    inputs.system_mode = info_.system_mode;
    inputs.now_us = kRecordStepNowUs;
    inputs.last_planting_time_us = kRecordStepNowUs;
    RecordCompletionContext completion{info_, speed_, population_, hex_shaft_, planter_};
    completion.now_us = kRecordStepNowUs;
    field_map_record_step(logging_, members_, inputs, completion, sources_);
  }

  system_info_data info_;
  gps_status speed_;
  PlanterLiftState lift_;
  population_status_t population_{};
  hex_shaft_error_t hex_shaft_{};
  ThreadComm::ConfigData config_data_;
  veltrin::config::PlanterConfig planter_;
  FieldMapMembers members_;
  ManualClock clock_{kRecordStepNowUs};
  RecordStepLoggingServices logging_services_;
  // Built from the services and the clock, so both have to be declared above it.
  FieldMapLogging logging_{logging_services_, clock_};
  RecordSourcesFake sources_;
};

TEST_F(FieldMapRecordStepTest, OnlyTheModesRecordIsPublishedWhileLoggingIsActive) {
  struct Case {
    const char* name;
    uint8_t system_mode;
    int32_t state;  // before the step; the step keeps it
    bool legacy_published;
    bool sidedress_published;
  };
  const Case cases[] = {
      {"normal, logging", 0, ACTIVELY_LOGGING, true, false},
      {"sidedress, logging", 2, ACTIVELY_LOGGING, false, true},
      {"normal, paused", 0, PAUSED, false, false},
      {"normal, waiting", 0, WAIT_FOR_SEEDS, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // SetUp does not touch the fake, so the list would otherwise still hold the previous case's
    // record.
    sources_.published.clear();
    info_.system_mode = c.system_mode;
    info_.planting = 1;
    info_.sidedress_planting = 1;
    members_.field_map_state = c.state;
    // The planting flags have to agree with the starting state. With planting left at 1, a waiting
    // step would start logging and publish.
    if (c.state == WAIT_FOR_SEEDS) info_.planting = 0;
    if (c.state == PAUSED) info_.planting = info_.sidedress_planting = 0;
    // Second owners of both records, since the step drops its own pointer on publishing and the
    // contents are checked afterwards.
    const std::shared_ptr<FieldMapLegacyDataEvent> legacy = members_.legacy_record;
    const std::shared_ptr<FieldMapSidedressDataEvent> sidedress = members_.sidedress_record;
    run_step();
    ASSERT_EQ(members_.field_map_state, c.state);
    // The record time is used up whether the record was published or emptied.
    EXPECT_EQ(members_.record_time_us, 0);
    EXPECT_EQ(members_.legacy_record == nullptr, c.legacy_published);
    EXPECT_EQ(members_.sidedress_record == nullptr, c.sidedress_published);
    ASSERT_EQ(sources_.published.size(), (c.legacy_published || c.sidedress_published) ? 1u : 0u);
    if (c.legacy_published) {
      EXPECT_EQ(sources_.published[0], legacy);
      EXPECT_EQ(legacy->record().gps_time, 4242u);
      EXPECT_EQ(legacy->record().new_seeds[0], 12);  // the seed fields stay
    }
    if (c.sidedress_published) {
      EXPECT_EQ(sources_.published[0], sidedress);
    }
    // Only the record of the current mode is ever emptied. Normal mode while paused takes the
    // legacy marker from 12 to 0 and leaves the sidedress marker at 12; in sidedress mode while
    // logging neither is emptied.
    const bool legacy_emptied = c.system_mode != 2 && !c.legacy_published;
    const bool sidedress_emptied = c.system_mode == 2 && !c.sidedress_published;
    EXPECT_EQ(legacy->record().new_seeds[0], legacy_emptied ? 0 : 12);
    EXPECT_EQ(sidedress->record()[0], sidedress_emptied ? 0 : 12);
  }
}

TEST_F(FieldMapRecordStepTest, NothingRunsWithoutARecordTimeOrWithARequestPending) {
  struct Case {
    int64_t record_time_us;
    int32_t restart;
    int32_t stop;
  };
  // The first case has no record time; the other two have one but also a restart or a stop
  // request. Planting while waiting for seeds would start logging if the step ran, so an unchanged
  // state shows that it did not.
  for (const Case& c : {Case{0, 0, 0}, Case{kRecordStepNowUs, 1, 0}, Case{kRecordStepNowUs, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.record_time_us << " " << c.restart << " " << c.stop);
    members_.field_map_state = WAIT_FOR_SEEDS;
    members_.record_time_us = c.record_time_us;
    members_.field_map_restart_request = c.restart;
    members_.field_map_stop_request = c.stop;
    info_.planting = 1;
    run_step();
    EXPECT_EQ(members_.field_map_state, WAIT_FOR_SEEDS);
    EXPECT_EQ(members_.record_time_us, c.record_time_us);
    EXPECT_EQ(logging_services_.published, 0);
    EXPECT_EQ(members_.legacy_record->record().new_seeds[0], 12);
  }
}

// The state changes before the record is handled within the same step, so the record that arrives
// with the first seeds is published and not emptied.
TEST_F(FieldMapRecordStepTest, TheStepThatStartsLoggingPublishesItsRecord) {
  members_.field_map_state = WAIT_FOR_SEEDS;
  info_.planting = 1;
  run_step();
  EXPECT_EQ(members_.field_map_state, ACTIVELY_LOGGING);
  EXPECT_EQ(logging_services_.published, 1);  // the start event
  EXPECT_EQ(sources_.published.size(), 1u);
  EXPECT_EQ(members_.legacy_record, nullptr);
}
