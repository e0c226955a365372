// The insecticide control screen (window 31) laid out from its text-box
// table: where each box lands in the content area, its look and label, the
// rows the table reader skips, and the screen as it is painted.
#include "gui/row_drives/config_krotor_insecticide_control_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_queries.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/sections/core/kdose_section_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_registry.h"
#include "packets/krotor_insecticide_status.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::protobuf::VariableRateCommand;
using Insecticide = veltrin::config::PlanterConfig_Insecticide;
using Control = ConfigKRotorInsecticideControlScreen;

constexpr int kInsecticideControlWindow = 31;
// The insecticide's byte of the system information's feature status.
constexpr int kInsecticidePresenceFeature = 3;
constexpr RgbColor kLabelYellow{1, 1, 0};

// Shows the screen straight from the registry without loading a planter, which is enough for
// checks of the text-box table and the layout made from it.
class InsecticideControlScreenTest : public ConfigScreenTest {
 protected:
  static ConfigKRotorInsecticideControlScreen& shown_insecticide_control_screen() {
    return show_registry_screen<ConfigKRotorInsecticideControlScreen>(kInsecticideControlWindow);
  }
};

// Walks the boxes by position, comparing each with the case of the same index and then with the
// table row it was built from. The cases must therefore stay in the table's order, and a box added
// to the table needs a case here.
TEST_F(InsecticideControlScreenTest, EveryRowLaysItsBoxOutInTheContentArea) {
  struct Case {
    Rect rect;  // in the window, clipped to the content area
    int font;
    int min_font;
    // One value serves two checks, as the box's style and its border are both expected to equal
    // it.
    int framed;
    RgbColor text_colour;
    const char* label;  // null: no label, the box stays empty
  };
  // The last box, y 409 to 479, covers the two lines at 416 and 448 and the bottom of the one at
  // 384. They share that space because the message and the section lines are not shown together,
  // as the visibility checks further down confirm.
  const Case cases[] = {
      {{177, 146, 91, 48}, 28, 20, 0, kWhite, "Section A"},
      {{177, 206, 91, 48}, 28, 20, 0, kWhite, "Section B"},
      {{177, 266, 91, 48}, 28, 20, 0, kWhite, "Section C"},
      {{21, 202, 128, 26}, 16, 14, 1, kBlack, nullptr},
      {{21, 384, 500, 30}, 16, 14, 0, kWhite, nullptr},
      {{21, 416, 500, 30}, 16, 14, 0, kWhite, nullptr},
      {{21, 448, 500, 30}, 16, 14, 0, kWhite, nullptr},
      {{21, 409, 500, 70}, 20, 20, 0, kLabelYellow, "No Active Sections"},
  };
  ConfigKRotorInsecticideControlScreen& screen = shown_insecticide_control_screen();
  EXPECT_TRUE(screen.framed());
  EXPECT_STREQ(screen.title_box().text(), "kRotor Insecticide Control");
  for (int i = 0; i < kInsecticideControlBoxes; ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    TextBox& box = screen.box(i);
    EXPECT_EQ(box.rect(), c.rect);
    EXPECT_EQ(box.halign(), kAlignCentre);
    EXPECT_EQ(box.font_size(), c.font);
    EXPECT_EQ(box.min_font_size(), c.min_font);
    EXPECT_EQ(box.suffix_shrink(), 3);
    EXPECT_EQ(box.style(), c.framed);
    EXPECT_EQ(box.border(), c.framed);
    EXPECT_EQ(box.bg(), kBoxGrey);
    EXPECT_EQ(box.fg(), c.text_colour);
    EXPECT_EQ(text_in(box), c.label == nullptr ? "" : c.label);

    // A label was translated when the table was built and is kept there;
    // the other rows hold the empty text.
    const TextArg& label = insecticide_control_text_boxes()[static_cast<std::size_t>(i)].text;
    // Holds for the unlabelled rows too: their empty default text also counts as translatable, so
    // this check comes before the split between the two kinds of row.
    EXPECT_TRUE(label.translatable());
    if (c.label == nullptr) {
      EXPECT_TRUE(label == TextArg());
      continue;
    }
    EXPECT_STREQ(label.text_spec().message_id, c.label);
    // Stops the test if there is no translation, since the comparison below would then prove
    // nothing.
    ASSERT_NE(label.translation(), nullptr);
    EXPECT_EQ(label.plain_text(), label.translation());
  }
}

// A row is taken only if its id equals its position in the table. Both coordinate modes are run,
// to show that the skip does not depend on the framed flag.
TEST_F(InsecticideControlScreenTest, TheTableReaderSkipsARowNotAtItsPositionAndKeepsItsBox) {
  struct Case {
    const char* name;
    int framed;
    Rect first_rect;
  };
  // The same first row lands at 177,146 when framed and at 176,95 when not, so framing shifts a
  // box by 1 across and 51 down while its size stays 91 by 48.
  const Case cases[] = {
      {"framed", 1, {177, 146, 91, 48}},
      {"window coordinates", 0, {176, 95, 91, 48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This is a copy, so changing an id here leaves the shared table intact for other tests.
    auto rows = insecticide_control_text_boxes();
    // Row 2 now claims position 5 and has to be skipped. Rows after it must still be read, which
    // the label of box 7 shows.
    rows[2].id = 5;
    ConfigKRotorInsecticideControlScreen screen(kInsecticideControlWindow);
    TextBox boxes[kInsecticideControlBoxes];
    // Box 2 gets a rectangle, alignment and text that the table would not give it, so any write by
    // the reader would show.
    const Rect kept_rect{3, 4, 50, 20};
    boxes[2].set_geometry(nullptr, &kept_rect, kAlignLeft, 12, 10, 1);
    boxes[2].set_text(nullptr, TextArg("kept"));
    screen.set_text_boxes(rows.data(), boxes, kInsecticideControlBoxes, c.framed);
    EXPECT_EQ(screen.framed(), c.framed == 1);
    EXPECT_EQ(boxes[0].rect(), c.first_rect);
    EXPECT_EQ(text_in(boxes[1]), "Section B");
    EXPECT_EQ(boxes[2].rect(), kept_rect);
    EXPECT_EQ(boxes[2].halign(), kAlignLeft);
    EXPECT_EQ(text_in(boxes[2]), "kept");
    EXPECT_EQ(text_in(boxes[7]), "No Active Sections");
  }

  // Without a table, boxes or count nothing is taken.
  ConfigKRotorInsecticideControlScreen screen(kInsecticideControlWindow);
  // Each of the three calls lacks one thing: the table, the boxes or the count. The box must keep
  // its default rectangle, and the screen stays framed although every call passed 0, so a refused
  // call leaves that flag alone too.
  TextBox untouched[1];
  screen.set_text_boxes(nullptr, untouched, 1, 0);
  screen.set_text_boxes(insecticide_control_text_boxes().data(), nullptr, 1, 0);
  screen.set_text_boxes(insecticide_control_text_boxes().data(), untouched, 0, 0);
  EXPECT_EQ(untouched[0].rect(), Rect{});
  EXPECT_TRUE(screen.framed());
}

// The control screen's fixture: a planter whose insecticide has two
// active sections (A on rows 1-4, B custom on rows 5-6), set points and
// the kRotor insecticide present, in a rate-control mode.
class InsecticideControlTest : public CropScreenTest {
 protected:
  // Commands queued up to this point are dropped, because only_command() expects exactly one and
  // would count them.
  void SetUp() override {
    CropScreenTest::SetUp();
    take_data_proc_commands();
  }
  // Posts the insecticide as absent with mode 0 so that the next test does not start from this
  // one's state, then drops any commands left in the queue before the base fixture is torn down.
  void TearDown() override {
    post_insecticide(false, 0, 0);
    take_data_proc_commands();
    CropScreenTest::TearDown();
  }
  // Set points run 1.0, 2.0 and so on, so the button at index n shows n + 1. The section rates are
  // 1.0, 2.0 and 3.0. A cal_mass of 0 gives the incomplete calibration case.
  static PlanterConfig insecticide_planter(int set_points = 8, double cal_mass = 2.0) {
    PlanterConfig config;
    config.mutable_planter()->set_num_rows(8);
    config.mutable_planter()->set_effective_row_spacing(30.0f);
    Insecticide& insecticide = *config.mutable_insecticide();
    insecticide.set_insecticide_system(Insecticide::KROTOR_INSECTICIDE);
    for (int n = 0; n < set_points; ++n) insecticide.add_set_point(1.0 + n);
    for (int s = 0; s < 3; ++s) {
      Insecticide::InsecticideSection& section = *insecticide.add_section();
      section.set_cal_mass(cal_mass);
      section.set_application_rate(1.0 + s);
      // Section C keeps its mass and rate but gets neither product nor rows, which is what makes
      // it inactive on the screen.
      if (s == 2) continue;  // no product
      section.mutable_product()->set_name(s == 0 ? "Force" : "Aztec");
      section.set_rows_active(s == 0 ? PlanterConfig::ACTIVE_ROWS_LEFT : PlanterConfig::ACTIVE_ROWS_CUSTOM);
      // Flags count from 0: section B sets 4 and 5, which the screen shows as rows 5-6.
      for (int r = 0; r < 8; ++r) section.add_rows_enabled(s == 0 ? r < 4 : (r == 4 || r == 5));
    }
    return config;
  }
  // Posts two blocks, the system information that says whether the insecticide is there and its
  // status with the modes, and then ticks the GUI data once for both. Only row index 2 gets a
  // running meter, with target 3 and next target 4; the prescription buttons are later expected to
  // show these values.
  static void post_insecticide(bool present, uint8_t mode, int8_t manual_mode) {
    // The packet is built in storage from the GUI queue's own allocator and handed over by the
    // post, so it must not be touched after that.
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    // The packet starts out zeroed, so leaving this byte alone is what reports the insecticide as
    // absent.
    if (present) packet->record.feature_status[kInsecticidePresenceFeature] = kFeatureConfigured | kFeatureDetected;
    ThreadComm::gui_in_post(packet);
    KRotorInsecticideStatus status{};
    status.vr_mode = mode;
    status.vr_manual_mode = manual_mode;
    status.rows[2].flags = kInsecticideMeterActive;
    status.rows[2].vr_target = 3.0f;
    status.rows[2].vr_next_target = 4.0f;
    post_block(GUI_DATA_IN_KROTOR_INSECTICIDE_STATUS, status);
    gui_data()->tick();
  }
  // The status and configuration are in place before the screen opens. The defaults give mode 3,
  // manual, with manual mode 0, one rate for all sections; manual mode 1 sets each section by
  // itself. Popups and commits from opening are dropped, so tests see only their own.
  Control& shown(const PlanterConfig& config, bool present = true, uint8_t mode = 3, int8_t manual_mode = 0) {
    post_insecticide(present, mode, manual_mode);
    use_config(config);
    Control& screen = shown_from<Control>(0, kInsecticideControlWindow);
    drain();
    take_posted_popups();
    committed();
    return screen;
  }
  static std::string rate_text(Control& screen) { return text_in(screen.button(Control::kRateButton).value_box()); }
  // Empties the queue, so each call covers just the commands posted since the last one. When
  // nothing was posted the check fails and an empty command is returned, which keeps posted[0]
  // from being read.
  static VariableRateCommand only_command() {
    const std::vector<PostedCommand> posted = take_data_proc_commands();
    EXPECT_EQ(posted.size(), 1u);
    if (posted.empty()) return {};
    EXPECT_EQ(posted[0].rate.vr_type(), VariableRateCommand::VR_TYPE_KROTOR_INSECTICIDE);
    return posted[0].rate;
  }
};

// The states are tested in order and the first match wins.
TEST_F(InsecticideControlTest, TheRateButtonNamesTheFirstMatchingState) {
  struct Case {
    const char* name;
    bool present;
    bool configured;
    double cal_mass;
    uint8_t mode;
    const char* text;
    RgbColor background;
  };
  // The first three cases use mode 2, which alone would read "Variable", so they prove that
  // absence, missing setup and zero mass each come before the mode. The other four vary only the
  // mode: 1 is off, 2 variable, 3 manual and 4 the default rate.
  const Case cases[] = {
      {"not present", false, true, 2.0, 2, "No kRotor", {0.5, 0.5, 0.5}},
      {"not configured", true, false, 2.0, 2, "No Setup", {0.5, 0.5, 0.5}},
      {"no calibration mass", true, true, 0.0, 2, "Cal Mass", {1, 0, 0}},
      {"switch off", true, true, 2.0, 1, "Switch Off", {1, 0, 0}},
      {"variable", true, true, 2.0, 2, "Variable", {0, 1, 0}},
      {"default rate", true, true, 2.0, 4, "Dflt Rate", {1, 1, 0}},
      {"manual", true, true, 2.0, 3, "Manual", {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = insecticide_planter(8, c.cal_mass);
    if (!c.configured) config.mutable_insecticide()->set_insecticide_system(Insecticide::NONE);
    Control& screen = shown(config, c.present, c.mode);
    EXPECT_EQ(rate_text(screen), c.text);
    EXPECT_EQ(screen.button(Control::kRateButton).value_box().bg(), c.background);
  }
  // With no calibration mass the button explains itself in a popup and must not send a mode
  // change.
  Control& screen = shown(insecticide_planter(8, 0.0), true, 2);
  tap_rect(screen.button(Control::kRateButton).rect());
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"kRotor Insecticide calibration is incomplete.  Please "
                                                       "specify a calibration mass for each product."});
  EXPECT_TRUE(take_data_proc_commands().empty());
}

// One tap has two effects: a command that switches the running mode, and a commit that saves the
// mode in the configuration.
TEST_F(InsecticideControlTest, TheRateButtonSwitchesToManualAndSavesTheMode) {
  Control& screen = shown(insecticide_planter(), true, 2);
  tap_rect(screen.button(Control::kRateButton).rect());
  EXPECT_EQ(only_command().new_vr_mode(), 3u);
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].insecticide().saved_vr_mode(), veltrin::config::PlanterConfig_VariableRate::VR_MODE_MANUAL);
  // Manual without a loaded prescription: nothing.
  Control& manual = shown(insecticide_planter(), true, 3);
  tap_rect(manual.button(Control::kRateButton).rect());
  EXPECT_TRUE(take_data_proc_commands().empty());
  EXPECT_TRUE(popup_messages().empty());
}

TEST_F(InsecticideControlTest, ManualSingleModeSendsSetPointsAndAdjustments) {
  // Three set points, 1.0 to 3.0, so the fourth set button is the first that has to be hidden.
  Control& screen = shown(insecticide_planter(3), true, 3, 0);
  EXPECT_EQ(text_in(screen.button(Control::kFirstSetButton + 1).label_box()), "2.00");
  // Only the three set points held are offered.
  EXPECT_EQ(screen.button(Control::kFirstSetButton + 2).style(), 11);
  EXPECT_EQ(screen.button(Control::kFirstSetButton + 3).style(), kHiddenButtonStyle);
  tap_rect(screen.button(Control::kFirstSetButton + 1).rect());
  VariableRateCommand command = only_command();
  ASSERT_EQ(command.section_size(), 1);
  // In single mode the rate applies to the whole planter, so the command names no section; in
  // multi mode the index is sent.
  EXPECT_FALSE(command.section(0).has_section_index());
  EXPECT_DOUBLE_EQ(command.section(0).new_manual_rate(), 2.0);
  // The adjust button sends a relative step of -0.1 and not a new rate worked out by the screen.
  tap_rect(screen.button(Control::kAdjustDownButton).rect());
  command = only_command();
  ASSERT_EQ(command.section_size(), 1);
  EXPECT_DOUBLE_EQ(command.section(0).manual_rate_adjustment(), -0.1);
  EXPECT_EQ(text_in(screen.box(3)), "1.00 lbs/ac");
  // One pound per acre is 16 oz over 43,560 sq ft. A 1000 ft row at 30 inch spacing covers 2,500
  // sq ft, so it gets 16 * 2500 / 43560 = 0.92 oz.
  EXPECT_EQ(text_in(screen.box(4)), "Section A rate of 1.00 lbs per acre is equivalent to 0.92 oz per 1000 ft");
  EXPECT_TRUE(screen.box(4).is_visible());
  EXPECT_FALSE(screen.box(6).is_visible());  // section C has no product
  EXPECT_FALSE(screen.box(7).is_visible());
}

TEST_F(InsecticideControlTest, MultiModeListsActiveSectionsAndTakesACustomMetricRate) {
  post_units(true);
  Control& screen = shown(insecticide_planter(), true, 3, 1);
  // The second line tells which rows the section feeds: a fixed choice by its name, a custom one
  // as a range counted from 1.
  EXPECT_EQ(text_in(screen.box(0)), "Section A\nLeft");
  EXPECT_EQ(text_in(screen.box(1)), "Section B\n5-6");
  EXPECT_FALSE(screen.box(2).is_visible());
  EXPECT_EQ(screen.button(Control::kFirstSectionButton + 2).style(), kHiddenButtonStyle);
  tap_rect(screen.button(Control::kFirstSectionButton + 1).rect());
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), Control::kRateList);
  EXPECT_EQ(screen.edited_section(), 1);
  // Eight set points and the closing "Custom" entry make nine rows, so "Custom" is at index 8.
  ASSERT_EQ(editor.row_count(), 9);
  EXPECT_EQ(editor.text_at(8, 0), "Custom");
  ImageSurface image;
  // The list is painted once before the place of its row is asked for and tapped.
  screen.draw(image.cr());
  tap_rect(editor.place_of(8));
  ASSERT_EQ(editor.active_item(), Control::kCustomRate);
  editor.set_edit_text(-1, "11.21");
  tap_enter();
  const VariableRateCommand command = only_command();
  ASSERT_EQ(command.section_size(), 1);
  EXPECT_EQ(command.section(0).section_index(), 1u);
  // The entry is in kg/ha but the command carries lbs per acre: 11.21 / 1.1209 is about 10.0. The
  // tolerance takes up the rounding to two decimals.
  EXPECT_NEAR(command.section(0).new_manual_rate(), 10.0, 0.01);
  EXPECT_EQ(editor.active_item(), 0);
  // Back to non-metric units, which the other tests' texts and rates rely on.
  post_units(false);
}

// Back undoes one level at a time: from the custom rate to the list, still for section A (index
// 0), and only then out of the list.
TEST_F(InsecticideControlTest, BackFromTheCustomRateReturnsToTheSectionsList) {
  Control& screen = shown(insecticide_planter(), true, 3, 1);
  tap_rect(screen.button(Control::kFirstSectionButton).rect());
  ImageSurface image;
  screen.draw(image.cr());
  tap_rect(screen.selection_window().place_of(8));
  ASSERT_EQ(screen.selection_window().active_item(), Control::kCustomRate);
  screen.back();
  EXPECT_EQ(screen.selection_window().active_item(), Control::kRateList);
  EXPECT_EQ(screen.edited_section(), 0);
  screen.back();
  EXPECT_EQ(screen.selection_window().active_item(), 0);
}

TEST_F(InsecticideControlTest, OtherModesShowThePrescriptionRatesAndNoActiveSections) {
  // Section C has no product to begin with, so clearing A and B leaves no active section and
  // brings up the message in box 7.
  PlanterConfig config = insecticide_planter();
  config.mutable_insecticide()->mutable_section(0)->clear_product();
  config.mutable_insecticide()->mutable_section(1)->clear_product();
  Control& screen = shown(config, true, 2);
  // These are the target and next target that post_insecticide() put on row index 2, shown without
  // decimals.
  EXPECT_EQ(text_in(screen.button(Control::kCurrentRxButton).value_box()), "3");
  EXPECT_EQ(text_in(screen.button(Control::kNextRxButton).value_box()), "4");
  EXPECT_EQ(screen.button(Control::kCurrentRxButton).style(), 12);
  EXPECT_TRUE(screen.box(7).is_visible());
  ImageSurface image;
  screen.draw(image.cr());
  // The rate button's green value box and the white outline of the middle column.
  const Rect& value = screen.button(Control::kRateButton).value_box().rect();
  // Sampled three pixels in from the corner, to be inside the fill and not on the box's edge. Mode
  // 2 gives the green background.
  EXPECT_EQ(image.at(value.x + 3, value.y + 3), (Pixel{0, 255, 0}));
  // x = 171 lies just left of the section boxes, which start at 177, where the column's outline
  // runs.
  EXPECT_EQ(image.at(171, 200), (Pixel{255, 255, 255}));
}

}  // namespace
}  // namespace Gui::test
