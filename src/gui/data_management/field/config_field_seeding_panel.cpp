// The field setup screen's seeding panel: the prescription's name on its
// button and up to three motors with their attributes, and whether the
// attributes were assigned motor by motor.
#include "PlanterConfig.pb.h"
#include "config/cff/prescriptions/cff_attributes.h"
#include "gui/data_management/field/config_field_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

// The panel's boxes go in pairs, the number first and its attribute right after it: row 0 uses
// boxes 19 and 20, row 2 uses 23 and 24.
constexpr int kPanelFirstNumberBox = 19;
constexpr int kPanelRows = 3;
constexpr int kPanelSerialFirst = 6;

// Keeps what follows the last slash, so "a/b/c" gives "c". A reference without a slash comes back
// whole, and one that ends in a slash gives an empty text.
std::string panel_source(const std::string& reference) {
  const std::size_t slash = reference.rfind('/');
  return slash == std::string::npos ? reference : reference.substr(slash + 1);
}

// Slots count from 0 and the shown numbers from 1: slot 5 reads "6", while slot 6 starts the
// second series and reads "S1".
std::string motor_number(int motor) {
  std::string number;
  if (motor >= kPanelSerialFirst) {
    string_printf(&number, "S%d", motor - kPanelSerialFirst + 1);
  } else {
    string_printf(&number, "%d", motor + 1);
  }
  return number;
}

}  // namespace

void ConfigFieldScreen::fill_seeding_panel() {
  GtkWidget* widget = drawing_area();
  const veltrin::protobuf::FieldConfig& field = selection().field();
  const bool side = sidedress();
  button(kPrescriptionButton)
      .value_box()
      .set_text(widget,
                TextArg(panel_source(side ? field.sidedress_prescription_name() : field.prescription_name()).c_str()));
  std::vector<std::pair<std::string, std::string>> rows;
  if (side) {
    // A sidedress prescription has one attribute for the whole field, so it takes a single row,
    // shown even while the attribute is still empty.
    if (!field.sidedress_prescription_name().empty()) rows.emplace_back("1", field.sidedress_prescription_attribute());
  } else {
    // Without GUI data the planter counts as single hybrid, so only tank 0 is asked for.
    const bool single_hybrid = !data() || data()->config().config.config().variable_rate().ksort_hybrid_mode() ==
                                              veltrin::config::PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
    const unsigned tanks = single_hybrid ? 1 : 2;
    for (unsigned motor = 0; motor < static_cast<unsigned>(kMotorSlots); ++motor) {
      if (!motor_exists(static_cast<int>(motor))) continue;
      for (unsigned tank = 0; tank < tanks; ++tank) {
        const std::string attribute = FieldConfig::prescription_attribute_for_tank(field, motor, tank);
        // Motors without an attribute use up no row. With two tanks a motor can fill two rows
        // under the same number: motors 0 and 1 with both tanks set give rows 1, 1 and 2, and the
        // fourth attribute is left out.
        if (!attribute.empty() && rows.size() < kPanelRows)
          rows.emplace_back(motor_number(static_cast<int>(motor)), attribute);
      }
    }
  }
  // Unused rows are written too, as "--" and an empty value, so that nothing stays from the field
  // shown before.
  for (int row = 0; row < kPanelRows; ++row) {
    const bool used = row < static_cast<int>(rows.size());
    const std::string number = used ? rows[static_cast<std::size_t>(row)].first : "--";
    const std::string value = used ? rows[static_cast<std::size_t>(row)].second : "";
    text_box(kPanelFirstNumberBox + 2 * row).set_text(widget, TextArg(number.c_str()));
    text_box(kPanelFirstNumberBox + 2 * row + 1).set_text(widget, TextArg(value.c_str()));
  }
  // The two-tank and sidedress paths return before the comparison below, so per_motor_ keeps its
  // earlier value there.
  if (two_tank()) {
    fill_tank_panel();
    return;
  }
  // Motor by motor when some motor's attribute differs from the last one's.
  if (side) return;
  per_motor_ = false;
  // The search starts one past the highest slot, so it finds the last motor of each kind, or -1,
  // which turns that kind's comparison off.
  const int last_seed = previous_motor(kMotorSlots, false);
  const int last_liquid = previous_motor(kMotorSlots, true);
  for (int m = 0; m < kMotorSlots; ++m) {
    // This reference stays valid although the lookups below may add entries, because inserting
    // into a std::map moves no existing element.
    const std::vector<std::string>& attributes = motor_attributes_[static_cast<uint32_t>(m)];
    if (seed_motor(m) && last_seed >= 0 && attributes != motor_attributes_[static_cast<uint32_t>(last_seed)])
      per_motor_ = true;
    // Seed motors compare their whole attribute list, liquid motors only the first entry. With "A"
    // on the last liquid motor and "B" on an earlier one, the flag becomes true.
    if (liquid_motor(m) && last_liquid >= 0 &&
        attributes[0] != motor_attributes_[static_cast<uint32_t>(last_liquid)][0])
      per_motor_ = true;
  }
}

}  // namespace Gui
