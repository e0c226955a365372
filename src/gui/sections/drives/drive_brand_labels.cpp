/*
 * Translates the brand number of a drive section into a short label through one constant table,
 * with a fixed fallback.
 */
#include "gui/sections/drives/drive_brand_labels.h"

#include "PlanterConfig.pb.h"

namespace Gui {

namespace {

using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr TextSpec brand_text(const char* message_id) { return TextSpec{0, message_id, nullptr}; }

// Built at program start, so static initialisers in other source files must not rely on it being
// filled.
const std::map<int32_t, TextSpec> brand_labels = {
    {DriveSection::VR_DRIVE_BRAND_VELTRIN, brand_text("VT")},
    {DriveSection::VR_DRIVE_BRAND_DEERE, brand_text("JD")},
    {DriveSection::VR_DRIVE_BRAND_KINZE, brand_text("KZ")},
    {DriveSection::VR_DRIVE_BRAND_CNH, brand_text("CNH")},
    {DriveSection::VR_DRIVE_BRAND_GREAT_PLAINS, brand_text("GP")},
    {DriveSection::VR_DRIVE_BRAND_DICKEY_JOHN, brand_text("DJ")},
    {DriveSection::VR_DRIVE_BRAND_WHITE, brand_text("WHT")},
    {DriveSection::VR_DRIVE_BRAND_KROTOR, brand_text("KRT")},
    {DriveSection::VR_DRIVE_BRAND_CUSTOM, brand_text("Custom")},
};

}  // namespace

const std::map<int32_t, TextSpec>& drive_brand_labels() { return brand_labels; }

TextSpec drive_brand_label(int32_t brand) {
  // find() leaves the table as it is; a brand added to the enumeration reads "Unknown" until it
  // gets an entry.
  const auto it = brand_labels.find(brand);
  return it != brand_labels.end() ? it->second : brand_text("Unknown");
}

}  // namespace Gui
