// The nearby-field question: arming after 2,640 ft without seeds, the
// search every 3 s for the nearest entrance within 200 ft, its texts, the
// answers from the GUI thread and the disarming.
#include "dataproc/system_status/field_prompts/nearby_field_prompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/system_status/field_prompts/nearby_field_prompt_state.h"
#include "packets/data_proc_packets.h"
#include "dataproc/system_status/recording_status_outputs.h"
#include "options/options.h"
#include "recording_field_prompt_services.h"
#include "support/clean_options_test.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr double kNearbyLatitude = 41.5;
constexpr double kNearbyLongitude = -93.6;
// One degree of latitude comes to about 365,225 ft, so 200 ft is about 0.000548 degrees. The
// fields are moved along the meridian only, so no cosine of the latitude enters the distance.
constexpr double kNearbyFeetPerDegree = 131481144.0 / 360.0;
constexpr int64_t kNearbyStartUs = 50'000'000;
constexpr int64_t kNearbyPeriodUs = 3'000'000;

// Runs a real prompt against recording doubles. A test moves the clock by passing now_us, changes
// the record, the services or distance_, then reads back which services were called and what was
// put on the screen. Nothing waits for real time.
class NearbyFieldPromptTest : public CleanOptionsTest {
 protected:
  NearbyFieldPromptTest() {
    reset_system_info();
    reset_system_info_publication();
    // Readiness comes after the two resets, because they would wipe both the status and its
    // published copy.
    set_ready(true);
    // The position is the same point that nearby_add_field measures from, so feet_south is the
    // distance the search should find.
    services_.speed.latitude = kNearbyLatitude;
    services_.speed.longitude = kNearbyLongitude;
  }
  ~NearbyFieldPromptTest() override {
    while (void* packet = ThreadComm::gui_in_pop()) release_packet(packet);
    reset_system_info();
    reset_system_info_publication();
  }

  // The record's status, published for the GUI thread's answer.
  void set_ready(bool ready) {
    // Status 2 counts as ready and 1 does not. The record is changed before publish(), so that the
    // copy carries the new value.
    system_info().system_status = ready ? 2 : 1;
    system_info().publish();
  }

  // A field whose entrance lies feet_south of the position (0: no entrance).
  void nearby_add_field(const std::string& uuid, const std::string& name, const std::string& number, double feet_south,
                        bool deleted = false) {
    // The one client and farm are made with the first field and again after a Clear(). Without
    // them the index 0 accesses on the next line would be out of range.
    if (services_.fields.client_size() == 0) services_.fields.add_client()->add_farm();
    veltrin::protobuf::FieldConfig* field = services_.fields.mutable_client(0)->mutable_farm(0)->add_field();
    field->set_uuid(uuid);
    field->set_name(name);
    field->set_number(number);
    // Zero leaves the entrance coordinates unset, so an entrance exactly at the position cannot be
    // expressed here. A negative value puts the entrance north: -100 lies 100 ft north.
    if (feet_south != 0.0) {
      field->set_entrance_latitude(kNearbyLatitude - feet_south / kNearbyFeetPerDegree);
      field->set_entrance_longitude(kNearbyLongitude);
    }
    field->set_deleted(deleted);
  }

  // Arms the prompt and takes what arming and its first search did.
  void nearby_arm(int64_t now_us = kNearbyStartUs) {
    // 2640 ft is the smallest distance that arms. When nothing holds it back, this single call
    // both arms and searches, and its calls stay recorded in services_ until a test takes them.
    distance_ = 2640.0f;
    prompt_.prompt(&distance_, now_us);
  }

  // Counts the searches since the calls were last taken. Taking them empties the whole list, other
  // calls included, so a second count straight after gives 0 and a test that needs the other calls
  // must read them first.
  int nearby_searches() {
    int searches = 0;
    for (const std::string& call : services_.take_calls()) searches += call == "nearby fields" ? 1 : 0;
    return searches;
  }

  // The services and outputs are declared before the prompt because it is built from references to
  // them and must be destroyed before them.
  RecordingFieldPromptServices services_;
  RecordingStatusOutputs outputs_;
  NearbyFieldPrompt prompt_{services_, outputs_};
  // The caller owns the distance. The prompt gets its address on each call and may set it to 0.
  float distance_ = 0.0f;
  ScopedOption no_log_{opt::disable_system_log, 1};
};

// The threshold is inclusive: 2639.9 ft leaves the prompt silent and without any service call,
// 2640 ft arms it.
TEST_F(NearbyFieldPromptTest, ArmsAfterHalfAMileWithoutSeeds) {
  distance_ = 2639.9f;
  prompt_.prompt(&distance_, kNearbyStartUs);
  EXPECT_TRUE(outputs_.calls.empty());
  EXPECT_TRUE(services_.take_calls().empty());

  distance_ = 2640.0f;
  prompt_.prompt(&distance_, kNearbyStartUs);
  EXPECT_EQ(outputs_.calls, std::vector<std::string>{"field selection prompt"});
  // Arming forgets the declined fields before it searches, so that a field refused in an earlier
  // round can be offered again. Arming by itself leaves the distance as it was.
  EXPECT_EQ(services_.take_calls(), (std::vector<std::string>{"clear declined", "nearby fields"}));
  EXPECT_EQ(distance_, 2640.0f);

  // One microsecond past the period makes a search due while the distance is still at the
  // threshold. The search runs, but the selection prompt must not be repeated.
  prompt_.prompt(&distance_, kNearbyStartUs + kNearbyPeriodUs + 1);  // armed once only
  EXPECT_EQ(outputs_.calls.size(), 1u);
  EXPECT_EQ(services_.take_calls(), std::vector<std::string>{"nearby fields"});
}

TEST_F(NearbyFieldPromptTest, OffersTheNearestEntranceWithin200Feet) {
  struct Field {
    const char* uuid;
    double feet_south;
    bool deleted;
  };
  struct Case {
    const char* name;
    std::vector<Field> fields;
    const char* offered;  // null: nothing
    const char* line;
  };
  // The number at the end of the log line is the squared distance in feet: 200 ft gives 40000 and
  // 100 ft north or south gives 10000. Equal squares keep the field that comes first in the list.
  // The deleted field at 10 ft is passed over, and the one at 900 ft must not hide the one at 199
  // ft.
  const Case cases[] = {
      {"exactly 200 ft", {{"A", 200.0, false}}, "A", "Presented nearby field:  A name, 40000"},
      {"200.1 ft", {{"A", 200.1, false}}, nullptr, nullptr},
      {"the nearer of two", {{"A", 150.0, false}, {"B", -100.0, false}}, "B", "Presented nearby field:  B name, 10000"},
      {"a tie goes to the first", {{"A", 100.0, false}, {"B", -100.0, false}}, "A", nullptr},
      {"a nearer deleted field", {{"A", 150.0, false}, {"B", 10.0, true}}, "A", nullptr},
      {"no entrance", {{"A", 0.0, false}}, nullptr, nullptr},
      {"a far first choice", {{"A", 900.0, false}, {"B", 199.0, false}}, "B", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingStatusOutputs outputs;
    // A new prompt for each case arms anew, while services_ is shared and therefore has its fields
    // cleared.
    NearbyFieldPrompt prompt(services_, outputs);
    services_.fields.Clear();
    for (const Field& field : c.fields) {
      nearby_add_field(field.uuid, std::string(field.uuid) + " name", "", field.feet_south, field.deleted);
    }
    // Lines from the setup and from cases that do not check theirs are dropped, so that only this
    // search's line is compared.
    take_log_lines();
    distance_ = 2640.0f;
    prompt.prompt(&distance_, kNearbyStartUs);
    if (c.offered == nullptr) {
      EXPECT_TRUE(outputs.popups.empty());
      EXPECT_TRUE(take_log_line_texts().empty());
      continue;
    }
    ASSERT_EQ(outputs.popups.size(), 1u);
    EXPECT_EQ(outputs.popups[0].message,
              "Do you want to switch to field &quot;" + std::string(c.offered) + " name&quot;?");
    if (c.line != nullptr) {
      EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{c.line});
    }
  }
}

// The number and the name each appear only if not empty, and the dash only between the two. With
// both empty the question is still posted, with an empty message.
TEST_F(NearbyFieldPromptTest, TheQuestionNamesTheFieldByNumberAndName) {
  struct Case {
    const char* number;
    const char* name;
    const char* text;
  };
  // The popup's message is markup: the operator's names are escaped.
  const Case cases[] = {
      {"12", "Home", "Do you want to switch to field 12 - &quot;Home&quot;?"},
      {"12", "", "Do you want to switch to field 12?"},
      {"", "Home", "Do you want to switch to field &quot;Home&quot;?"},
      {"<7>", "Tom & Jerry", "Do you want to switch to field &lt;7&gt; - &quot;Tom &amp; Jerry&quot;?"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RecordingStatusOutputs outputs;
    NearbyFieldPrompt prompt(services_, outputs);
    services_.fields.Clear();
    // At 50 ft the field is well inside the limit, so each case gets a popup and only its text
    // differs.
    nearby_add_field("U", c.name, c.number, 50.0);
    distance_ = 2640.0f;
    prompt.prompt(&distance_, kNearbyStartUs);
    ASSERT_EQ(outputs.popups.size(), 1u);
    EXPECT_EQ(outputs.popups[0].message, c.text);
    // The position of a button gives its answer: Yes is 1 and No is 2, the values
    // switch_to_nearby_field takes. The third button stays unused.
    EXPECT_EQ(outputs.popups[0].buttons, (std::array<std::string, 3>{"Yes", "No", ""}));
    EXPECT_TRUE(outputs.popups[0].callback);
  }
}

TEST_F(NearbyFieldPromptTest, SearchesOnlyMoreThanThreeSecondsAfterTheLastOrWhenTheClockWentBack) {
  // At 500 ft the field is never offered, so no open question stops the later searches.
  nearby_add_field("FAR", "Far", "", 500.0);
  nearby_arm();
  ASSERT_EQ(nearby_searches(), 1);
  struct Step {
    int64_t now_us;
    int searches;
  };
  // The time counts from the last search, not the last call. At exactly 3,000,000 us nothing runs;
  // one microsecond later a search runs and becomes the new reference, so the next microsecond is
  // too early. Going back to the start gives a negative interval, which searches at once instead
  // of waiting for the clock to catch up.
  const Step steps[] = {
      {kNearbyStartUs + kNearbyPeriodUs, 0},
      {kNearbyStartUs + kNearbyPeriodUs + 1, 1},
      {kNearbyStartUs + kNearbyPeriodUs + 2, 0},
      {kNearbyStartUs, 1},  // earlier than the last search
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.now_us);
    prompt_.prompt(&distance_, step.now_us);
    EXPECT_EQ(nearby_searches(), step.searches);
  }
}

// The three calls up to the first search carry the same time. A search held back by readiness or
// by a snapshot therefore does not use up the period: it runs as soon as the obstacle is gone.
TEST_F(NearbyFieldPromptTest, SearchesOnlyWhenReadyWithoutASnapshotAndNoQuestionShown) {
  nearby_add_field("U", "Home", "", 50.0);
  set_ready(false);
  nearby_arm();
  EXPECT_EQ(nearby_searches(), 0);

  set_ready(true);
  services_.acquiring = true;
  prompt_.prompt(&distance_, kNearbyStartUs);
  EXPECT_EQ(nearby_searches(), 0);

  services_.acquiring = false;
  prompt_.prompt(&distance_, kNearbyStartUs);
  EXPECT_EQ(nearby_searches(), 1);
  EXPECT_EQ(outputs_.popups.size(), 1u);

  // Ten periods later a search would be long overdue, so only the open question can be holding it
  // back.
  prompt_.prompt(&distance_, kNearbyStartUs + 10 * kNearbyPeriodUs);  // the question is shown
  EXPECT_EQ(nearby_searches(), 0);
}

// The hold is set through a free function and not on the prompt, so it acts on state outside the
// object. It stops the search even when ten periods have passed, and releasing it is enough for
// the next call to search.
TEST_F(NearbyFieldPromptTest, NoSearchRunsWhileABoundaryRecordingHoldsThePrompt) {
  nearby_add_field("U", "Home", "", 50.0);
  set_ready(true);
  hold_nearby_field_prompt(true);
  nearby_arm();
  prompt_.prompt(&distance_, kNearbyStartUs + 10 * kNearbyPeriodUs);
  EXPECT_EQ(nearby_searches(), 0);
  EXPECT_TRUE(outputs_.popups.empty());

  hold_nearby_field_prompt(false);
  prompt_.prompt(&distance_, kNearbyStartUs + 20 * kNearbyPeriodUs);
  EXPECT_EQ(nearby_searches(), 1);
}

TEST(NearbyFieldPromptStateTest, ReleasingTheHoldLeavesAnyOtherStateAlone) {
  struct Case {
    int32_t before;
    bool held;
    int32_t after;
  };
  // Holding overrides an open question, while releasing changes only the held state. A switch
  // recorded during a hold therefore survives the release: switched stays switched, and the prompt
  // can still act on it.
  const Case cases[] = {{kNearbyPromptNone, true, kNearbyPromptHeld},
                        {kNearbyPromptShown, true, kNearbyPromptHeld},
                        {kNearbyPromptHeld, false, kNearbyPromptNone},
                        {kNearbyPromptShown, false, kNearbyPromptShown},
                        {kNearbyPromptSwitched, false, kNearbyPromptSwitched}};
  for (const Case& c : cases) {
    nearby_field_prompt_state() = c.before;
    hold_nearby_field_prompt(c.held);
    EXPECT_EQ(nearby_field_prompt_state(), c.after) << c.before << " " << c.held;
  }
  // The last case leaves the shared state at switched, which would otherwise carry over into later
  // tests.
  nearby_field_prompt_state() = kNearbyPromptNone;
}

// Each answer declines the field, even a Yes that was accepted, so it is not offered again in this
// round. Selecting it needs Yes, readiness and no snapshot, and comes before the declining. Only a
// selection that succeeded lets the next prompt() call reset and disarm.
TEST_F(NearbyFieldPromptTest, AnAnswerSwitchesOnlyWithYesWhileReadyAndDeclinesTheField) {
  struct Case {
    const char* name;
    int32_t button;
    bool ready;
    bool acquiring;
    int select_result;
    std::vector<std::string> calls;
    bool switched;  // the next call resets the distance and disarms
  };
  const Case cases[] = {
      {"yes", 1, true, false, 1, {"select U", "decline U"}, true},
      {"yes, selection failed", 1, true, false, 0, {"select U", "decline U"}, false},
      {"no", 2, true, false, 1, {"decline U"}, false},
      {"yes, not ready", 1, false, false, 1, {"decline U"}, false},
      {"yes, snapshot", 1, true, true, 1, {"decline U"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingStatusOutputs outputs;
    NearbyFieldPrompt prompt(services_, outputs);
    services_.fields.Clear();
    nearby_add_field("U", "Home", "", 50.0);
    distance_ = 2640.0f;
    prompt.prompt(&distance_, kNearbyStartUs);
    ASSERT_EQ(outputs.popups.size(), 1u);
    // Removes the calls made by arming and searching, so that the comparison below sees the answer
    // alone.
    services_.take_calls();
    take_log_lines();

    set_ready(c.ready);
    services_.acquiring = c.acquiring;
    services_.select_result = c.select_result;
    prompt.switch_to_nearby_field(c.button);
    EXPECT_EQ(services_.take_calls(), c.calls);
    // Two calls mean that a selection was tried. It logs one line even when it fails; a plain
    // decline logs none.
    EXPECT_EQ(take_log_line_texts().size(), c.calls.size() == 2 ? 1u : 0u);
    // The case's obstacle is lifted before the next call. Otherwise a missing search could come
    // from the obstacle and not from the switch.
    set_ready(true);
    services_.acquiring = false;

    // Answered: the search runs again after its period, unless switched.
    prompt.prompt(&distance_, kNearbyStartUs + kNearbyPeriodUs + 1);
    EXPECT_EQ(distance_, c.switched ? 0.0f : 2640.0f);
    EXPECT_EQ(nearby_searches(), c.switched ? 0 : 1);
  }
}

TEST_F(NearbyFieldPromptTest, TheSwitchLineNamesTheField) {
  nearby_add_field("U", "Home", "", 50.0);
  nearby_arm();
  // Drops the line written when the field was offered, leaving only the line of the switch.
  take_log_lines();
  prompt_.switch_to_nearby_field(1);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"Switching to field Home"});
}

TEST_F(NearbyFieldPromptTest, TheQuestionsAnswerIsPostedToDataProcessing) {
  nearby_add_field("U", "Home", "", 50.0);
  nearby_arm();
  ASSERT_EQ(outputs_.popups.size(), 1u);
  services_.take_calls();
  // The popup's callback runs on the thread that answers. It may only post a packet, since
  // handling the answer there would touch the prompt from the wrong thread.
  outputs_.popups[0].callback(1);
  EXPECT_TRUE(services_.take_calls().empty()) << "the answer is not handled on the answering thread";
  void* packet = ThreadComm::data_proc_in_pop();
  ASSERT_NE(packet, nullptr);
  // The packet begins with its command as an int32_t, and the button follows as the first value.
  // The packet is handed back after reading, and the inbox must then be empty: one answer, one
  // packet.
  EXPECT_EQ(*static_cast<const int32_t*>(packet), PROC_CMD_ANSWER_NEARBY_FIELD);
  EXPECT_EQ(static_cast<const DataProcValuesPacket<1>*>(packet)->values[0], 1);
  release_data_proc_packet(packet);
  EXPECT_EQ(ThreadComm::data_proc_in_pop(), nullptr);
}

// The planting call comes when a search is due, and must disarm instead of searching. Afterwards
// the distance is 0, so the next call, again past the period, stays idle until 2640 ft are reached
// once more.
TEST_F(NearbyFieldPromptTest, PlantingAgainDisarmsAndResetsTheDistance) {
  nearby_add_field("FAR", "Far", "", 500.0);
  nearby_arm();
  system_info().planting = 1;
  prompt_.prompt(&distance_, kNearbyStartUs + kNearbyPeriodUs + 1);
  EXPECT_EQ(distance_, 0.0f);
  system_info().planting = 0;
  prompt_.prompt(&distance_, kNearbyStartUs + 2 * kNearbyPeriodUs + 2);
  EXPECT_EQ(nearby_searches(), 1);  // only the first, armed one

  nearby_arm(kNearbyStartUs + 3 * kNearbyPeriodUs + 3);  // arming again asks again
  EXPECT_EQ(outputs_.calls, (std::vector<std::string>{"field selection prompt", "field selection prompt"}));
}

// Planting with 3000 ft covered would reset the distance in mode 0. In the other modes the
// caller's value must stay untouched, and a null distance must return without any effect.
TEST_F(NearbyFieldPromptTest, OutsideModeZeroOrWithoutADistanceNothingHappens) {
  nearby_add_field("U", "Home", "", 50.0);
  prompt_.prompt(nullptr, kNearbyStartUs);
  for (int mode : {1, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    system_info().system_mode = static_cast<uint8_t>(mode);
    system_info().planting = 1;
    distance_ = 3000.0f;
    prompt_.prompt(&distance_, kNearbyStartUs);
    EXPECT_EQ(distance_, 3000.0f);
  }
  EXPECT_TRUE(outputs_.calls.empty());
  EXPECT_TRUE(services_.take_calls().empty());
}

// Answers and searches run against each other on one prompt. The calls are read only after the
// join, so the test does not race with the other thread itself.
TEST_F(NearbyFieldPromptTest, AnAnswerOnAnotherThreadWaitsForTheSearch) {
  nearby_add_field("U", "Home", "", 50.0);
  nearby_arm();
  ASSERT_EQ(outputs_.popups.size(), 1u);
  const auto answer = [this](int32_t button) { prompt_.switch_to_nearby_field(button); };
  std::thread gui([&] {
    for (int i = 0; i < 200; ++i) answer(2);
  });
  // Each step is one microsecond longer than the period, so the time alone never holds a search
  // back and the two threads meet as often as possible.
  for (int i = 0; i < 200; ++i) prompt_.prompt(&distance_, kNearbyStartUs + (i + 1) * (kNearbyPeriodUs + 1));
  gui.join();
  answer(2);
  const std::vector<std::string> calls = services_.take_calls();
  // 200 answers from the thread and one after the join make 201. Each must decline the field,
  // whether or not a question was open at that moment.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "decline U"), 201);
}

}  // namespace
