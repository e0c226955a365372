// The prompts the model raises itself: the detailed-log notices, the
// new-field prompt with its answer, the benchmark-strip prompts with the
// planter-control cancel, and the planting-outside-map question.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/cff_test_support.h"
#include "gui_data_fixture.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"
#include "support/posted_popups.h"
#include "support/scoped_live_field.h"

namespace {

using Status = veltrin::protobuf::FieldConfig_CheckStripStatus;
using veltrin::protobuf::FieldConfig;

constexpr const char* kNextPass =
    "A Benchmark Strip will be planted on the next pass. Press Cancel to disable this Benchmark Strip.";
constexpr const char* kThisPass =
    "A Benchmark Strip is being planted on this pass. Press Cancel to disable this Benchmark Strip.";
constexpr const char* kNewField = "Do you want to proceed to the field selection window to select a new field?";

// Takes every packet out of the planter control inbox and returns their types in arrival order.
// Reading through an int32_t pointer relies on each packet starting with its type. The inbox is
// empty afterwards, so a later call sees only what was posted since; the cancel test uses this to
// tell its two answers apart.
std::vector<int32_t> planter_control_types() {
  std::vector<int32_t> types;
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    types.push_back(*static_cast<const int32_t*>(packet));
    release_packet(packet);
  }
  return types;
}

// Posts a default configuration whose selected field holds the given strips in the given order.
// The order matters, because the prompt goes by the first strip that is preparing or running. Each
// call builds its list from nothing, so no strip survives from the call before, and nothing
// reaches the model until apply_waiting runs.
void post_strip_statuses(const std::vector<Status>& statuses) {
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef::make_default();
  FieldConfig* field = data.selected_field.mutable_field();
  for (const Status status : statuses) field->add_check_strip_status(status);
  post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
}

// What one pass posted: the messages of the posts, and how many cancels.
struct Prompts {
  std::vector<std::string> posted;
  int cancels = 0;
  std::vector<PostedPopup> all;
};

// Empties the GUI inbox and sorts its popup requests by action. The list in all keeps posts and
// cancels together in arrival order, so its first entry is the prompt only when no cancel came
// before it; tests that answer a prompt check the size first.
Prompts take_prompts() {
  Prompts prompts;
  for (PostedPopup& request : take_gui_inbox().popups) {
    if (request.action == GUI_POPUP_POST) prompts.posted.push_back(request.popup.message);
    if (request.action == GUI_POPUP_CANCEL) ++prompts.cancels;
    // The move comes last because the action and the message are still read from the request
    // above.
    prompts.all.push_back(std::move(request));
  }
  return prompts;
}

TEST_F(GuiDataTest, TheDetailedLogNoticesFollowTheChangesOfItsState) {
  const std::string enabled =
      "The detailed log data is now enabled. If the log is not disabled manually, it will be automatically disabled "
      "after one minute.";
  const std::string disabled =
      "The detailed system log has been disabled. You can copy the log file to a USB flash drive using the Export "
      "System Data Log button.";
  // The rows run against one model, so each depends on the state the row before left. A notice
  // belongs to a change between zero and nonzero: 0 to 1 posts the enabled text, 1 to 1 posts
  // nothing, 0 to 5 posts it again, and 5 to 2 is silent because both count as on.
  const struct {
    int32_t on;
    std::vector<std::string> notices;
  } cases[] = {{0, {}}, {1, {enabled}}, {1, {}}, {0, {disabled}}, {0, {}}, {5, {enabled}}, {2, {}}};
  for (const auto& c : cases) {
    post_struct<GuiDetailedLogStatePacket>(GUI_DATA_IN_DETAILED_LOG_STATE, c.on);
    apply_waiting();
    // The change bit is expected for each packet, also for the rows that post no notice.
    EXPECT_EQ(model().change_word(2) & 0x40000, 0x40000u);
    EXPECT_EQ(take_prompts().posted, c.notices) << "on " << c.on;
    // The state is kept as it was sent, so 5 reads back as 5 and is not reduced to 1.
    EXPECT_EQ(model().detailed_log_on(), c.on);
  }
}

TEST_F(GuiDataTest, TheNewFieldPromptIsRefusedOnSomeWindowsAndWhileABoundaryIsRecorded) {
  // The accepted windows 120 and 129 stand directly beside the refused 121 and 128, and boundary
  // state 6 directly above the refused 5, so a limit moved by one shows up here. Boundary state 1
  // still lets the prompt through.
  const struct {
    int32_t window;
    int32_t boundary;
    bool prompt;
  } cases[] = {{-1, 0, false}, {9, 0, false},  {38, 0, false}, {121, 0, false}, {128, 0, false},
               {0, 0, true},   {120, 0, true}, {129, 1, true}, {0, 2, false},   {0, 5, false},
               {0, 6, true}};
  for (const auto& c : cases) {
    Gui::set_current_window(c.window);
    model().set_boundary_state(c.boundary);
    post_bare(GUI_DATA_IN_NEW_FIELD_PROMPT);
    apply_waiting();
    const Prompts prompts = take_prompts();
    EXPECT_EQ(prompts.posted, c.prompt ? std::vector<std::string>{kNewField} : std::vector<std::string>{})
        << "window " << c.window << " boundary " << c.boundary;
    // The emptiness check keeps a missing prompt a plain test failure instead of an access past
    // the end of the list.
    if (c.prompt && !prompts.all.empty()) {
      EXPECT_EQ(prompts.all[0].popup.buttons, (std::array<std::string, 3>{"Yes", "No", ""}));
    }
  }
  EXPECT_TRUE(take_gui_types().empty()) << "a refused prompt is not kept";
}

TEST_F(GuiDataTest, YesToTheNewFieldPromptMakesTheWaitingSelectionCurrentUnderOneLockHold) {
  ScopedLiveField field;
  cff_test::RecordingLinks links;
  // The model's code now holds a pointer to a local object, so the links must be set back to null
  // before this test returns.
  set_cff_links(&links);
  {
    // The inner scope lets the lock go before the prompt is answered. A std::mutex cannot be taken
    // twice by the same thread, and the answer works on this same store.
    std::lock_guard<std::mutex> lock(cff_store().lock);
    cff_store().selected = {0, 0, 0};
    // Starting from an index that differs from the selection makes the change by Yes visible at
    // the end.
    cff_store().current = {-1, -1, -1};
  }
  Gui::set_current_window(0);
  post_bare(GUI_DATA_IN_NEW_FIELD_PROMPT);
  apply_waiting();
  Prompts prompts = take_prompts();
  ASSERT_EQ(prompts.all.size(), 1u);
  // Buttons are numbered from 1 in the order of the button array, so 2 is No and 1 is Yes.
  prompts.all[0].popup.callback(2);
  EXPECT_TRUE(links.currents.empty()) << "No does nothing";
  prompts.all[0].popup.callback(1);
  set_cff_links(nullptr);
  ASSERT_EQ(links.currents.size(), 1u);
  EXPECT_EQ(links.currents[0].field().name(), "Field");
  // The link has to be called after the store's lock is released; a call made while it is held
  // would be counted here.
  EXPECT_EQ(links.calls_under_lock, 0);
  std::lock_guard<std::mutex> lock(cff_store().lock);
  EXPECT_EQ(cff_store().current, (FieldIndex{0, 0, 0}));
}

TEST_F(GuiDataTest, TheBenchmarkStripPromptsFollowTheFirstPreparingOrRunningStrip) {
  // The rows are successive configurations for one model. After "preparing" has shown the
  // next-pass prompt, "in progress" cancels it and posts the this-pass prompt, moving the flags
  // from 1, 0 to 0, 1. A repeated state posts nothing, and an ended strip only cancels. "No
  // strips" cancels nothing because no prompt is left by then.
  const struct {
    const char* what;
    std::vector<Status> statuses;
    std::vector<std::string> posted;
    int cancels;
    int32_t next_shown;
    int32_t current_shown;
  } cases[] = {
      {"complete, preparing, in progress", {FieldConfig::CHECK_STRIP_COMPLETE, FieldConfig::CHECK_STRIP_PREPARING,
        FieldConfig::CHECK_STRIP_IN_PROGRESS}, {kNextPass}, 0, 1, 0},
      {"the same again", {FieldConfig::CHECK_STRIP_PREPARING}, {}, 0, 1, 0},
      {"in progress", {FieldConfig::CHECK_STRIP_IN_PROGRESS}, {kThisPass}, 1, 0, 1},
      {"still in progress", {FieldConfig::CHECK_STRIP_CANCELLED, FieldConfig::CHECK_STRIP_IN_PROGRESS}, {}, 0, 0, 1},
      {"complete", {FieldConfig::CHECK_STRIP_COMPLETE}, {}, 1, 0, 0},
      {"no strips", {}, {}, 0, 0, 0},
      {"preparing again", {FieldConfig::CHECK_STRIP_PREPARING}, {kNextPass}, 0, 1, 0},
      {"incomplete", {FieldConfig::CHECK_STRIP_INCOMPLETE}, {}, 1, 0, 0},
  };
  for (const auto& c : cases) {
    post_strip_statuses(c.statuses);
    apply_waiting();
    const Prompts prompts = take_prompts();
    EXPECT_EQ(prompts.posted, c.posted) << c.what;
    EXPECT_EQ(prompts.cancels, c.cancels) << c.what;
    EXPECT_EQ(model().benchmark_next_shown(), c.next_shown) << c.what;
    EXPECT_EQ(model().benchmark_current_shown(), c.current_shown) << c.what;
  }
}

TEST_F(GuiDataTest, CancelOnABenchmarkStripPromptCancelsTheStripAtThePlanterControl) {
  post_strip_statuses({FieldConfig::CHECK_STRIP_IN_PROGRESS});
  apply_waiting();
  Prompts prompts = take_prompts();
  // A size of one also shows that no cancel is sent when no earlier prompt was up.
  ASSERT_EQ(prompts.all.size(), 1u);
  const Gui::Popup& prompt = prompts.all[0].popup;
  EXPECT_EQ(prompt.buttons, (std::array<std::string, 3>{"OK", "Cancel", ""}));
  prompt.callback(1);
  EXPECT_TRUE(planter_control_types().empty());
  // The answer only sends a packet to the planter control. The shown flag stays at 1 until a later
  // configuration reports another strip state.
  prompt.callback(2);
  EXPECT_EQ(planter_control_types(), std::vector<int32_t>{PLANTER_CONTROL_IN_CANCEL_CHECK_STRIP});
  EXPECT_EQ(model().benchmark_current_shown(), 1) << "the answer leaves the flags to the next configuration";
}

TEST_F(GuiDataTest, PlantingOutsideTheMapAsksWhetherToDeleteTheCoverage) {
  // Two notices in one pass must give two prompts, each with its own distance, not one merged
  // prompt.
  post_value(GUI_DATA_IN_PLANTING_OUTSIDE_MAP, 250);
  post_value(GUI_DATA_IN_PLANTING_OUTSIDE_MAP, 300);
  apply_waiting();
  Prompts prompts = take_prompts();
  ASSERT_EQ(prompts.all.size(), 2u);
  EXPECT_EQ(prompts.posted[0],
            "You are planting 250 ft outside the current swath map.  Do you want to DELETE the existing coverage and "
            "create a NEW map at your current location?");
  EXPECT_EQ(prompts.all[0].popup.buttons, (std::array<std::string, 3>{"Yes", "No", ""}));
  prompts.all[0].popup.callback(2);
  EXPECT_EQ(ThreadComm::mapping_control_in_pop(), nullptr) << "No leaves the map";
  prompts.all[0].popup.callback(1);
  prompts.all[1].popup.callback(1);
  // Each Yes sends its own delete request, so two answers leave exactly two packets to take and
  // release.
  for (int i = 0; i < 2; ++i) {
    void* packet = ThreadComm::mapping_control_in_pop();
    ASSERT_NE(packet, nullptr);
    const auto* request = static_cast<const MappingControlValuePacket*>(packet);
    EXPECT_EQ(request->type, MAPPING_CONTROL_IN_DELETE_SWATH_DATA);
    EXPECT_EQ(request->value, 0);
    release_packet(packet);
  }
}

}  // namespace
