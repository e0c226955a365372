/*
 * Builds the lists of zero-based sections that the diagram labels and turns a section into its
 * text. The lists come from the swath and drive settings or, for each shown product, from a source
 * picked by that product's control styles. A caller first fetches the lists, then hands each one
 * back with a section taken from it. Negative entries mark rows without a section and end up as
 * empty text. Nothing is kept between calls.
 */
#include "gui/planter_diagram/section_label_rows.h"

#include <glib.h>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/drives/drive_sections.h"
#include "config/planter/planter_texts.h"
#include "config_manager/change_classes.h"
#include "gui/shared/setup_data/product_shown.h"
#include "i18n/text_spec.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using Product = veltrin::config::PlanterConfig_Fertility_Product;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

// Sections count from 0, so the highest number shown is 54.
constexpr int kLastLabelledSection = 53;
// One drive list holds two kinds of drive: values 0 to 5 index the drive sections, values 6 to 9
// the serial drives.
constexpr int kLastDriveSection = 5;
constexpr int kFirstSerialSection = 6;
constexpr int kLastSerialSection = 9;

template <typename List>
std::vector<int> list_of(const List& list) {
  return std::vector<int>(list.begin(), list.end());
}

// The enabled rows numbered one after another; the others none.
std::vector<int> enabled_row_numbers(const Product& product, int rows) {
  std::vector<int> sections;
  int next = 0;
  for (int row = 0; row < rows; ++row) {
    // Rows past the end of the configured list count as disabled. Flags on, off, on give 0, -1, 1,
    // so a disabled row uses up no number.
    const bool enabled = row < product.row_enabled_size() && product.row_enabled(row);
    sections.push_back(enabled ? next++ : -1);
  }
  return sections;
}

// Each end pair of rows one section, every row between its own.
std::vector<int> dual_end_sections(int rows) {
  std::vector<int> sections;
  for (int row = 0; row < rows; ++row) {
    // Six rows give 0, 0, 1, 2, 3, 3. Testing the first pair before the last row means that back()
    // is only reached once there are entries, and that two rows give 0, 0.
    if (row <= 1) {
      sections.push_back(0);
    } else if (row == rows - 1) {
      sections.push_back(sections.back());
    } else {
      sections.push_back(row - 1);
    }
  }
  return sections;
}

// The order of the tests matters: the first two styles derive their sections from the row count
// and ignore the configured lists. The other products use their own list, unless they are tied to
// seeding and follow the swath sections. Those configured lists are returned at their own length,
// whatever rows says.
std::vector<int> product_sections_of(const PlanterConfig& config, const Product& product, int rows) {
  if (product.control_style() == Product::CONTROL_STYLE_MERIDOX) return enabled_row_numbers(product, rows);
  if (product.control_style() == Product::CONTROL_STYLE_KDOSE_HD &&
      product.swath_control_style() == Product::SWATH_CONTROL_STYLE_DUAL_ENDS) {
    return dual_end_sections(rows);
  }
  if (product.swath_control_style() != Product::SWATH_CONTROL_STYLE_TIED_TO_SEEDING) {
    return list_of(product.row_section());
  }
  return list_of(config.swath_control().row_swath_section());
}

// The format must hold exactly one %d. The text is copied out before the GString and its buffer
// are freed.
std::string numbered(const char* format, int number) {
  GString* text = g_string_new(nullptr);
  veltrin::config::printf_translatable(text, TextSpec{0, format, nullptr}, number);
  std::string result(text->str, text->len);
  g_string_free(text, TRUE);
  return result;
}

std::string drive_section_text(const PlanterConfig& config, int section, bool narrow) {
  const auto& drives = veltrin::config::active_drive_sections(config);
  // Only the upper bound is checked here; section_label_text has already turned negative sections
  // away. A drive in any state but seeding gets no label.
  if (section >= drives.size() || drives.Get(section).state() != DriveSection::VR_DRIVE_STATE_SEEDING) return {};
  if (ThreadComm::has_electric_drives(config)) {
    // Section 2 reads "Rate Section 3" or "DS3" with electric drives, otherwise "Motor 3" or "M3".
    return numbered(narrow ? "DS%d" : "Rate Section %d", section + 1);
  }
  return numbered(narrow ? "M%d" : "Motor %d", section + 1);
}

std::string serial_drive_text(const PlanterConfig& config, int section, bool narrow) {
  const auto& serials = veltrin::config::active_serial_drives(config);
  // Section 6 is the first serial drive and reads "Serial 1"; section 9 reads "Serial 4".
  const int serial = section - kFirstSerialSection;
  if (serial >= serials.size() || serials.Get(serial).state() != SerialDrive::VR_SERIAL_STATE_ENABLED) return {};
  return numbered(narrow ? "S%d" : "Serial %d", section - kFirstSerialSection + 1);
}

}  // namespace

std::vector<SectionLabelRow> section_label_rows(const veltrin::config::ConfigRef& config, bool product_sections,
                                                int rows) {
  const PlanterConfig& planter = config.config();
  if (!product_sections) {
    // The order decides the placing: the diagram draws the first list nearest to the rows.
    return {{SectionLabelRow::Kind::kSwath, -1, list_of(planter.swath_control().row_swath_section())},
            {SectionLabelRow::Kind::kDrive, -1, list_of(planter.variable_rate().row_section())}};
  }
  std::vector<SectionLabelRow> label_rows;
  for (int product = 0; product < 2; ++product) {
    if (!product_shown(config, product)) continue;
    label_rows.push_back({SectionLabelRow::Kind::kProduct, product,
                          product_sections_of(planter, planter.fertility().product(product), rows)});
  }
  return label_rows;
}

// The range test comes first because the drive helpers rely on a section that is not negative. Of
// the three kinds, only the drive labels have a short form; the others are bare numbers.
std::string section_label_text(const PlanterConfig& config, const SectionLabelRow& row, int section, bool narrow) {
  if (section < 0 || section > kLastLabelledSection) return {};
  switch (row.kind) {
    case SectionLabelRow::Kind::kProduct:
      return std::to_string(section + 1);
    case SectionLabelRow::Kind::kSwath:
      if (config.swath_control().control_style() == veltrin::config::PlanterConfig_SwathControl::CONTROL_DISABLED) {
        return {};
      }
      return std::to_string(section + 1);
    case SectionLabelRow::Kind::kDrive:
      if (section <= kLastDriveSection) return drive_section_text(config, section, narrow);
      if (section <= kLastSerialSection) return serial_drive_text(config, section, narrow);
      return {};
  }
  return {};
}

}  // namespace Gui
