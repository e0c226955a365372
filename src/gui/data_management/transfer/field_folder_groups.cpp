/*
 * Groups transfer items by field folder with a linear scan, keeping arrival order among the groups
 * and within each.
 */
#include "gui/data_management/transfer/field_folder_groups.h"

namespace Gui {

const FieldYearList* find_year_list(const std::vector<FieldYearList>& years, int32_t year) {
  for (const FieldYearList& list : years) {
    if (list.year == year) return &list;
  }
  return nullptr;
}

void FieldFolderGroups::add(const FieldTransferItem& item) {
  for (std::vector<FieldTransferItem>& group : groups_) {
    // A group is created with its first item and none is ever left empty, so front() is valid.
    if (group.front().folder == item.folder) {
      group.push_back(item);
      return;
    }
  }
  groups_.push_back({item});
}

std::vector<FieldTransferItem> FieldFolderGroups::flatten() const {
  std::vector<FieldTransferItem> items;
  for (const std::vector<FieldTransferItem>& group : groups_) items.insert(items.end(), group.begin(), group.end());
  return items;
}

}  // namespace Gui
