// The kDose tank panel: the gauge's bar height and colours from the level,
// the volume and the crop's tank levels, the level in the display units,
// the product and mix names, and what fill, empty, level and product
// presses send and open.
#include "gui/sections/rates/kdose_control_tank_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ClientFarmFieldConfig.pb.h"
#include "gui/sections/core/kdose_section_fixture.h"
#include "packets/gui_live_records.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Product = veltrin::config::PlanterConfig_Fertility_Product;

struct CropLevels {
  bool alert = true;
  bool alarm = true;
};

PlanterConfig tank_planter(float volume, std::optional<CropLevels> levels = std::nullopt,
                           Product::ControlStyle style = Product::CONTROL_STYLE_KDOSE_HD) {
  PlanterConfig config;
  auto* product = config.mutable_fertility()->add_product();
  product->set_control_style(style);
  product->set_tank_volume(volume);
  product->set_blend_name("Starter");
  if (levels) {
    auto* crop = config.add_crop();
    auto* entry = crop->add_product();
    entry->set_tank_alert(25);
    entry->set_tank_alarm(10);
    entry->set_enable_tank_alert(levels->alert);
    entry->set_enable_tank_alarm(levels->alarm);
  }
  return config;
}

class KDoseTankTest : public KDoseSectionTest {
 protected:
  void SetUp() override {
    KDoseSectionTest::SetUp();
    owned_ = std::make_unique<KDoseControlTankSection>();
  }
  void TearDown() override {
    KDoseSectionTest::TearDown();
    owned_.reset();
  }
  KDoseControlTankSection& section() { return *owned_; }
  void show(const PlanterConfig& config, double level) {
    post_config(config);
    GuiTankLevelsRecord levels{};
    levels.remaining_gallons[0] = level;
    post_record(GUI_DATA_IN_TANK_LEVELS, levels);
    host_and_paint(section(), [&] { section().update(gui_data()); });
  }
  // The gauge's left edge and the row under the bar's lowest row.
  int gauge_x() { return section().rect().x + KDoseControlTankSection::kGauge.x; }
  int bar_bottom() {
    return section().rect().y + KDoseControlTankSection::kGauge.y + KDoseControlTankSection::kGauge.h - 2;
  }
  void press_button(int index) {
    const Rect& rect = section().buttons()[static_cast<std::size_t>(index)].rect();
    list_.press(rect.x + 5, rect.y + 5);
  }

  std::unique_ptr<KDoseControlTankSection> owned_;
};

TEST_F(KDoseTankTest, TheBarIsTheIntegerPartOf210TimesTheFractionAndAtLeastOnePixel) {
  struct Case {
    double level;
    int height;
    const char* shown;
  };
  const Case cases[] = {{0, 1, "0.0"}, {-5, 1, "0.0"}, {150, 105, "150.0"}, {100, 70, "100.0"}, {400, 210, "300.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    show(tank_planter(300), c.level);
    EXPECT_EQ(section().bar_height(), c.height);
    const int x = gauge_x() + 3;  // clear of the scale marks
    EXPECT_EQ(at(x, bar_bottom() - 1), kGreenPixel);
    EXPECT_EQ(at(x, bar_bottom() - c.height), kGreenPixel);
    EXPECT_EQ(at(x, bar_bottom() - c.height - 1), kBlackPixel);
    EXPECT_EQ(at(x, bar_bottom()), kBlackPixel);
    EXPECT_EQ(at(gauge_x() + 1, bar_bottom() - 1), kBlackPixel);  // the frame left of the bar
    SettingButton& level = section().buttons()[KDoseControlTankSection::kLevelButton];
    EXPECT_EQ(text_of(level.value_box()), c.shown);
    EXPECT_EQ(suffix_of(level.value_box()), " gal");
  }
}

TEST_F(KDoseTankTest, ALevelThatIsNotANumberDrawsAnEmptyTank) {
  for (const double level : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300}) {
    SCOPED_TRACE(level);
    show(tank_planter(300), level);
    EXPECT_GE(section().bar_height(), 1);
    EXPECT_LE(section().bar_height(), 210);
  }
  show(tank_planter(300), std::nan(""));
  EXPECT_EQ(section().bar_height(), 1);
  EXPECT_EQ(text_of(section().buttons()[KDoseControlTankSection::kLevelButton].value_box()), "0.0");
}

TEST_F(KDoseTankTest, TheBarTakesTheCropsAlarmAndAlertColours) {
  struct Case {
    const char* name;
    std::optional<CropLevels> levels;
    double level;
    Pixel colour;
  };
  const Case cases[] = {
      {"below the alarm", CropLevels{}, 15, kRedPixel},
      {"below the alert", CropLevels{}, 60, kYellowPixel},
      {"above both", CropLevels{}, 150, kGreenPixel},
      {"alarm off, below both", CropLevels{true, false}, 15, kYellowPixel},
      {"both off", CropLevels{false, false}, 15, kGreenPixel},
      {"no crop entry", std::nullopt, 15, kGreenPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(tank_planter(300, c.levels), c.level);
    EXPECT_EQ(at(gauge_x() + 20, bar_bottom() - 1), c.colour);
  }
}

TEST_F(KDoseTankTest, TheScaleMarksAreWhiteAboveTheBarAndBlackOnIt) {
  show(tank_planter(300), 150);
  const int top = section().rect().y + KDoseControlTankSection::kGauge.y;
  // The half mark has all five dashes, the others the middle three.
  const int half = top + 213 - 105;
  const int ninth = top + 213 - 189;
  const int first = top + 213 - 21;
  EXPECT_EQ(at(gauge_x() + 5, half), kBlackPixel);       // on the bar
  EXPECT_EQ(at(gauge_x() + 12, half), kBlackPixel);
  EXPECT_EQ(at(gauge_x() + 12, ninth), kWhitePixel);     // above the bar
  EXPECT_EQ(at(gauge_x() + 5, ninth), kBlackPixel);      // no outer dash
  EXPECT_EQ(at(gauge_x() + 12, first), kBlackPixel);     // on the bar
  EXPECT_EQ(at(gauge_x() + 16, first), kGreenPixel);     // between dashes
}

TEST_F(KDoseTankTest, TheLevelShowsInLitresInMetricUnits) {
  post_units(1);
  show(tank_planter(300), 100);
  SettingButton& level = section().buttons()[KDoseControlTankSection::kLevelButton];
  EXPECT_EQ(text_of(level.value_box()), "378.5");
  EXPECT_EQ(suffix_of(level.value_box()), " L");
}

TEST_F(KDoseTankTest, TheProductButtonNamesTheProductAndTheFieldsMix) {
  veltrin::protobuf::ClientFarmFieldSingleConfig selection;
  selection.mutable_field()->add_liquid_product()->set_blend_name("10-34-0 mix");
  post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
  apply_waiting();
  show(tank_planter(300), 100);
  SettingButton& product = section().buttons()[KDoseControlTankSection::kProductButton];
  EXPECT_EQ(text_of(product.label_box()), "Starter");
  EXPECT_EQ(text_of(product.value_box()), "10-34-0 mix");
  PlanterConfig unnamed = tank_planter(300);
  unnamed.mutable_fertility()->mutable_product(0)->clear_blend_name();
  post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, veltrin::protobuf::ClientFarmFieldSingleConfig());
  apply_waiting();
  show(unnamed, 100);
  EXPECT_EQ(text_of(product.label_box()), "Product 1");
  EXPECT_EQ(text_of(product.value_box()), "");
}

TEST_F(KDoseTankTest, FillAndEmptySendTheTankLevelAndTheOtherPressesOpenWindows) {
  struct Case {
    const char* name;
    Product::ControlStyle style;
    int level_window;
    int level_item;
  };
  const Case cases[] = {{"kDose HD", Product::CONTROL_STYLE_KDOSE_HD, 194, 2},
                        {"Meridox", Product::CONTROL_STYLE_MERIDOX, 195, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(tank_planter(250, std::nullopt, c.style), 100);
    press_button(KDoseControlTankSection::kFillButton);
    press_button(KDoseControlTankSection::kEmptyButton);
    const std::vector<PostedCommand> commands = take_data_proc_commands();
    ASSERT_EQ(commands.size(), 2u);
    const double sent[] = {250, 0};
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(commands[i].type, PROC_CMD_SYSTEM_COMMAND);
      ASSERT_EQ(commands[i].system.set_counter_size(), 1);
      const auto& counter = commands[i].system.set_counter(0);
      EXPECT_EQ(counter.counter(), veltrin::protobuf::SystemCommand::LIQUID_PRODUCT_TANK_LEVEL);
      EXPECT_EQ(counter.index(), 0u);
      EXPECT_DOUBLE_EQ(counter.value(), sent[i]);
    }
    press_button(KDoseControlTankSection::kLevelButton);
    press_button(KDoseControlTankSection::kProductButton);
    ASSERT_EQ(windows_.requests.size(), 2u);
    EXPECT_EQ(windows_.requests[0], (std::array<int, 3>{c.level_window, 0, c.level_item}));
    EXPECT_EQ(windows_.requests[1], (std::array<int, 3>{182, 0, -1}));
    windows_.requests.clear();
  }
}

TEST_F(KDoseTankTest, ASecondProductThatIsNotConfiguredShowsTheFirst) {
  show(tank_planter(300), 150);
  section().set_product(1);
  EXPECT_EQ(section().product(), 0);
  EXPECT_EQ(section().bar_height(), 105);
}

}  // namespace
}  // namespace Gui::test
