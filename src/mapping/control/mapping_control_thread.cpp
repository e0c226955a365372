/*
 * Connects the packet loop to the objects that do the work: the planting handler, the field map
 * set and the map view, which share one state. A packet is offered to them in that order until one
 * takes it. After each handled packet the map set's pending delete runs first, then the far-away
 * notice, then the map view update.
 */
#include "mapping/control/mapping_control_thread.h"

#include "debuglog/debug_log.h"
#include "geo/cache/tile_write_cache.h"
#include "mapping/control/field_map_set_services.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/drawing/planted_blocks.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

constexpr uint32_t kSequencerHoldBack = 2;

}  // namespace

MappingControlThreadHandlers::MappingControlThreadHandlers(MappingControlState& state, FieldMapSetServices& services,
                                                           CoverageIoPort io, MappingIoLifetime io_thread,
                                                           ClockSource& clock)
    : state_(state),
      services_(services),
      io_thread_(std::move(io_thread)),
      control_maps_(state, services),
      maps_(state, services, &control_maps_),
      planting_(state, maps_, std::move(io), clock),
      map_view_(state, maps_, services) {
  // A view already set in the state is kept; otherwise this object's own map view fills the
  // pointer, which the handlers use without a null check.
  if (state_.view == nullptr) state_.view = &map_view_;
}

void MappingControlThreadHandlers::open() {
  state_.filter.set_hold_back(kSequencerHoldBack);
  // A failed start is only logged, and the thread goes on handling packets.
  if (!io_thread_.start()) debug_printf(DLOG_TS "Mapping I/O thread not started\n", get_current_time_us());
}

// The view packets go to the map view.
void MappingControlThreadHandlers::handle(int32_t type, void* packet) {
  // False means the packet is not theirs and passes it on. None of the handlers here frees it; the
  // loop does that afterwards.
  if (planting_.handle(type, packet)) return;
  if (maps_.handle(type, packet)) return;
  state_.view->handle_view_packet(packet);
}

void MappingControlThreadHandlers::after_packet() {
  maps_.after_packet();
  // The shown flag limits the notice to one popup, although mapping_disabled may stay set over
  // many packets.
  if (state_.mapping_disabled && !state_.far_away_notice_shown) {
    services_.post_gui_popup(kFarAwayNotice, GuiJumpAction{});
    state_.far_away_notice_shown = true;
  }
  state_.view->send_gui_map_update();
}

// While this is false the loop leaves the flush deadline alone as well, so it does not advance
// before there are blocks.
bool MappingControlThreadHandlers::has_tile_caches() { return maps_.planted_blocks() != nullptr; }

void MappingControlThreadHandlers::give_up_oldest_tiles() {
  for (PlantedBlocks* blocks : {maps_.planted_blocks(), maps_.overplanted_blocks()}) {
    // Either set of blocks may be missing, so each pointer is checked on its own.
    if (blocks != nullptr) blocks->get_write_cache()->give_up_oldest();
  }
}

void MappingControlThreadHandlers::close_maps() { maps_.reset_all(); }

void MappingControlThreadHandlers::close() { io_thread_.stop(); }

}  // namespace veltrin::mapping
