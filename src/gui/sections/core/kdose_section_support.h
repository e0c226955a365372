// What the kDose and row-control rate panels share: the product a panel may
// show, the status colours of their mode boxes and the group rows that
// follow the planter's seeding drive sections. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"
#include "i18n/text_arg.h"
#include "util/rgb_color.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

inline constexpr int kDeepSectionButton = 11;
inline constexpr int kInsetSectionButton = 12;
// Gallons per acre to litres per hectare.
inline constexpr float kLitresPerHectarePerGallonPerAcre = 9.353957f;
// Seeds per acre to seeds per hectare.
inline constexpr float kSeedsPerHectarePerSeedPerAcre = 2.4710538f;

inline constexpr RgbColor kSectionGrey{0.5, 0.5, 0.5};
inline constexpr RgbColor kSectionRed{1, 0, 0};
inline constexpr RgbColor kSectionYellow{1, 1, 0};
inline constexpr RgbColor kSectionGreen{0, 1, 0};

// A translatable text of the panels.
inline TextArg section_text(const char* message_id) { return TextArg(TextSpec{0, message_id, nullptr}); }

// The format of a box without a value.
inline const TextBoxFormat kSectionNoValue{{}, {}, 0.0f, 1.0f, {}, {}, {}};

// A setting-button table row without targets.
SettingButtonDescriptor section_button(int32_t index, int style, Rect rect, TextArg label, int layout,
                                       const TextBoxFormat& format);

// The fertility product a panel shows for a requested index: within
// 0..min(1, products - 1), and 0 without products.
int32_t clamp_kdose_product(int32_t index, const veltrin::config::PlanterConfig& config);
// The configuration's fertility product count, at most 2.
int32_t kdose_product_count(const veltrin::config::PlanterConfig& config);

// The configuration's fertility system is kDose or kDose HD.
bool is_kdose_system(const veltrin::config::PlanterConfig& config);

inline constexpr int kDriveGroupRows = 4;
inline constexpr int kDriveGroupPlanterRows = 54;
inline constexpr int kDriveGroupSections = 6;
// The ActiveRows values the group rows use.
inline constexpr int32_t kDriveGroupCustomRows = 6;
inline constexpr int32_t kDriveGroupNoRows = 5;

// One group row: the seeding drive section it starts at, the last one it
// takes in, the rows kind (ActiveRows) and the planter rows it covers.
struct DriveGroup {
  int32_t first = -1;
  int32_t last = -1;
  int32_t rows_kind = 0;
  std::array<bool, kDriveGroupPlanterRows> rows{};
};

struct DriveGroups {
  int32_t count = 0;
  std::array<DriveGroup, kDriveGroupRows> groups{};
};

// The group rows of the active drive-section list: one per seeding drive
// section d (0..5) that `accepts` lets in, at most four; the fourth takes in
// every later seeding drive section, with the custom rows kind.
template <typename Accepts>
DriveGroups build_drive_groups(const veltrin::config::PlanterConfig& config, Accepts accepts);
// The heading "Sections %d - %d\n" for a merged group, else the single form
// ("Section %d\n"), both translated; `plural` and `single` are the two
// message ids.
std::string drive_group_heading(const DriveGroup& group, const char* plural, const char* single);
// The row text: for the custom kind the row list of the group's rows among
// the planter's rows (the kind turns to none when it lists none), else the
// display name of the rows kind.
std::string drive_group_rows_text(DriveGroup& group, const veltrin::config::PlanterConfig& config);

// The implementation of build_drive_groups over the seeding test it shares.
bool drive_section_seeding(const veltrin::config::PlanterConfig& config, int32_t drive);
int32_t drive_section_count(const veltrin::config::PlanterConfig& config);
void mark_drive_rows(const veltrin::config::PlanterConfig& config, int32_t drive, DriveGroup& group);
int32_t drive_section_rows_kind(const veltrin::config::PlanterConfig& config, int32_t drive);

template <typename Accepts>
DriveGroups build_drive_groups(const veltrin::config::PlanterConfig& config, Accepts accepts) {
  DriveGroups result;
  const int32_t sections = drive_section_count(config);
  for (int32_t d = 0; d < sections && result.count < kDriveGroupRows; ++d) {
    if (!drive_section_seeding(config, d) || !accepts(d)) continue;
    DriveGroup& group = result.groups[static_cast<std::size_t>(result.count)];
    group = DriveGroup{};
    group.first = d;
    group.last = d;
    group.rows_kind = drive_section_rows_kind(config, d);
    if (result.count == kDriveGroupRows - 1) {
      for (int32_t e = d + 1; e < sections; ++e) {
        if (!drive_section_seeding(config, e)) continue;
        mark_drive_rows(config, e, group);
        group.rows_kind = kDriveGroupCustomRows;
        group.last = e;
      }
    }
    mark_drive_rows(config, d, group);
    ++result.count;
  }
  return result;
}

}  // namespace Gui
