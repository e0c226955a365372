// A tile table of recording tiles, one per id, for the run screen's tests.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "gui/dashboard_base/tiles/tile_test_fixture.h"

namespace Gui::test {

// How many recording tiles the builders made.
inline int recording_tiles_built = 0;

template <int kSlot>
DashboardButton* build_recording_tile() {
  ++recording_tiles_built;
  return new RecordingTile(static_cast<uint32_t>(kSlot));
}

template <std::size_t... kSlots>
constexpr std::array<DashboardTileBuilder, sizeof...(kSlots)> recording_builders_of(std::index_sequence<kSlots...>) {
  return {{{static_cast<int32_t>(kSlots), &build_recording_tile<static_cast<int>(kSlots)>}...}};
}
inline const auto kRecordingBuilders = recording_builders_of(std::make_index_sequence<kDashboardTileSlots>());

inline RecordingTile& recording_tile(int id) {
  return *static_cast<RecordingTile*>(DashboardButtonCollection::button(id));
}

}  // namespace Gui::test
