// The program's status outputs: each configuration request commits its one
// field, packets reach the planter control and GUI inboxes whole, popups
// and jumps go to the GUI inbox, and the other GUI requests to the
// installed links (nothing without them).
#include "dataproc/system_status/default_status_outputs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "packets/gui_links.h"
#include "packets/gui_packets.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The bytes of every packet waiting in an inbox, oldest first; the inbox is
// left empty.
std::vector<std::vector<unsigned char>> default_outputs_drain(void* (*pop)(), std::size_t size) {
  std::vector<std::vector<unsigned char>> packets;
  // A null from pop means the inbox is empty and ends the loop.
  while (void* packet = pop()) {
    const auto* bytes = static_cast<const unsigned char*>(packet);
    // The bytes are copied before the packet is released. size must not be larger than the packets
    // in the inbox; a size of 0 copies nothing and just empties it.
    packets.emplace_back(bytes, bytes + size);
    release_packet(packet);
  }
  return packets;
}

// Records the one request that has no other visible result, and answers with window 21 so that the
// result differs from the -1 given without links.
class DefaultOutputsLinks final : public GuiLinks {
 public:
  bool show_window(int32_t, int32_t, int32_t, bool, int32_t) override { return true; }
  void show_system_status_window() override { calls.push_back("system status"); }
  int32_t current_window_id() const override { return 21; }
  void send_to_current_screen(int, int) override {}
  void restart_application() override {}

  std::vector<std::string> calls;
};

class DefaultStatusOutputsTest : public ::testing::Test {
 protected:
  // The inboxes belong to the whole program, so packets left by an earlier test are removed before
  // this one counts its own.
  DefaultStatusOutputsTest() {
    take_gui_inbox();
    default_outputs_drain(ThreadComm::planter_control_in_try_pop, 0);
  }
  ~DefaultStatusOutputsTest() override {
    // The links go first, because they point to an object local to the test body that no longer
    // exists here.
    set_gui_links(nullptr);
    take_gui_inbox();
    default_outputs_drain(ThreadComm::planter_control_in_try_pop, 0);
  }

  DefaultStatusOutputs outputs_;
};

TEST_F(DefaultStatusOutputsTest, EachConfigurationRequestCommitsItsOneField) {
  struct Case {
    // Makes a single request on the outputs; change is the text of the configuration change it
    // must queue.
    void (*request)(DefaultStatusOutputs&);
    const char* change;
  };
  const Case cases[] = {
      {[](DefaultStatusOutputs& o) { o.set_expected(ExpectedModule::kIncab, true); },
       "advanced { incab_module_expected: true }"},
      {[](DefaultStatusOutputs& o) { o.set_expected(ExpectedModule::kNimbrel, true); }, "nimbrel { expected: true }"},
      {[](DefaultStatusOutputs& o) { o.set_expected(ExpectedModule::kPcs, false); },
       "planter_control { pcs_expected: false }"},
      {[](DefaultStatusOutputs& o) { o.set_expected(ExpectedModule::kCpm, true); },
       "planter_control { cpm_expected: true }"},
      {[](DefaultStatusOutputs& o) { o.set_expected(ExpectedModule::kSdrm, false); },
       "sensors { seed { sdrm_expected: false } }"},
      {[](DefaultStatusOutputs& o) {
         o.set_last_seed_mode(veltrin::config::PlanterConfig_PlanterSensors_Seed::SEED_MODE_SRM);
       },
       "sensors { seed { last_seed_mode: SEED_MODE_SRM } }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // A new manager for each case, so the queue holds that case's changes and nothing from the one
    // before.
    ScopedConfigManager manager;
    c.request(outputs_);
    std::vector<std::string> changes;
    for (const veltrin::config::PlanterConfig& change : manager->take_queued()) {
      // The text form lists every field that is set, so a request that touched a second field
      // would fail. A flag set to false is printed too, which tells it apart from one left unset.
      changes.push_back(change.ShortDebugString());
    }
    EXPECT_EQ(changes, std::vector<std::string>{c.change});
  }
}

TEST_F(DefaultStatusOutputsTest, BothLintrelFlagsGoInOneChangeSet) {
  ScopedConfigManager manager;
  outputs_.set_lintrel_expected(false, true);
  // Two separate changes could be applied one without the other; a single queued entry keeps the
  // pair of flags together.
  EXPECT_EQ(manager->take_queued().size(), 1u);
}

TEST_F(DefaultStatusOutputsTest, PacketsReachTheirInboxesWhole) {
  outputs_.post_lnm_liquid_state(1, 0, 1);
  // The packet is four 32-bit words: its type, 30, followed by the three arguments in the order of
  // the call.
  const int32_t lnm_words[] = {30, 1, 0, 1};
  const auto* lnm_bytes = reinterpret_cast<const unsigned char*>(lnm_words);
  EXPECT_EQ(default_outputs_drain(ThreadComm::planter_control_in_try_pop, sizeof lnm_words),
            (std::vector<std::vector<unsigned char>>{{lnm_bytes, lnm_bytes + sizeof lnm_words}}));

  const int32_t block[] = {GUI_DATA_IN_PERIPH_CONFIG_CLEAR, -7, 123456};
  outputs_.post_gui_block(block, sizeof block);
  // Posted after the block, so taking packets in order gives the block first.
  outputs_.request_field_selection_prompt();
  // The block whole, then the prompt, which is only as long as its type.
  void* posted_block = ThreadComm::gui_in_pop();
  ASSERT_NE(posted_block, nullptr);
  EXPECT_EQ(std::memcmp(posted_block, block, sizeof block), 0);
  // Taken by hand because the two packets differ in length; the test must release it itself, as
  // the drain helper does for the others.
  release_packet(posted_block);
  const std::vector<std::vector<unsigned char>> prompt =
      default_outputs_drain(ThreadComm::gui_in_pop, sizeof(int32_t));
  ASSERT_EQ(prompt.size(), 1u);
  int32_t prompt_type = 0;
  std::memcpy(&prompt_type, prompt[0].data(), sizeof prompt_type);
  EXPECT_EQ(prompt_type, GUI_DATA_IN_NEW_FIELD_PROMPT);
}

TEST_F(DefaultStatusOutputsTest, PopupsAndJumpsGoToTheGuiInboxAndTheRestToTheInstalledLinks) {
  Gui::Popup popup;
  popup.set_text("Check the planter.");
  // Makes all four requests in one go, so both rounds below send exactly the same things.
  const auto request_all = [&] {
    outputs_.post_popup(popup);
    outputs_.show_system_status_window();
    outputs_.jump_to_window(88, 1, 2);
    return outputs_.current_window_id();
  };
  // The round without links shows that the missing GUI is tolerated: the status window request is
  // dropped and the window id is -1, while the popup and the jump still arrive.
  for (const bool installed : {false, true}) {
    SCOPED_TRACE(installed ? "GUI links" : "no GUI links");
    DefaultOutputsLinks links;
    set_gui_links(installed ? &links : nullptr);
    EXPECT_EQ(request_all(), installed ? 21 : -1);
    EXPECT_EQ(links.calls, installed ? std::vector<std::string>{"system status"} : std::vector<std::string>());
    // Also empties the inbox, so the second round again finds one popup and one jump.
    const GuiInboxContent inbox = take_gui_inbox();
    ASSERT_EQ(inbox.popups.size(), 1u);
    EXPECT_EQ(inbox.popups[0].action, GUI_POPUP_POST);
    EXPECT_EQ(inbox.popups[0].popup.message, "Check the planter.");
    // The popup was posted without a group, and the value is 1 in both rounds.
    EXPECT_EQ(inbox.popups[0].popup.group, 1) << "a popup without a key gets one";
    ASSERT_EQ(inbox.jumps.size(), 1u);
    EXPECT_EQ(inbox.jumps[0].window, 88);
    EXPECT_EQ(inbox.jumps[0].param1, 1);
    EXPECT_EQ(inbox.jumps[0].param2, 2);
    // links ends with each round, so it is uninstalled before it goes out of scope.
    set_gui_links(nullptr);
  }
}

}  // namespace
