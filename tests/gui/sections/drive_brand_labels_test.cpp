// The drive brand labels, and the drive-motor panel showing the brand of
// its drive section in the active drive list.
#include "gui/sections/drive_brand_labels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/sections/drive_motor_section.h"
#include "gui/sections/section_list.h"
#include "section_fixtures.h"

namespace Gui {
namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

// Takes the untranslated text, so the expected strings do not depend on the display language. The
// plain int32_t parameter lets the tests pass numbers that no enumerator has.
std::string label(int32_t brand) { return drive_brand_label(brand).untranslated(); }

TEST(DriveBrandLabelTest, EveryBrandHasItsShortLabel) {
  struct Case {
    DriveSection::Brand brand;
    const char* label;
  };
  const Case cases[] = {
      {DriveSection::VR_DRIVE_BRAND_VELTRIN, "VT"},      {DriveSection::VR_DRIVE_BRAND_DEERE, "JD"},
      {DriveSection::VR_DRIVE_BRAND_KINZE, "KZ"},        {DriveSection::VR_DRIVE_BRAND_CNH, "CNH"},
      {DriveSection::VR_DRIVE_BRAND_GREAT_PLAINS, "GP"}, {DriveSection::VR_DRIVE_BRAND_DICKEY_JOHN, "DJ"},
      {DriveSection::VR_DRIVE_BRAND_WHITE, "WHT"},       {DriveSection::VR_DRIVE_BRAND_KROTOR, "KRO"},
      {DriveSection::VR_DRIVE_BRAND_CUSTOM, "Custom"},
  };
  for (const Case& c : cases) EXPECT_EQ(label(c.brand), c.label) << c.brand;
  // The sizes must match, so a label added to the table without a case here fails the test.
  EXPECT_EQ(drive_brand_labels().size(), std::size(cases));
  // The raw number must give the same text as its enumerator, which pins the numeric value and not
  // just the name.
  EXPECT_EQ(label(7), "KRO");
}

TEST(DriveBrandLabelTest, OtherBrandsAreUnknown) {
  for (int32_t brand : {9, -1, 1000}) EXPECT_EQ(label(brand), "Unknown") << brand;
}

// Builds a fresh section per call, so no text from an earlier update can reach the result. A null
// text becomes an empty string, since constructing a std::string from a null pointer is undefined.
std::string brand_shown(const PlanterConfig& config, int32_t drive) {
  DriveMotorSection section(drive);
  section.update(config);
  const char* text = section.brand_box().text();
  return text == nullptr ? std::string() : std::string(text);
}

TEST(DriveMotorSectionTest, ShowsTheBrandOfItsDriveInTheActiveList) {
  PlanterConfig config;
  VariableRate* rate = config.mutable_variable_rate();
  rate->add_planting_drive_section()->set_brand(DriveSection::VR_DRIVE_BRAND_DEERE);
  rate->add_planting_drive_section()->set_brand(DriveSection::VR_DRIVE_BRAND_KROTOR);
  rate->add_sidedress_drive_section()->set_brand(DriveSection::VR_DRIVE_BRAND_CNH);
  EXPECT_EQ(brand_shown(config, 0), "JD");
  EXPECT_EQ(brand_shown(config, 1), "KRO");
  // Beyond the list and below it: the default section's brand.
  EXPECT_EQ(brand_shown(config, 2), "VT");
  EXPECT_EQ(brand_shown(config, -1), "VT");

  // The planting list has a drive 1 and the sidedress list has none, so VT for drive 1 shows that
  // a missing drive is not looked up in the other list.
  rate->set_config_mode(VariableRate::VR_CONFIG_SIDEDRESS);
  EXPECT_EQ(brand_shown(config, 0), "CNH");
  EXPECT_EQ(brand_shown(config, 1), "VT");
}

TEST(DriveMotorSectionTest, FollowsAChangedBrand) {
  PlanterConfig config;
  DriveSection* drive = config.mutable_variable_rate()->add_planting_drive_section();
  drive->set_brand(DriveSection::VR_DRIVE_BRAND_WHITE);
  DriveMotorSection section(0);
  section.update(config);
  EXPECT_STREQ(section.brand_box().text(), "WHT");
  drive->set_brand(DriveSection::VR_DRIVE_BRAND_CUSTOM);
  // Updates the same section again: a brand kept from the first update would still show WHT.
  section.update(config);
  EXPECT_STREQ(section.brand_box().text(), "Custom");
}

TEST(DriveMotorSectionTest, TwoMotorPanelsShareARowOfTheMotorsList) {
  // The producer holds raw pointers, so the sections are declared before the list and destroyed
  // after it.
  DriveMotorSection first(0);
  DriveMotorSection second(1);
  DriveMotorSection third(2);
  SectionList list(0, 0);
  list.add_producer(std::make_unique<section_test::ListProducer>(std::vector<Section*>{&first, &second, &third}));
  list.set_area(nullptr, {4, 54, 532, 422});
  list.update(GuiData());
  // Two panels of 264 take 528 of the 532 pixels; a third would need 792, so it starts a new row
  // at y 54 + 163 = 217.
  EXPECT_EQ(second.rect(), (Rect{4 + 264, 54, 264, 163}));
  EXPECT_EQ(third.rect(), (Rect{4, 54 + 163, 264, 163}));
}

}  // namespace
}  // namespace Gui
