// The drive brand labels.
#include "gui/sections/drives/drive_brand_labels.h"

#include <gtest/gtest.h>

#include <string>

#include "PlanterConfig.pb.h"

namespace Gui {
namespace {

using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// Reads the untranslated text, so the expected strings do not depend on the display language.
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
      {DriveSection::VR_DRIVE_BRAND_WHITE, "WHT"},       {DriveSection::VR_DRIVE_BRAND_KROTOR, "KRT"},
      {DriveSection::VR_DRIVE_BRAND_CUSTOM, "Custom"},
  };
  for (const Case& c : cases) EXPECT_EQ(label(c.brand), c.label) << c.brand;
  // Fails when a label is added to the table without a case above.
  EXPECT_EQ(drive_brand_labels().size(), std::size(cases));
  // The raw number must give its enumerator's text, which pins the numeric value as well as the
  // name.
  EXPECT_EQ(label(7), "KRT");
}

TEST(DriveBrandLabelTest, OtherBrandsAreUnknown) {
  // Numbers without a label, below and above the known ones, must give a text rather than fail.
  for (int32_t brand : {9, -1, 1000}) EXPECT_EQ(label(brand), "Unknown") << brand;
}

}  // namespace
}  // namespace Gui
