// The transfer screen's view of the field list it receives: the year list
// of a crop year, and the items of several crop years grouped by their
// field folder (one group per folder, in the order the folders first come).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "packets/field_transfer_types.h"

namespace Gui {

// The list of the year, or null.
const FieldYearList* find_year_list(const std::vector<FieldYearList>& years, int32_t year);

class FieldFolderGroups {
 public:
  // Appends the item to the group of its folder (the whole name compared
  // exactly), or starts a new group.
  void add(const FieldTransferItem& item);
  void clear() { groups_.clear(); }
  std::size_t size() const { return groups_.size(); }
  bool empty() const { return groups_.empty(); }
  // Throws std::out_of_range for an index out of range.
  const std::vector<FieldTransferItem>& group(std::size_t index) const { return groups_.at(index); }
  // Every item, group by group.
  std::vector<FieldTransferItem> flatten() const;

 private:
  std::vector<std::vector<FieldTransferItem>> groups_;
};

}  // namespace Gui
