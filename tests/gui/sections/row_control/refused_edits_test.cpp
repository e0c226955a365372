// The sections' edits made outside an editor, each on a change set of its
// own, with a manager that refuses every commit: each tells the operator
// the manager's sentence once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/sections/core/kdose_section_fixture.h"
#include "gui/sections/rates/kdose_rate_swath_sections.h"
#include "gui/sections/rates/kdose_hd_control_set_points_section.h"
#include "gui/sections/rates/manual_rate_sections.h"
#include "gui/sections/row_control/row_control_control_plan_section.h"
#include "gui/sections/row_control/row_control_vr_section.h"
#include "gui/sections/row_control_fixture.h"

namespace Gui::test {
namespace {

using PlanterConfig = veltrin::config::PlanterConfig;
using Product = veltrin::config::PlanterConfig_Fertility_Product;

// The popup check compares against this exact text, so the sentence has to travel from the manager
// to the operator unaltered, with nothing added around it.
constexpr char kRefusal[] = "Refused by the configuration manager.";
// The kDose status modes the rate section reads: variable rate, default rate.
constexpr uint8_t kVariableRateMode = 2;
constexpr uint8_t kDefaultRateMode = 4;

// Both levels are set: the fertility system and the control style of its single product. That
// product has index 0, the same slot refusing_kdose_status fills.
PlanterConfig refusing_kdose_planter() {
  PlanterConfig config;
  config.mutable_fertility()->set_fertility_system(veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD);
  config.mutable_fertility()->add_product()->set_control_style(Product::CONTROL_STYLE_KDOSE_HD);
  return config;
}

// Every field not set here stays zero through the value initialisation. The mode and the enabled
// flag are the only inputs that differ between the kDose cases, and they decide which edit a press
// makes.
KDoseStatusRecord refusing_kdose_status(uint8_t mode, uint8_t enabled) {
  KDoseStatusRecord record{};
  record.products[0].vr_mode = mode;
  record.products[0].enabled = enabled;
  record.products[0].section_count = 1;
  return record;
}

// Edits are driven through real presses on a hosted section where one button makes the edit, while
// refuse_over sets the scene first. Each case calls refuse_over itself, because each needs its own
// configuration.
class RefusedEditsTest : public KDoseSectionTest {
 protected:
  // The configuration, then the refusing manager over it.
  void refuse_over(const PlanterConfig& config) {
    post_config(config);
    (*manager_)->refuse_commits(kRefusal);
  }
  // A press of one button of the section, hosted alone and refreshed.
  template <typename Refreshed>
  void press(Refreshed& section, int32_t button) {
    // Hosting comes before the button's rectangle is read, as the section is only placed and
    // refreshed by this call.
    host_and_paint(section, [&] { section.update(gui_data()); });
    // The button and section rectangles share one coordinate system, while press_at takes an
    // offset within the section. Subtracting the section's origin converts it, and the 5 pixels
    // move the point inside the button's top left corner: a button at x 30 in a section at x 10 is
    // pressed at 30 - 10 + 5 = 25.
    const Rect& rect = section.buttons()[static_cast<std::size_t>(button)].rect();
    press_at(section, rect.x - section.rect().x + 5, rect.y - section.rect().y + 5);
  }
};

TEST_F(RefusedEditsTest, EachEditOutsideAnEditorShowsTheManagersRefusal) {
  struct Case {
    const char* name;
    std::function<void()> edit;
  };
  // The edits are closures so that each builds its section only when its turn comes, after its own
  // configuration and records have been posted.
  const Case cases[] = {
      {"the population control's mode",
       [this] {
         refuse_over(PlanterConfig());
         post_row_control(true);
         vr_drive_state_t drives{};
         drives.vr_mode = 2;
         drives.detected_tanks = 1;
         drives.drive[0].section_state = 1;
         post_record(GUI_DATA_IN_MANUAL_RATE, drives);
         RowControlVRSection section;
         press(section, RowControlVRSection::kModeButton);
       }},
      {"the control plan",
       [this] {
         refuse_over(swath_planter(8, 4, 2));
         RowControlControlPlanSection section;
         // This editor commits in apply, not on a button press, so the case calls it directly
         // without hosting: begin_edit loads the working copy, the toggle changes it, and apply
         // sends the change set that is refused.
         section.begin_edit(gui_data());
         section.button_pressed(RowControlControlPlanSection::kMapCoverageButton);
         section.apply();
       }},
      {"the manual rate's mode",
       [this] {
         refuse_over(PlanterConfig());
         RowControlManualSingleSection section;
         press(section, RowControlManualSingleSection::kModeButton);
       }},
      {"a kDose product switched on",
       [this] {
         refuse_over(refusing_kdose_planter());
         // The product is reported as not enabled, so the press asks for it to be switched on. The
         // next case reports it enabled in the default rate mode, and the same button then changes
         // the saved mode instead.
         post_status(refusing_kdose_status(kVariableRateMode, 0));
         KDoseHDControlRateSection section;
         press(section, KDoseHDControlRateSection::kModeButton);
       }},
      {"a kDose product's saved mode",
       [this] {
         refuse_over(refusing_kdose_planter());
         post_status(refusing_kdose_status(kDefaultRateMode, 1));
         KDoseHDControlRateSection section;
         press(section, KDoseHDControlRateSection::kModeButton);
       }},
      {"a kDose product's set-point mode",
       [this] {
         refuse_over(refusing_kdose_planter());
         post_status(refusing_kdose_status(kVariableRateMode, 1));
         KDoseHDControlSetPointsSection section;
         press(section, KDoseHDControlSetPointsSection::kModeButton);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result is dropped on purpose: this empties the inbox so that the popups counted below
    // belong to this case alone.
    take_gui_inbox();
    c.edit();
    // A popup alone would not prove that a commit was tried, so the queue must also hold exactly
    // one change set.
    EXPECT_EQ((*manager_)->take_queued().size(), 1u) << "the edit reached the manager";
    // Comparing with a one-entry list fails on a missing popup, a different text and a sentence
    // told twice.
    EXPECT_EQ(popup_messages(), std::vector<std::string>{kRefusal});
  }
}

}  // namespace
}  // namespace Gui::test
