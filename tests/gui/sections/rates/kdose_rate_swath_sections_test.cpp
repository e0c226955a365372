// The kDose HD rate and swath panels: the mode texts and colours, the
// prescription and adjust views, the one-unit adjustments in both unit
// systems, the mode switches with their commands, changes and refusals,
// and the swath panel's view toggle.
#include "gui/sections/rates/kdose_rate_swath_sections.h"

#include <gtest/gtest.h>

#include "ClientFarmFieldConfig.pb.h"
#include "gui/sections/core/kdose_section_fixture.h"
#include "gui/sections/core/kdose_section_support.h"
#include "gui/widgets/palette.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Product = veltrin::config::PlanterConfig_Fertility_Product;
using veltrin::protobuf::VariableRateCommand;

// The fertility system stays kDose HD whatever style is passed, so a case can put a Meridox or
// disabled product into an otherwise complete HD planter.
PlanterConfig hd_planter(Product::ControlStyle style = Product::CONTROL_STYLE_KDOSE_HD) {
  PlanterConfig config;
  config.mutable_fertility()->set_fertility_system(veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD);
  config.mutable_fertility()->add_product()->set_control_style(style);
  config.mutable_swath_control()->set_control_style(veltrin::config::PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  return config;
}

// The enabled flag here is the one reported in the status; hd_planter leaves the product's own
// enabled setting unset. The modules argument is the running count and is independent of the one
// module marked present below.
KDoseStatusRecord hd_status(int mode, int enabled = 1, int modules = 2) {
  KDoseStatusRecord record{};
  auto& product = record.products[0];
  product.vr_mode = static_cast<uint8_t>(mode);
  product.enabled = static_cast<uint8_t>(enabled);
  product.section_count = 6;
  product.running_modules = modules;
  // The manual rate, the target and the next target all differ (5.5, 6 and 7), so a box that reads
  // the wrong field shows the wrong number.
  product.sections[0].manual_rate = 5.5f;
  // Only module 3 is present and carries targets. A panel that read module 0 alone would show zero
  // instead of 6 and 7.
  product.modules[3].present = 1;
  product.modules[3].target_rate = 6.0f;
  product.modules[3].vr_target_aux = 7.0f;
  return record;
}

void post_prescription(const char* kdose, const char* seeding) {
  veltrin::protobuf::ClientFarmFieldSingleConfig selection;
  // An empty name stands for no prescription. The RATE attribute is added either way, so the tests
  // tell the two cases apart by the name alone.
  selection.mutable_field()->set_kdose_prescription_name(kdose);
  selection.mutable_field()->set_prescription_name(seeding);
  selection.mutable_field()->add_kdose_prescription_attribute("RATE");
  post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
}

class KDoseRateTest : public KDoseSectionTest {
 protected:
  void SetUp() override {
    KDoseSectionTest::SetUp();
    owned_ = std::make_unique<KDoseHDControlRateSection>();
  }
  void TearDown() override {
    // The panel outlives the base's teardown because the base's list was showing it.
    KDoseSectionTest::TearDown();
    owned_.reset();
  }
  KDoseHDControlRateSection& section() { return *owned_; }
  SettingButton& button(int index) { return section().buttons()[static_cast<std::size_t>(index)]; }
  void show(const PlanterConfig& config, const KDoseStatusRecord& status, bool prescription = false,
            const char* seeding = "") {
    // Configuration and field selection are posted and applied before the status goes in, and the
    // panel updates last, so it sees all three together.
    post_config(config);
    // The kDose name is fixed, which lets a case pass the same string as the seeding name and so
    // select one file for both.
    post_prescription(prescription ? "K/kdose_rx" : "", seeding);
    apply_waiting();
    post_status(status);
    host_and_paint(section(), [&] { section().update(gui_data()); });
  }
  void press_button(int index) {
    // The press goes through list_ at a point five pixels inside the button, so it also depends on
    // the button being laid out where its rectangle says.
    const Rect& rect = button(index).rect();
    list_.press(rect.x + 5, rect.y + 5);
  }

  std::unique_ptr<KDoseHDControlRateSection> owned_;
};

// Several states can hold at once, and the test fixes which one wins. Mode 1 with the product
// disabled reads "Switch Off" and not "Disabled", so the switch is looked at before the enabled
// flag; a Meridox product reads "No Setup" even though mode 2 and the enabled flag would otherwise
// give a running state.
TEST_F(KDoseRateTest, TheModeBoxShowsTheFirstMatchingStateInItsColours) {
  struct Case {
    const char* name;
    Product::ControlStyle style;
    int mode;
    int enabled;
    bool prescription;
    const char* text;
    RgbColor background;
    RgbColor foreground;
  };
  // The two manual cases differ only in the prescription: manual is yellow when a prescription is
  // there to be followed and green when there is none.
  const Case cases[] = {
      {"Meridox product", Product::CONTROL_STYLE_MERIDOX, 2, 1, false, "No Setup", kSectionGrey, kBlack},
      {"switched off", Product::CONTROL_STYLE_KDOSE_HD, 1, 0, false, "Switch Off", kSectionRed, kWhite},
      {"disabled", Product::CONTROL_STYLE_KDOSE_HD, 2, 0, false, "Disabled", kSectionYellow, kBlack},
      {"variable", Product::CONTROL_STYLE_KDOSE_HD, 2, 1, true, "Variable", kSectionGreen, kBlack},
      {"default rate", Product::CONTROL_STYLE_KDOSE_HD, 4, 1, false, "Dflt Rate", kSectionYellow, kBlack},
      {"manual with a prescription", Product::CONTROL_STYLE_KDOSE_HD, 3, 1, true, "Manual", kSectionYellow, kBlack},
      {"manual without", Product::CONTROL_STYLE_KDOSE_HD, 3, 1, false, "Manual", kSectionGreen, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(hd_planter(c.style), hd_status(c.mode, c.enabled), c.prescription);
    TextBox& value = button(KDoseHDControlRateSection::kModeButton).value_box();
    EXPECT_EQ(text_of(value), c.text);
    EXPECT_EQ(value.bg(), c.background);
    EXPECT_EQ(value.fg(), c.foreground);
    // The stored colours could be right with nothing drawn, so a pixel three inside the corner is
    // compared as well.
    EXPECT_EQ(at(value.rect().x + 3, value.rect().y + 3), pixel_of(c.background));
  }
}

TEST_F(KDoseRateTest, APrescriptionShowsItsRatesOutsideManualModeAndTheAdjustButtonsOtherwise) {
  struct Case {
    const char* name;
    int mode;
    const char* seeding;
    bool prescription_view;
  };
  // Outside manual mode the prescription view needs the seeding file to be either empty or the
  // same as the kDose file. A different seeding file brings the adjust buttons back even in mode
  // 2.
  const Case cases[] = {{"variable", 2, "", true},
                        {"same seeding file", 2, "K/kdose_rx", true},
                        {"another seeding file", 2, "S/seed_rx", false},
                        {"manual", 3, "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(hd_planter(), hd_status(c.mode), true, c.seeding);
    // The two styles are opposites, so exactly one pair of buttons is visible: the current and
    // next rates, or plus and minus.
    const int rx_style = c.prescription_view ? kInsetSectionButton : kHiddenButtonStyle;
    const int adjust_style = c.prescription_view ? kHiddenButtonStyle : kDeepSectionButton;
    EXPECT_EQ(button(KDoseHDControlRateSection::kCurrentRxButton).style(), rx_style);
    EXPECT_EQ(button(KDoseHDControlRateSection::kNextRxButton).style(), rx_style);
    EXPECT_EQ(button(KDoseHDControlRateSection::kPlusButton).style(), adjust_style);
    EXPECT_EQ(button(KDoseHDControlRateSection::kMinusButton).style(), adjust_style);
    TextBox& rate = section().text_boxes()[KDoseHDControlRateSection::kRateBox];
    // The plain rate box belongs to the adjust view and gives way to the two prescription buttons.
    EXPECT_EQ(rate.hidden(), c.prescription_view);
    if (c.prescription_view) {
      // The 6 and the 7 are the target_rate and vr_target_aux of module 3 in hd_status.
      EXPECT_EQ(shown(button(KDoseHDControlRateSection::kCurrentRxButton).value_box()), "6 gal/ac");
      EXPECT_EQ(shown(button(KDoseHDControlRateSection::kNextRxButton).value_box()), "7 gal/ac");
    } else {
      // Here the number comes from the manual rate of section 0, not from the module targets.
      EXPECT_EQ(shown(rate), "5.5 gal/ac");
    }
  }
}

TEST_F(KDoseRateTest, AnAdjustmentIsOneDisplayUnit) {
  struct Case {
    int units;
    const char* plus;
    double step;
  };
  // The label reads 1.0 in both unit systems, but the command carries gallons per acre: one litre
  // per hectare is 1 / 9.354, or about 0.106906.
  const Case cases[] = {{0, "+1.0 Adjust", 1.0}, {1, "+1.0 Adjust", 0.106906}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    post_units(c.units);
    show(hd_planter(), hd_status(3));
    EXPECT_EQ(text_of(button(KDoseHDControlRateSection::kPlusButton).label_box()), c.plus);
    EXPECT_EQ(text_of(button(KDoseHDControlRateSection::kMinusButton).label_box()), "-1.0 Adjust");
    // Both buttons are pressed before the commands are taken, so the order of the commands tells
    // them apart: index 0 is plus and index 1 is minus.
    press_button(KDoseHDControlRateSection::kPlusButton);
    press_button(KDoseHDControlRateSection::kMinusButton);
    const std::vector<PostedCommand> commands = take_data_proc_commands();
    ASSERT_EQ(commands.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      const VariableRateCommand& command = commands[i].rate;
      EXPECT_EQ(command.vr_type(), VariableRateCommand::VR_TYPE_KDOSE);
      EXPECT_EQ(command.kdose_product(), 0u);
      // An adjustment carries no mode, so pressing plus or minus does not ask for a mode change.
      EXPECT_FALSE(command.has_new_vr_mode());
      ASSERT_EQ(command.section_size(), 1);
      // The single entry names no section; code that starts to fill in an index, even zero, fails
      // here.
      EXPECT_FALSE(command.section(0).has_section_index());
      // The tolerance leaves room for the expected metric step being written with six decimals.
      EXPECT_NEAR(command.section(0).manual_rate_adjustment(), i == 0 ? c.step : -c.step, 1e-6);
    }
  }
}

TEST_F(KDoseRateTest, TheRateButtonSwitchesTheModeAndSavesIt) {
  struct Case {
    const char* name;
    int mode;
    bool prescription;
    int sent;  // -1: nothing
  };
  // Modes 2 and 4 both go to manual, 3. The way back from 3 leads to 2 and needs a prescription;
  // without one the press has nothing to switch to and sends nothing.
  const Case cases[] = {{"variable", 2, true, 3},
                        {"default rate", 4, false, 3},
                        {"manual with a prescription", 3, true, 2},
                        {"manual without", 3, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(hd_planter(), hd_status(c.mode), c.prescription);
    press_button(KDoseHDControlRateSection::kModeButton);
    const std::vector<PostedCommand> commands = take_data_proc_commands();
    if (c.sent < 0) {
      EXPECT_TRUE(commands.empty());
      // With no mode sent, none may be saved either, so the configuration queue is checked along
      // with the commands.
      EXPECT_TRUE((*manager_)->take_queued().empty());
      continue;
    }
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].rate.vr_type(), VariableRateCommand::VR_TYPE_KDOSE);
    EXPECT_EQ(commands[0].rate.new_vr_mode(), static_cast<uint32_t>(c.sent));
    // A mode switch has no section entries, so no rate change travels with it.
    EXPECT_EQ(commands[0].rate.section_size(), 0);
    // The same press also queues a configuration whose saved mode must equal the mode in the
    // command; the two would disagree if only one of them were changed.
    const PlanterConfig queued = queued_one();
    ASSERT_GE(queued.fertility().product_size(), 1);
    EXPECT_EQ(static_cast<int>(queued.fertility().product(0).saved_vr_mode()), c.sent);
  }
}

TEST_F(KDoseRateTest, TheRateButtonExplainsOrEnablesTheProduct) {
  struct Case {
    const char* name;
    Product::ControlStyle style;
    int mode;
    const char* popup;
  };
  // Each case leaves the product enabled in the status, so the popup comes from the mode or from
  // the product's style: mode 0 means not present, mode 1 means the switch is down, and a disabled
  // style means not configured.
  const Case cases[] = {
      {"not present", Product::CONTROL_STYLE_KDOSE_HD, 0, "kDose is not present."},
      {"not configured", Product::CONTROL_STYLE_DISABLED, 2, "kDose is not configured."},
      {"switched off", Product::CONTROL_STYLE_KDOSE_HD, 1,
       "The switch on your switchbox is down. To enable kDose, toggle the Master Plant switch UP."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(hd_planter(c.style), hd_status(c.mode));
    press_button(KDoseHDControlRateSection::kModeButton);
    // Comparing the whole vector also catches a second popup or none at all.
    EXPECT_EQ(popup_messages(), std::vector<std::string>{c.popup});
    EXPECT_TRUE(take_data_proc_commands().empty());
  }
  // Mode 2 with the status flag at 0 is the "Disabled" state of the mode box. Here the press needs
  // no explanation: it queues a configuration with the product enabled and sends no command.
  show(hd_planter(), hd_status(2, 0));
  press_button(KDoseHDControlRateSection::kModeButton);
  EXPECT_TRUE(take_data_proc_commands().empty());
  const PlanterConfig queued = queued_one();
  ASSERT_GE(queued.fertility().product_size(), 1);
  EXPECT_TRUE(queued.fertility().product(0).enabled());
}

class KDoseSwathTest : public KDoseSectionTest {
 protected:
  void SetUp() override {
    KDoseSectionTest::SetUp();
    owned_ = std::make_unique<KDoseHDControlSwathSection>();
  }
  void TearDown() override {
    KDoseSectionTest::TearDown();
    owned_.reset();
  }
  KDoseHDControlSwathSection& section() { return *owned_; }
  SettingButton& button(int index) { return section().buttons()[static_cast<std::size_t>(index)]; }
  // The defaults describe a working planter, so a case names just what it takes away. The default
  // configuration is built anew for each call and can be passed by value.
  void show(int swath_mode, int modules = 2, int swath_sections = 4, bool row_control = true,
            PlanterConfig config = hd_planter()) {
    post_config(config);
    // Row control and the swath record are inputs of their own. The kDose status always reports
    // rate mode 2 and enabled, so differences between cases come from the swath mode, the modules,
    // the sections, row control or the configuration.
    post_row_control(row_control);
    post_swath(swath_mode, swath_sections);
    post_status(hd_status(2, 1, modules));
    host_and_paint(section(), [&] { section().update(gui_data()); });
  }
  void press_button(int index) {
    const Rect& rect = button(index).rect();
    list_.press(rect.x + 5, rect.y + 5);
  }

  std::unique_ptr<KDoseHDControlSwathSection> owned_;
};

TEST_F(KDoseSwathTest, TheSwathModeShowsInItsColours) {
  struct Case {
    const char* name;
    int mode;
    int modules;
    int sections;
    bool row_control;
    const char* text;
    RgbColor background;
  };
  // The first three cases are all in mode 2, which would read "Enabled". They show that missing
  // sections, missing row control and missing modules are each looked at before the mode.
  const Case cases[] = {
      {"no sections", 2, 2, 0, true, "No Swath", kSectionGrey},
      {"no row control", 2, 2, 4, false, "No Swath", kSectionGrey},
      {"no modules", 2, 0, 4, true, "No kDose", kSectionGrey},
      {"switched off", 1, 2, 4, true, "Switch Off", kSectionRed},
      {"automatic", 2, 2, 4, true, "Enabled", kSectionGreen},
      {"automatic hold", 4, 2, 4, true, "Auto Hold", kSectionYellow},
      {"manual", 3, 2, 4, true, "Manual", kSectionYellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.mode, c.modules, c.sections, c.row_control);
    TextBox& value = button(KDoseHDControlSwathSection::kSwathButton).value_box();
    EXPECT_EQ(text_of(value), c.text);
    EXPECT_EQ(value.bg(), c.background);
    // As with the rate panel, the pixel shows that the colour reached the screen.
    EXPECT_EQ(at(value.rect().x + 3, value.rect().y + 3), pixel_of(c.background));
  }
}

TEST_F(KDoseSwathTest, ThePressSwitchesBetweenAutomaticAndManualWithEverySectionOn) {
  struct Case {
    int mode;
    uint32_t sent;
    int entries;
  };
  // Automatic (2) and automatic hold (4) both go to manual (3), and manual goes back to 2. Going
  // to manual sends 54 planting entries although show posts only 4 sections, so the count does not
  // follow the sections in use; going back to automatic sends none.
  const Case cases[] = {{2, 3, 54}, {4, 3, 54}, {3, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    show(c.mode);
    press_button(KDoseHDControlSwathSection::kSwathButton);
    const std::vector<PostedCommand> commands = take_data_proc_commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].type, PROC_CMD_SWATH_COMMAND);
    EXPECT_EQ(commands[0].swath.new_swath_mode(), c.sent);
    // The command is not tied to one section; the planting list alone carries the section states.
    EXPECT_FALSE(commands[0].swath.has_section_index());
    ASSERT_EQ(commands[0].swath.section_planting_size(), c.entries);
    // Manual starts with every section on, so one false entry fails. For the switch back to
    // automatic the list is empty and the loop does not run.
    for (const bool planting : commands[0].swath.section_planting()) EXPECT_TRUE(planting);
  }
}

TEST_F(KDoseSwathTest, ThePressExplainsWhatIsMissing) {
  // This planter differs from hd_planter only in its fertility system, so that is the one thing
  // its popup can be about.
  PlanterConfig lintrel = hd_planter();
  lintrel.mutable_fertility()->set_fertility_system(
      veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_LINTREL_LIQUID);
  struct Case {
    const char* name;
    int mode;
    int modules;
    int sections;
    PlanterConfig config;
    const char* popup;
  };
  // Every case has one thing wrong and the rest in order. The first three stay in mode 2, so they
  // are refused for the setup or the modules; the last two have a good setup and are refused for
  // their mode.
  const Case cases[] = {
      {"not kDose", 2, 2, 4, lintrel, "The fertility system is not configured as kDose or kDoseHD."},
      {"not configured", 2, 2, 0, hd_planter(),
       "To enable Swath Control, it must first be configured in Setup / Systems / kDose Setup."},
      {"not detected", 2, 0, 4, hd_planter(),
       "None of the configured swath sections were detected.Please refer to Setup / Diagnose / kDose for more "
       "details."},
      {"not present", 0, 2, 4, hd_planter(), "kDose/Meridox is not present"},
      {"switched off", 1, 2, 4, hd_planter(),
       "The switch on your switchbox is down.To enable swath control, toggle the Swath Control switch UP."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Row control stays on here, so it cannot be the cause of a refusal.
    show(c.mode, c.modules, c.sections, true, c.config);
    press_button(KDoseHDControlSwathSection::kSwathButton);
    EXPECT_EQ(popup_messages(), std::vector<std::string>{c.popup});
    // A refused press explains itself and must not send the mode change as well.
    EXPECT_TRUE(take_data_proc_commands().empty());
  }
}

TEST_F(KDoseSwathTest, TheViewButtonChoosesTheSecondPanel) {
  show(2);
  EXPECT_FALSE(section().show_set_points());
  // The label names the view that the next press brings, not the one in use: it offers the set
  // points while they are off, and the tank once they are on.
  EXPECT_EQ(text_of(button(KDoseHDControlSwathSection::kViewButton).label_box()), "Liquid\nSet Points");
  press_button(KDoseHDControlSwathSection::kViewButton);
  EXPECT_TRUE(section().show_set_points());
  EXPECT_EQ(text_of(button(KDoseHDControlSwathSection::kViewButton).label_box()), "Liquid\nTank");
  press_button(KDoseHDControlSwathSection::kViewButton);
  EXPECT_FALSE(section().show_set_points());
  // The choice of view stays inside the panel, so three checks and two presses later no command
  // has been sent.
  EXPECT_TRUE(take_data_proc_commands().empty());
}

}  // namespace
}  // namespace Gui::test
