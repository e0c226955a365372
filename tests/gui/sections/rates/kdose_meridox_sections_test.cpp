// The Meridox rate and pressure panels: the measured rate and the pressure
// in the display units with their unit boxes, the texts for a product
// without modules, set-up or sensor, their colours, and presses that do
// nothing.
#include "gui/sections/rates/kdose_meridox_sections.h"

#include <gtest/gtest.h>

#include "gui/sections/core/kdose_section_fixture.h"
#include "gui/sections/core/kdose_section_support.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Product = veltrin::config::PlanterConfig_Fertility_Product;

// Builds a planter with one Meridox product. Without a sensor the voltage range is set to
// NO_SENSOR; with one the field stays unset, so the pressure panel has to show a number for a
// product that says nothing about its sensor.
PlanterConfig meridox_planter(bool sensor = true) {
  PlanterConfig config;
  auto* product = config.mutable_fertility()->add_product();
  product->set_control_style(Product::CONTROL_STYLE_MERIDOX);
  if (!sensor) product->set_pressure_sensor_voltage_range(Product::PRESSURE_SENSOR_VOLTAGE_RANGE_NO_SENSOR);
  return config;
}

// Only product 0 is filled; the empty braces leave every other field of the record zero. The rate
// and pressure are given in the units that setting 0 displays, so 10 and 30 come out as "10.0" and
// "30.0" there and are converted for setting 1.
KDoseStatusRecord meridox_status(int modules, int configured, float rate, float psi) {
  KDoseStatusRecord record{};
  record.products[0].running_modules = modules;
  record.products[0].configured = static_cast<uint8_t>(configured);
  record.products[0].average_measured = rate;
  record.products[0].pump_pressure = psi;
  return record;
}

class KDoseMeridoxTest : public KDoseSectionTest {
 protected:
  void SetUp() override {
    KDoseSectionTest::SetUp();
    rate_ = std::make_unique<KDoseMeridoxControlRateSection>();
    pressure_ = std::make_unique<KDoseMeridoxControlPressureSection>();
  }
  void TearDown() override {
    // The base goes down first, while both panels still exist, because list_ reaches them through
    // the raw pointers handed over in show.
    KDoseSectionTest::TearDown();
    rate_.reset();
    pressure_.reset();
  }
  // Both panels side by side in one list.
  void show(const PlanterConfig& config, const KDoseStatusRecord& status) {
    // Configuration and status are posted before the updates, since the panels build their texts
    // from gui_data() at that moment.
    post_config(config);
    post_status(status);
    rate_->update(gui_data());
    pressure_->update(gui_data());
    // A test may call show once per case, so the earlier producer is dropped before the next one
    // is added.
    list_.clear();
    list_.add_producer(std::make_unique<section_test::ListProducer>(std::vector<Section*>{rate_.get(), pressure_.get()}));
    list_.set_area(nullptr, kControlArea);
    list_.update(gui_data());
    repaint();
  }
  TextBox& box(KDoseMeridoxPanel& panel, int index) { return panel.text_boxes()[static_cast<std::size_t>(index)]; }
  RgbColor value_colour(KDoseMeridoxPanel& panel) { return box(panel, KDoseMeridoxPanel::kValueBox).bg(); }
  // The raised panel is drawn under the boxes, and nothing around it.
  void expect_panel(const KDoseMeridoxPanel& panel) {
    // The probes sit around the panel's corner at (29, 114) inside the section: two pixels in must
    // not be blue, while two pixels to the left and 102 pixels down must still be the blue
    // background.
    const Rect& r = panel.rect();
    EXPECT_NE(at(r.x + 29 + 2, r.y + 114 + 2), pixel_of(kBlue));
    EXPECT_EQ(at(r.x + 29 - 2, r.y + 114 + 2), pixel_of(kBlue));
    EXPECT_EQ(at(r.x + 29 + 2, r.y + 114 + 102), pixel_of(kBlue));
  }

  std::unique_ptr<KDoseMeridoxControlRateSection> rate_;
  std::unique_ptr<KDoseMeridoxControlPressureSection> pressure_;
};

TEST_F(KDoseMeridoxTest, TheRateAndPressureShowInTheDisplayUnits) {
  struct Case {
    int units;
    const char* rate_units;
    const char* rate;
    const char* pressure_units;
    const char* pressure;
  };
  // The same record is shown twice: 10 gallons per acre times about 9.354 gives 93.5 litres per
  // hectare, and 30 PSI times about 6.895 gives 206.8 kPa.
  const Case cases[] = {{0, "Gal / Acre", "10.0", "PSI", "30.0"}, {1, "Ltr / hectare", "93.5", "kPa", "206.8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    post_units(c.units);
    show(meridox_planter(), meridox_status(2, 1, 10.0f, 30.0f));
    EXPECT_EQ(text_of(box(*rate_, 0)), c.rate_units);
    EXPECT_EQ(text_of(box(*rate_, 1)), c.rate);
    EXPECT_EQ(text_of(box(*pressure_, 0)), c.pressure_units);
    EXPECT_EQ(text_of(box(*pressure_, 1)), c.pressure);
    EXPECT_EQ(value_colour(*rate_), kSectionGreen);
    EXPECT_EQ(value_colour(*pressure_), kSectionYellow);
    expect_panel(*rate_);
    expect_panel(*pressure_);
  }
  // The list lays the panels out from left to right, so the pressure panel starts where the 170
  // pixel wide rate panel ends.
  EXPECT_EQ(rate_->rect(), (Rect{kControlArea.x, kControlArea.y, 170, 329}));
  EXPECT_EQ(pressure_->rect(), (Rect{kControlArea.x + 170, kControlArea.y, 170, 329}));
}

TEST_F(KDoseMeridoxTest, ANegativePressureShowsZero) {
  // A reading below zero is held at zero, so -4 PSI gives "0.0" and no minus sign.
  show(meridox_planter(), meridox_status(2, 1, 10.0f, -4.0f));
  EXPECT_EQ(text_of(box(*pressure_, 1)), "0.0");
}

TEST_F(KDoseMeridoxTest, AMissingModuleSetUpOrSensorIsNamed) {
  struct Case {
    const char* name;
    bool sensor;
    int modules;
    int configured;
    const char* rate;
    const char* pressure;
    // Only the rate box changes colour between the cases; the pressure box stays yellow in all of
    // them and needs no column.
    RgbColor rate_colour;
  };
  // Each case takes away one thing and leaves the others in place. A missing sensor touches the
  // pressure only, so the rate keeps its number and its green.
  const Case cases[] = {
      {"no modules", true, 0, 1, "No Meridox", "No Meridox", kSectionGrey},
      {"not set up", true, 2, 0, "No Setup", "No Setup", kSectionGrey},
      {"no sensor", false, 2, 1, "10.0", "No Pressure\nSensor", kSectionGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The panels are first filled in metric and then switched to setting 0 without new
    // configuration or status. The unit box must follow even while the value box holds a text, and
    // in the sensor case the rate must go from 93.5 back to 10.0.
    post_units(1);
    show(meridox_planter(c.sensor), meridox_status(c.modules, c.configured, 10.0f, 30.0f));
    post_units(0);
    rate_->update(gui_data());
    pressure_->update(gui_data());
    repaint();
    EXPECT_EQ(text_of(box(*rate_, 1)), c.rate);
    EXPECT_EQ(text_of(box(*pressure_, 1)), c.pressure);
    EXPECT_EQ(text_of(box(*pressure_, 0)), "PSI");
    EXPECT_EQ(value_colour(*rate_), c.rate_colour);
    EXPECT_EQ(value_colour(*pressure_), kSectionYellow);
  }
  // A number comes back once the module reports.
  show(meridox_planter(), meridox_status(2, 1, 10.0f, 30.0f));
  // These are the same panel objects that showed "No Pressure\nSensor" a moment ago, so a text
  // left over from the last case would fail here.
  EXPECT_EQ(text_of(box(*rate_, 1)), "10.0");
  EXPECT_EQ(text_of(box(*pressure_, 1)), "30.0");
}

TEST_F(KDoseMeridoxTest, PressesDoNothing) {
  show(meridox_planter(), meridox_status(2, 1, 10.0f, 30.0f));
  // Nine presses run down each panel, from y = 0 to y = 320 within its height of 329, so they
  // cross the heading area as well as the boxes.
  for (int y = 0; y < 329; y += 40) {
    list_.press(rate_->rect().x + 80, rate_->rect().y + y);
    list_.press(pressure_->rect().x + 80, pressure_->rect().y + y);
  }
  EXPECT_TRUE(take_data_proc_commands().empty());
  EXPECT_TRUE(windows_.requests.empty());
  EXPECT_TRUE(take_gui_inbox().popups.empty());
}

TEST_F(KDoseMeridoxTest, ASecondProductThatIsNotConfiguredShowsTheFirst) {
  show(meridox_planter(), meridox_status(2, 1, 10.0f, 30.0f));
  // The planter has a single product, so index 1 does not exist and both panels fall back to index
  // 0.
  rate_->set_product(1);
  pressure_->set_product(1);
  EXPECT_EQ(rate_->product(), 0);
  EXPECT_EQ(pressure_->product(), 0);
}

}  // namespace
}  // namespace Gui::test
