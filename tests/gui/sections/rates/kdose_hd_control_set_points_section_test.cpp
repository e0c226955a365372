// The kDose HD set-points panel: the stored rates with "--" for the ones it
// may not send, the single and multiple manual modes, the group rows that
// follow the seeding drive sections with their section texts and rates,
// and what the presses send, change and open.
#include "gui/sections/rates/kdose_hd_control_set_points_section.h"

#include <gtest/gtest.h>

#include "config/text/enum_names/enum_names.h"
#include "gui/sections/core/kdose_section_fixture.h"
#include "gui/sections/core/kdose_section_support.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Section141 = KDoseHDControlSetPointsSection;

constexpr int kSetPointRows = 12;

// Product 0 on kDose HD with four stored rates and six kDose sections of two
// rows each; six seeding drive sections of two rows each.
PlanterConfig kdose_planter(int seeding_sections = 6) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(kSetPointRows);
  auto* fertility = config.mutable_fertility();
  fertility->set_fertility_system(veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD);
  auto* product = fertility->add_product();
  product->set_control_style(veltrin::config::PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD);
  for (const float rate : {5.0f, 0.0f, -2.0f, 7.5f}) product->add_liquid_rate(rate);
  product->set_section_count(6);
  auto* rate = config.mutable_variable_rate();
  for (int r = 0; r < kSetPointRows; ++r) {
    product->add_row_section(r / 2);
    rate->add_row_section(r / 2);
  }
  for (int d = 0; d < 6; ++d) {
    auto* drive = rate->add_planting_drive_section();
    drive->set_state(d < seeding_sections ? veltrin::config::PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING
                                          : veltrin::config::PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_DISABLED);
    drive->set_rows(PlanterConfig::ACTIVE_ROWS_ALL);
  }
  return config;
}

KDoseStatusRecord kdose_status(int manual_mode, std::array<float, 6> rates = {5, 5, 5, 6, 6, 6}) {
  KDoseStatusRecord record{};
  auto& product = record.products[0];
  product.vr_manual_mode = static_cast<int8_t>(manual_mode);
  product.section_count = 6;
  for (std::size_t i = 0; i < rates.size(); ++i) product.sections[i].manual_rate = rates[i];
  return record;
}

class KDoseSetPointsTest : public KDoseSectionTest {
 protected:
  // Built on the test's model.
  void SetUp() override {
    KDoseSectionTest::SetUp();
    owned_ = std::make_unique<Section141>();
  }
  void TearDown() override {
    KDoseSectionTest::TearDown();
    owned_.reset();
  }
  void show(const PlanterConfig& config, const KDoseStatusRecord& status) {
    post_config(config);
    post_status(status);
    host_and_paint(section(), [&] { section().update(gui_data()); });
  }
  Section141& section() { return *owned_; }
  SettingButton& button(int index) { return section().buttons()[static_cast<std::size_t>(index)]; }
  // A pixel of the value box of a button, clear of its text.
  Pixel value_corner(int index) {
    const Rect& rect = button(index).rect();
    return at(rect.x + 7, rect.y + 5);
  }

  std::unique_ptr<Section141> owned_;
};

TEST_F(KDoseSetPointsTest, SingleModeShowsTheStoredRatesAndDashesForThoseItMayNotSend) {
  show(kdose_planter(), kdose_status(0));
  EXPECT_EQ(text_of(button(Section141::kModeButton).label_box()), "Single");
  const char* expected[Section141::kSetPoints] = {"5.0", "--", "--", "7.5", "--", "--", "--", "--"};
  for (int k = 0; k < Section141::kSetPoints; ++k) {
    SCOPED_TRACE(k);
    SettingButton& set_point = button(Section141::kFirstSetPoint + k);
    EXPECT_EQ(set_point.style(), kDeepSectionButton);
    EXPECT_EQ(text_of(set_point.value_box()), expected[k]);
    EXPECT_EQ(value_corner(Section141::kFirstSetPoint + k),
              std::string(expected[k]) == "--" ? (Pixel{128, 128, 128}) : (Pixel{224, 224, 224}));
  }
  for (int i = Section141::kFirstGroupLabel; i < Section141::kButtonCount; ++i)
    EXPECT_EQ(button(i).style(), kHiddenButtonStyle) << i;
  // The panel is placed 329 high at the list's corner.
  EXPECT_EQ(section().rect(), (Rect{kControlArea.x, kControlArea.y, 200, 329}));
}

TEST_F(KDoseSetPointsTest, ASetPointPressSendsItsRateOnlyWhenAboveZero) {
  show(kdose_planter(), kdose_status(0));
  for (int k = 0; k < Section141::kSetPoints; ++k) {
    const Rect& rect = button(Section141::kFirstSetPoint + k).rect();
    list_.press(rect.x + 10, rect.y + 10);
  }
  const std::vector<PostedCommand> commands = take_data_proc_commands();
  ASSERT_EQ(commands.size(), 2u);
  const float sent[] = {5.0f, 7.5f};
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const auto& command = commands[i].rate;
    EXPECT_EQ(commands[i].type, PROC_CMD_VARIABLE_RATE_COMMAND);
    EXPECT_EQ(command.vr_type(), veltrin::protobuf::VariableRateCommand::VR_TYPE_KDOSE);
    EXPECT_EQ(command.kdose_product(), 0u);
    ASSERT_EQ(command.section_size(), 1);
    EXPECT_FALSE(command.section(0).has_section_index());
    EXPECT_DOUBLE_EQ(command.section(0).new_manual_rate(), sent[i]);
  }
}

TEST_F(KDoseSetPointsTest, SixSeedingSectionsGiveFourGroupsTheLastTakingInTheRest) {
  show(kdose_planter(), kdose_status(1, {5, 5, 5, 6, 7, 6}));
  EXPECT_EQ(text_of(button(Section141::kModeButton).label_box()), "Multi");
  for (int k = 0; k < Section141::kSetPoints; ++k)
    EXPECT_EQ(button(Section141::kFirstSetPoint + k).style(), kHiddenButtonStyle);
  const std::string all = veltrin::config::kActiveRowsNames.name(PlanterConfig::ACTIVE_ROWS_ALL).translated();
  const char* headings[] = {"Section 1\n", "Section 2\n", "Section 3\n", "Sections 4 - 6\n"};
  const std::string rows[] = {all, all, all, "7-12"};
  const char* rates[] = {"5.0", "5.0", "5.0", "Multi"};
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    SettingButton& label = button(Section141::kFirstGroupLabel + row);
    EXPECT_EQ(label.style(), kInsetSectionButton);
    EXPECT_EQ(text_of(label.label_box()), headings[row]);
    EXPECT_EQ(suffix_of(label.label_box()), rows[row]);
    EXPECT_EQ(text_of(button(Section141::kFirstGroupRate + row).value_box()), rates[row]);
  }
  for (int s = 0; s < 6; ++s) EXPECT_EQ(section().section_row(s), std::min(s, 3)) << s;
  EXPECT_EQ(section().section_row(6), -1);
}

TEST_F(KDoseSetPointsTest, FewerSeedingSectionsHideTheUnusedGroupRows) {
  show(kdose_planter(2), kdose_status(1));
  EXPECT_EQ(button(Section141::kFirstGroupLabel + 1).style(), kInsetSectionButton);
  for (int row = 2; row < 4; ++row) {
    EXPECT_EQ(button(Section141::kFirstGroupLabel + row).style(), kHiddenButtonStyle);
    EXPECT_EQ(button(Section141::kFirstGroupRate + row).style(), kHiddenButtonStyle);
  }
  // Sections of the drive sections that do not seed belong to no group.
  EXPECT_EQ(section().section_row(2), -1);
}

TEST_F(KDoseSetPointsTest, AGroupRatePressOpensTheRateEntryAndTheEnteredRateGoesToItsSections) {
  show(kdose_planter(), kdose_status(1, {5, 5, 5, 6, 7, 6}));
  const Rect& fourth = button(Section141::kFirstGroupRate + 3).rect();
  list_.press(fourth.x + 10, fourth.y + 10);
  ASSERT_EQ(windows_.requests.size(), 1u);
  EXPECT_EQ(windows_.requests[0], (std::array<int, 3>{194, 0, 3}));
  EXPECT_EQ(section().selected_row(), 3);
  EXPECT_FLOAT_EQ(section().selected_row_rate(), 6.0f);
  section().set_selected_row_rate(4.5f);
  const std::vector<PostedCommand> commands = take_data_proc_commands();
  ASSERT_EQ(commands.size(), 1u);
  const auto& command = commands[0].rate;
  EXPECT_EQ(command.vr_type(), veltrin::protobuf::VariableRateCommand::VR_TYPE_KDOSE);
  ASSERT_EQ(command.section_size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(command.section(i).section_index(), static_cast<uint32_t>(3 + i));
    EXPECT_DOUBLE_EQ(command.section(i).new_manual_rate(), 4.5);
  }
}

TEST_F(KDoseSetPointsTest, AGroupWithoutSectionsShowsDashesAndIgnoresPresses) {
  KDoseStatusRecord status = kdose_status(1);
  status.products[0].section_count = 0;
  show(kdose_planter(), status);
  EXPECT_EQ(text_of(button(Section141::kFirstGroupRate).value_box()), "--");
  const Rect& first = button(Section141::kFirstGroupRate).rect();
  list_.press(first.x + 10, first.y + 10);
  EXPECT_TRUE(windows_.requests.empty());
  section().set_selected_row_rate(3.0f);
  EXPECT_TRUE(take_data_proc_commands().empty());
}

TEST_F(KDoseSetPointsTest, TheModeButtonSwitchesTheProductsManualModeThroughOneChange) {
  struct Case {
    int status_mode;
    veltrin::config::PlanterConfig_VariableRate_VRManualMode stored;
  };
  const Case cases[] = {{0, veltrin::config::PlanterConfig_VariableRate::VR_MANUAL_MODE_MULTIPLE},
                        {1, veltrin::config::PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status_mode);
    show(kdose_planter(), kdose_status(c.status_mode));
    const Rect& mode = button(Section141::kModeButton).rect();
    list_.press(mode.x + 10, mode.y + 10);
    const PlanterConfig queued = queued_one();
    ASSERT_GE(queued.fertility().product_size(), 1);
    EXPECT_EQ(queued.fertility().product(0).vr_manual_mode(), c.stored);
  }
}

TEST_F(KDoseSetPointsTest, TheSetupButtonOpensTheRateSetPointScreenForTheProduct) {
  PlanterConfig config = kdose_planter();
  config.mutable_fertility()->add_product()->add_liquid_rate(3.0f);
  show(config, kdose_status(0));
  section().set_product(1);
  EXPECT_EQ(section().product(), 1);
  EXPECT_EQ(text_of(button(Section141::kFirstSetPoint).value_box()), "3.0");
  const Rect& setup = button(Section141::kSetupButton).rect();
  list_.press(setup.x + 10, setup.y + 10);
  ASSERT_EQ(windows_.requests.size(), 1u);
  EXPECT_EQ(windows_.requests[0], (std::array<int, 3>{196, 0, 0}));
}

TEST_F(KDoseSetPointsTest, ASecondProductThatIsNotConfiguredShowsTheFirst) {
  show(kdose_planter(), kdose_status(0));
  section().set_product(1);
  EXPECT_EQ(section().product(), 0);
  section().set_product(-3);
  EXPECT_EQ(section().product(), 0);
  EXPECT_EQ(text_of(button(Section141::kFirstSetPoint).value_box()), "5.0");
}

TEST_F(KDoseSetPointsTest, DamagedCountsAndSectionEntriesStayWithinTheSections) {
  PlanterConfig config = kdose_planter();
  auto* product = config.mutable_fertility()->mutable_product(0);
  product->set_section_count(1000);
  product->set_row_section(0, 99);
  product->set_row_section(1, -3);
  for (const int count : {999, -5}) {
    SCOPED_TRACE(count);
    KDoseStatusRecord status = kdose_status(1);
    status.products[0].section_count = count;
    show(config, status);
    // Rows 1 and 2 name no section; the rest keep theirs.
    EXPECT_EQ(section().section_row(0), -1);
    EXPECT_EQ(section().section_row(1), 1);
    for (int s = 6; s < Section141::kSections; ++s) EXPECT_EQ(section().section_row(s), -1) << s;
    section().set_selected_row_rate(2.0f);
    for (const PostedCommand& posted : take_data_proc_commands()) {
      for (const auto& entry : posted.rate.section()) EXPECT_LT(entry.section_index(), 54u);
    }
  }
}

}  // namespace
}  // namespace Gui::test
