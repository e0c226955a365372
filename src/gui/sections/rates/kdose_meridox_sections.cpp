/*
 * Fills the Meridox rate and pressure panels from live product status and the planter
 * configuration. Setting a product clamps the index and, on a change, runs the subclass's update,
 * which writes the unit and value boxes. Both updates ask the shared base whether a status message
 * should replace the number before they write a figure. Units are read from the display
 * configuration at each update, so a change of units shows at the next one.
 */
#include "gui/sections/rates/kdose_meridox_sections.h"

#include <algorithm>
#include <array>

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/kdose_section_support.h"
#include "gui/shared/setup_data/kdose_status_figures.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using Product = veltrin::config::PlanterConfig_Fertility_Product;

// Turns psi into kPa for metric display: 40 psi times this is 275.79, shown as 275.8.
constexpr float kMeridoxKPaPerPsi = 6.8947625f;
constexpr Rect kMeridoxPanel{29, 114, 111, 100};


TextBoxDescriptor meridox_box(int32_t id, TextArg text, Rect rect, int font, int min_font, const TextBoxFormat& format) {
  return TextBoxDescriptor{id, text, rect, kAlignCentre, font, min_font, 3, 0, kSectionYellow, kBlack, format};
}

const std::array<TextBoxDescriptor, 2> kMeridoxRateBoxes = {{
    meridox_box(0, section_text("Gal / Acre"), {31, 116, 107, 36}, 16, 12, kSectionNoValue),
    meridox_box(1, TextArg("--"), {31, 156, 107, 56}, 16, 12,
        TextBoxFormat{"%.1f", {}, 0.0f, kLitresPerHectarePerGallonPerAcre, {}, {}, "--"}),
}};

const std::array<TextBoxDescriptor, 2> kMeridoxPressureBoxes = {{
    meridox_box(0, section_text("PSI"), {31, 116, 107, 36}, 18, 16, kSectionNoValue),
    meridox_box(1, TextArg("--"), {31, 156, 107, 56}, 18, 16, TextBoxFormat{"%.1f", {}, 0.0f, 1.0f, {}, {}, "--"}),
}};

// Clamps to status entries 0 and 1, so an index of 5 reads entry 1 and a negative one reads entry
// 0.
const KDoseProductStatus& meridox_status_of(GuiData data, int32_t product) {
  return data->live().kdose_flow.products[static_cast<std::size_t>(std::clamp(product, 0, 1))];
}

}  // namespace

KDoseMeridoxPanel::KDoseMeridoxPanel(std::span<const TextBoxDescriptor> boxes)
    : Section(kMeridoxPanelWidth, kMeridoxPanelHeight, boxes) {}

void KDoseMeridoxPanel::set_product(int32_t index) {
  // Without data there is nothing to clamp against, so the request is dropped and the old product
  // stays.
  if (!data()) return;
  const int32_t product = clamp_kdose_product(index, data()->config().config.config());
  if (product == product_) return;
  product_ = product;
  update(data());
}

void KDoseMeridoxPanel::draw(cairo_t* cr) {
  // The panel's offsets are relative to the section's own corner. It is painted before the base
  // class draws, or it would cover the boxes.
  draw_button(cr, {rect().x + kMeridoxPanel.x, rect().y + kMeridoxPanel.y, kMeridoxPanel.w, kMeridoxPanel.h}, 1, 0);
  Section::draw(cr);
}

bool KDoseMeridoxPanel::show_missing(GuiData data, bool grey) {
  const KDoseProductStatus& status = meridox_status_of(data, product_);
  const char* missing = nullptr;
  // A product that is not applying is reported first, so "No Setup" appears only for one that is.
  if (!kdose_applying(status)) {
    missing = "No Meridox";
  } else if (status.configured == 0) {
    missing = "No Setup";
  }
  if (missing == nullptr) return false;
  // Marked invalid first, so that the next number is written again.
  value_box().set_float_value(parent(), data->display_config().display_units, 0, 0.0f);
  value_box().set_text(parent(), section_text(missing));
  if (grey) value_box().set_colors(kSectionGrey, kBlack);
  return true;
}

KDoseMeridoxControlRateSection::KDoseMeridoxControlRateSection() : KDoseMeridoxPanel(kMeridoxRateBoxes) {}

void KDoseMeridoxControlRateSection::update(GuiData data) {
  // While a message is up the unit box keeps its last text, because this return comes before it is
  // set.
  if (!data || show_missing(data, true)) return;
  const int units = data->display_config().display_units;
  unit_box().set_text(parent(), units == 1 ? section_text("Ltr / hectare") : section_text("Gal / Acre"));
  // Undoes the grey that show_missing may have left.
  value_box().set_colors(kSectionGreen, kBlack);
  value_box().set_float_value(parent(), units, 1, kdose_applied_rate(meridox_status_of(data, product()), true));
}

KDoseMeridoxControlPressureSection::KDoseMeridoxControlPressureSection() : KDoseMeridoxPanel(kMeridoxPressureBoxes) {}

void KDoseMeridoxControlPressureSection::update(GuiData data) {
  if (!data) return;
  const int units = data->display_config().display_units;
  unit_box().set_text(parent(), units == 1 ? section_text("kPa") : section_text("PSI"));
  if (show_missing(data, false)) return;
  const PlanterConfig& config = data->config().config.config();
  // The index is tested before the product is read, since the configuration may list fewer
  // products.
  const bool sensor = product() < config.fertility().product_size() &&
                      config.fertility().product(product()).pressure_sensor_voltage_range() !=
                          Product::PRESSURE_SENSOR_VOLTAGE_RANGE_NO_SENSOR;
  if (!sensor) {
    value_box().set_float_value(parent(), units, 0, 0.0f);
    value_box().set_text(parent(), section_text("No Pressure\nSensor"));
    return;
  }
  // A negative reading is shown as zero, so -0.4 psi appears as 0.0.
  const float psi = std::max(meridox_status_of(data, product()).pump_pressure, 0.0f);
  // The box has no metric factor: the section converts.
  value_box().set_float_value(parent(), units, 1, units == 1 ? psi * kMeridoxKPaPerPsi : psi);
}

}  // namespace Gui
