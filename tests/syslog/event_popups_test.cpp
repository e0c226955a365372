// The popups of system events: which posts raise one, the request they
// hand to the GUI, and what each button does.
#include "syslog/event_popups.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "packets/gui_links.h"
#include "support/clean_bus.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"
#include "support/running_system_event_log.h"
#include "syslog/event_posting.h"
#include "syslog/water_separator_links.h"

namespace {

using veltrin::config::PlanterConfig;

// Writes what the buttons ask of the GUI and of the water separator into
// one list of actions.
class PopupRecorder final : public GuiLinks, public WaterSeparatorLinks {
 public:
  bool show_window(int32_t window, int32_t param1, int32_t param2, bool history, int32_t param3) override {
    actions.push_back("window " + std::to_string(window) + " " + std::to_string(param1) + " " + std::to_string(param2) +
                      (history ? " history " : " ") + std::to_string(param3));
    return true;
  }
  void show_system_status_window() override {}
  int32_t current_window_id() const override { return -1; }
  void send_to_current_screen(int, int) override {}
  void restart_application() override {}
  float service_hours() override { return hours; }
  void reset_service_counter() override { actions.push_back("reset water separator"); }

  std::vector<std::string> actions;
  float hours = 0;
};

class EventPopupTest : public BusTest {
 protected:
  EventPopupTest() {
    take_gui_inbox();
    set_gui_links(&recorder_);
    set_water_separator_links(&recorder_);
  }
  ~EventPopupTest() override {
    set_water_separator_links(nullptr);
    set_gui_links(nullptr);
    take_gui_inbox();
  }

  // Shows the popup of `code` on `popups`; the popup posted, if exactly one.
  const Gui::Popup* show(EventPopups& popups, int32_t code, int32_t component_index = -1, bool active = true) {
    const system_log_event_definition_t* definition = syslog_lookup_event(code);
    EXPECT_NE(definition, nullptr) << code;
    if (definition == nullptr) return nullptr;
    popups.show(syslog_new_event_record(*definition, component_index, active, nullptr, nullptr), definition);
    std::vector<Gui::Popup> posted = take_posted_popups();
    if (posted.size() != 1) return nullptr;
    shown_.push_back(std::move(posted.front()));
    return &shown_.back();
  }

  // What pressing `button` on `popup` did. Its changes are then answered
  // as applied in the configuration served, so the next press reads that
  // configuration again.
  std::vector<std::string> press(const Gui::Popup& popup, int32_t button) {
    recorder_.actions.clear();
    config_->take_queued();
    popup.callback(button);
    std::vector<std::string> done = recorder_.actions;
    for (const PlanterConfig& change : config_->take_queued()) done.push_back("change " + change.ShortDebugString());
    config_->accept_kept_commits();
    return done;
  }

  ScopedConfigManager config_{[] {
    PlanterConfig current;
    current.mutable_lintrel()->add_expected(true);
    current.mutable_lintrel()->add_expected(true);
    return current;
  }()};
  PopupRecorder recorder_;
  std::deque<Gui::Popup> shown_;
};

using Actions = std::vector<std::string>;

TEST_F(EventPopupTest, EachVariantHasItsButtonsAndTheirActions) {
  struct Case {
    int32_t code;
    int32_t component_index;
    int32_t id;
    const char* first_label;
    const char* second_label;
    Actions first;
    Actions second;
  };
  const Case cases[] = {
      {501, -1, 501, "Yes", "No", {"change nimbrel { expected: false }"}, {}},
      {588, -1, 588, "OK", "More Info", {"window 76 0 0 history -1"}, {"window 157 9999 588 history -1"}},
      // A module still expected makes the single-setting population variable rate.
      {701,
       0,
       701,
       "Yes",
       "No",
       {"change population { mode: POPULATION_MODE_VARIABLE_RATE } lintrel { expected: false expected: true }"},
       {}},
      {701,
       1,
       701 + (1 << 24),
       "Yes",
       "No",
       {"change population { mode: POPULATION_MODE_VARIABLE_RATE } lintrel { expected: true expected: false }"},
       {}},
      {701, 2, 701 + (2 << 24), "Yes", "No", {}, {}},
      {707, -1, 707, "OK", "More Info", {"window 40 0 0 history -1"}, {"window 157 9999 707 history -1"}},
      {710, 1, 710, "OK", "More Info", {"window 79 -1 -1 history -1"}, {"window 157 9999 710 history -1"}},
      {744, -1, 744, "Yes", "No", {"window 62 -1 -1 history -1"}, {}},
      {801, -1, 801, "Yes", "No", {"change advanced { incab_module_expected: false }"}, {}},
      {971, -1, 971, "OK", "More Info", {"window 76 0 0 history -1"}, {"window 157 9999 971 history -1"}},
      {901, 5, 901, "OK", "More Info", {}, {"window 157 9999 901 history -1"}},
      {8, -1, 8, "OK", "More Info", {}, {"window 157 9999 8 history -1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " at " << c.component_index);
    EventPopups popups;
    const Gui::Popup* popup = show(popups, c.code, c.component_index);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->group, 2);
    EXPECT_EQ(popup->number, c.id);
    EXPECT_EQ(popup->width, 340);
    EXPECT_EQ(popup->height, 260);
    EXPECT_EQ(popup->buttons, (std::array<std::string, 3>{c.first_label, c.second_label, ""}));
    EXPECT_EQ(press(*popup, 1), c.first);
    EXPECT_EQ(press(*popup, 2), c.second);
    EXPECT_EQ(press(*popup, 3), Actions());
  }
}

TEST_F(EventPopupTest, TheMessageIsTheEventNumberAndThePopupTextWithItsPlaceholdersFilled) {
  struct Case {
    int32_t code;
    int32_t component_index;
    const char* message;
  };
  const Case cases[] = {
      {588, -1,
       "Event #588:\n\nNimbrel has been disabled!  Manual Nimbrel mode is available but automatic Nimbrel modes are "
       "disabled due to not having enough active load cells.  Consider adding more load cells."},
      {701, 1,
       "Event #701:\n\nSecondary LNM:  The system was unable to detect the Lintrel Module.  Do you want the system "
       "to assume that Lintrel is not installed?"},
      {1301, (1 << 30) | (3 << 8), "Event #1301:\n\nThe system has lost communication with the kDose HD for row 4."},
  };
  RunningSystemEventLog log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(syslog_post_event(c.code, c.component_index, true, 1, nullptr, nullptr), 1);
    const std::vector<Gui::Popup> posted = take_posted_popups();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, c.message);
  }
}

TEST_F(EventPopupTest, PostsThatMayNotOrCannotRaiseAPopupRaiseNone) {
  struct Case {
    int32_t code;
    int32_t popup_allowed;
  };
  const Case cases[] = {
      {586, 1},                                             // not popup-flagged
      {5, 1},                                               // not popup-flagged
      {308, 1},                                             // popup-flagged, empty popup text
      {309, 1}, {1003, 1}, {1004, 1}, {1005, 1}, {588, 0},  // the poster does not allow it
      {588, 2},
  };
  RunningSystemEventLog log;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " allowed " << c.popup_allowed);
    EXPECT_EQ(syslog_post_event(c.code, 0, true, c.popup_allowed, nullptr, nullptr), 1);
    EXPECT_TRUE(take_posted_popups().empty());
  }
  EXPECT_EQ(log.events().size(), std::size(cases));
}

TEST_F(EventPopupTest, TheEndOfALastingEventWithdrawsItsPopup) {
  struct Case {
    int32_t code;
    bool active;
    bool show;
  };
  const Case cases[] = {
      {553, true, true},                       // lasting, starts
      {553, false, false},                     // lasting, ends
      {701, false, false}, {588, true, true},  // instantaneous, whatever the flag
      {588, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << (c.active ? " active" : " ended"));
    EventPopups popups;
    const Gui::Popup* popup = show(popups, c.code, 0, c.active);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->active, c.show);
    EXPECT_EQ(popup->number, c.code);
  }
}

TEST_F(EventPopupTest, OnlyTheFirstUnconfiguredMotorPopupOpensTheMotorSetup) {
  EventPopups popups;
  const Gui::Popup first = *show(popups, 707);
  const Gui::Popup later = *show(popups, 707);
  EXPECT_EQ(first.number, later.number);
  EXPECT_EQ(press(first, 1), Actions{"window 40 0 0 history -1"});
  EXPECT_EQ(press(later, 1), Actions());
  EXPECT_EQ(press(later, 2), Actions{"window 157 9999 707 history -1"});
  EXPECT_EQ(later.buttons, first.buttons);
}

TEST_F(EventPopupTest, CompletedOnTheWaterSeparatorLogsTheServiceAndResetsItsCounter) {
  RunningSystemEventLog log;
  recorder_.hours = 12.34f;
  EventPopups popups;
  const Gui::Popup popup = *show(popups, 553, -1, true);
  EXPECT_EQ(popup.buttons, (std::array<std::string, 3>{"Completed", "Ignore", ""}));

  EXPECT_EQ(press(popup, 2), Actions());
  EXPECT_TRUE(log.events().empty());

  EXPECT_EQ(press(popup, 1), Actions{"reset water separator"});
  const std::vector<SyslogEventRecord> events = log.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].event_code, 586);
  EXPECT_EQ(events[0].component_index, 0);
  EXPECT_EQ(events[0].text, " (12.3 hrs)");
  EXPECT_TRUE(take_posted_popups().empty());  // 586 raises none
}

TEST_F(EventPopupTest, TheLintrelListGrowsOnlyForAModuleThatStaysExpected) {
  struct Case {
    std::vector<bool> current;
    int32_t module;
    const char* change;  // empty: none
  };
  const Case cases[] = {
      {{true}, 0, "lintrel { expected: false }"},
      {{true}, 1, "lintrel { expected: true }"},
      {{false, true}, 0, "lintrel { expected: false expected: true }"},
      {{true, true, true}, 1, "lintrel { expected: true expected: false expected: true }"},
      {{}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current.size() << " entries, module " << c.module);
    PlanterConfig current;
    current.mutable_population()->set_mode(veltrin::config::PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE);
    for (bool expected : c.current) current.mutable_lintrel()->add_expected(expected);
    ScopedConfigManager config(current);
    EventPopups popups;
    const Gui::Popup popup = *show(popups, 701, c.module);
    popup.callback(1);
    std::vector<std::string> changes;
    for (const PlanterConfig& change : config->take_queued()) changes.push_back(change.ShortDebugString());
    EXPECT_EQ(changes, *c.change == '\0' ? std::vector<std::string>() : std::vector<std::string>{c.change});
  }
}

}  // namespace
