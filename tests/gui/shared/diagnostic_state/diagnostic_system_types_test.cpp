// The system types' long and short names, the kPrism Select and product
// forms, and the system box labels with their update percentages.
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Product = veltrin::config::PlanterConfig_Fertility_Product;
using Planter = veltrin::config::PlanterConfig_Planter;

std::string type_name(int type, const SystemNameForm& form, const PlanterConfig& config,
                      const system_info_data* info = nullptr) {
  GString* text = g_string_new("old");
  get_system_type_name(text, type, form, SystemNameInputs{config, info});
  std::string result = text->str;
  g_string_free(text, TRUE);
  return result;
}

TEST(DiagnosticSystemTypesTest, LongAndShortNamesOfEveryType) {
  struct Case {
    int type;
    const char* long_name;
    const char* short_name;
  };
  const Case cases[] = {
      {0, "kRotor\nInsecticide", "k Ins"},
      {1, "Vellox", "jChute"},
      {2, "Seed Data", "Seed"},
      {3, "Load Cell", "Load"},
      {4, "RUM", "RUM"},
      {5, "Tessik Connect", "TK"},
      {6, "wPrism", "wPrism"},
      {7, "TessikFirmer", "TF"},
      {8, "AUX", "AUX"},
      {9, "kRotor", "kRotor"},
      {10, "Kalvorn", "KV"},
      {11, "SRM", "SRM"},
      {14, "Flow Reducer", "Flow"},
      {15, "Blower Control", "Blow"},
      {16, "Systems", "Sys"},
      {17, "Nimbrel", "NB"},
      {18, "CPM", "CPM"},
      {19, "PDM", "PDM"},
      {20, "Display", "Disp"},
      {21, "DUG", "DUG"},
      {22, "CLM", "CLM"},
      {23, "iPad", "iPad"},
      {24, "Cab Control", "CCM"},
      {25, "Cab Control 2", "CCM2"},
      {26, "SDRM", "SDRM"},
      {27, "PCS", "PCS"},
      {28, "Lintrel", "LN"},
      {-1, "none", "none"},
      {29, "unknown", "unknown"},
      {-7, "unknown", "unknown"},
  };
  const PlanterConfig config;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(type_name(c.type, SystemNameForm{}, config), c.long_name);
    EXPECT_EQ(type_name(c.type, SystemNameForm{.short_name = true}, config), c.short_name);
  }
  EXPECT_EQ(type_name(0, SystemNameForm{.compact = true}, config), "kRotor Insecticide");
  EXPECT_EQ(type_name(11, SystemNameForm{.append = true}, config), "oldSRM");
}

TEST(DiagnosticSystemTypesTest, KRotorIsKPrismSelectOnTwoTankDrivesAndASecondReportedTank) {
  PlanterConfig ksort;
  ksort.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KSORT);
  PlanterConfig wprism;
  wprism.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_WPRISM);
  PlanterConfig krotor;
  krotor.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR);
  system_info_data second_tank{};
  second_tank.system_mode = 4;
  second_tank.srm_features[0][7] = kDetectDetected;
  system_info_data other_mode = second_tank;
  other_mode.system_mode = 0;

  EXPECT_EQ(type_name(9, SystemNameForm{}, ksort), "kPrism Select");
  EXPECT_EQ(type_name(9, SystemNameForm{}, wprism), "kPrism Select");
  EXPECT_EQ(type_name(9, SystemNameForm{}, krotor, &second_tank), "kPrism Select");
  EXPECT_EQ(type_name(9, SystemNameForm{}, krotor, &other_mode), "kRotor");
  EXPECT_EQ(type_name(9, SystemNameForm{}, krotor), "kRotor");
  EXPECT_EQ(type_name(9, SystemNameForm{.short_name = true}, ksort), "kRotor");
}

TEST(DiagnosticSystemTypesTest, ProductLabelsInEveryForm) {
  PlanterConfig config;
  Product* named = config.mutable_fertility()->add_product();
  named->set_blend_name("UAN 28");
  named->set_control_style(Product::CONTROL_STYLE_KDOSE);
  config.mutable_fertility()->add_product();
  struct Case {
    int type;
    SystemNameForm form;
    const char* label;
  };
  const Case cases[] = {
      {12, {}, "UAN 28 (kDose)"},
      {12, {.line_break = true}, "UAN 28\n(kDose)"},
      {12, {.line_break = true, .compact = true}, "UAN 28"},
      {13, {}, "Product 2 (Disabled)"},
      {13, {.short_name = true}, "Pr 2 (Disabled)"},
      {13, {.compact = true}, "Pr 2 (Disabled)"},
      {13, {.line_break = true, .compact = true}, "Pr 2"},
      {13, {.append = true}, "oldProduct 2 (Disabled)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(type_name(c.type, c.form, config), c.label);
  }
  GString* text = g_string_new("x");
  get_product_label(0, text, SystemNameForm{.append = true}, config);
  EXPECT_STREQ(text->str, "xUAN 28 (kDose)");
  g_string_free(text, TRUE);
}

TEST(DiagnosticSystemTypesTest, SystemLabelsCarryTheUpdatePercentage) {
  struct Case {
    int type;
    SystemLabelStatus status;
    const char* label;
  };
  const Case cases[] = {
      {11, {40, DiagState::NONE, false}, "SRM 40%"},
      {18, {-1, DiagState::NONE, false}, "CPM"},
      {10, {7, DiagState::NONE, false}, "Kalvorn\n7%"},                // five characters or more
      {0, {100, DiagState::NONE, false}, "kRotor\nInsecticide 100%"},  // already two lines
      {20, {-1, DiagState::MISSING, false}, "Display"},
      {20, {-1, DiagState::MISSING, true}, "Display\ninternal error"},
      {20, {-1, DiagState::DETECTING, true}, "Display"},
      {20, {-1, DiagState::READY, true}, "Display"},
      {20, {55, DiagState::MISSING, true}, "Display\n internal 55%"},
  };
  const PlanterConfig config;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GString* text = g_string_new("old");
    get_system_label(text, c.type, c.status, false, SystemNameInputs{config, nullptr});
    EXPECT_STREQ(text->str, c.label);
    g_string_free(text, TRUE);
  }
}

}  // namespace
}  // namespace Gui::test
