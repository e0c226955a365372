// The Enter labels of the level-two pages: each reads in white on the dark
// Enter cell, as the frame's other labels do.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/level_two_page_fixture.h"
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_kalvorn_screen.h"
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_krotor_screen.h"
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_aux_screen.h"
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_rum_screen.h"
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_srm_screen.h"
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_vellox_screen.h"
#include "gui/widgets/palette.h"

namespace Gui::test {
namespace {

constexpr int kWhiteText = 1;

using LevelTwoEnterLabelTest = LevelTwoPageTest;

TEST_F(LevelTwoEnterLabelTest, EachPagesEnterLabelReadsInWhite) {
  struct Case {
    const char* page;
    std::function<std::unique_ptr<ConfigDiagnosticLevelTwoScreen>()> make;
    const char* label;
  };
  const Case cases[] = {
      {"Aux", [] { return std::make_unique<ConfigDiagnosticLevelTwoAuxScreen>(89); }, "Reset\nModules"},
      {"Kalvorn", [] { return std::make_unique<ConfigDiagnosticLevelTwoKvScreen>(91); }, "Health\nCheck"},
      {"RUM", [] { return std::make_unique<ConfigDiagnosticLevelTwoRumScreen>(96); }, "Reset\nModules"},
      {"Vellox", [] { return std::make_unique<ConfigDiagnosticLevelTwoRaveltScreen>(99); }, "Health\nChecks"},
      {"SRM", [] { return std::make_unique<ConfigDiagnosticLevelTwoSrmScreen>(101); }, "Reset\nModules"},
      {"kRotor", [] { return std::make_unique<ConfigDiagnosticLevelTwoKRotorKSortScreen>(105); }, "Health\nChecks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const std::unique_ptr<ConfigDiagnosticLevelTwoScreen> page = c.make();
    refreshed(*page);
    EXPECT_EQ(std::string(page->enter_box().text()), c.label);
    EXPECT_EQ(page->enter_box().fg(), palette_color(kWhiteText));
  }
}

}  // namespace
}  // namespace Gui::test
