/*
 * Builds the parts of the mapping control thread as locals of one function and runs the loop over
 * them: the loop drives the handlers, which work on the shared state and send through the I/O
 * port. One static link starts that function on a new thread and wakes its inbox when a stop is
 * requested.
 */
#include "mapping/control/program_mapping_thread.h"

#include "dataproc/system_info/system_info_shared.h"
#include "mapping/control/mapping_control_loop.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/control/mapping_control_thread.h"
#include "mapping/control/mapping_thread_link_impl.h"
#include "mapping/control/thread_field_map_set_services.h"
#include "mapping/io/mapping_io_thread.h"
#include "platform/clock_source.h"
#include "thread_comm/thread_inboxes.h"

namespace veltrin::mapping {

void run_mapping_control_thread(int32_t season, StopFlag& stop) {
  MappingControlState state;
  state.current_season = season;
  ThreadFieldMapSetServices services(&stop);
  CoverageIoPort io;
  io.write_tile = send_mapping_io_write_tile;
  io.tractor_location = send_mapping_io_tractor_location;
  io.tile_status = update_tile_status;
  MappingControlThreadHandlers handlers(state, services, std::move(io),
                                        MappingIoLifetime{start_mapping_io_thread, stop_mapping_io_thread},
                                        system_clock_source());
  MappingControlLoop loop(handlers, mapping_control_loop_services(stop), state.flush_deadline_us);
  // Set last because the ports need the loop, and the loop needs the handlers. The lambda refers
  // to the local loop, so it is valid only while this function runs.
  handlers.map_view().set_ports(
      MapViewPorts{ThreadComm::mapping_control_in_pop, [&loop](void* packet) { loop.hold_pending(packet); }});
  loop.run();
}

MappingThreadLink& program_mapping_thread_link() {
  // Built at the first call and kept until program exit. The season function is passed rather than
  // its value, so each start reads the season anew.
  static MappingControlThreadLink link(run_mapping_control_thread, shared_planting_season,
                                       ThreadComm::mapping_control_in_wake);
  return link;
}

}  // namespace veltrin::mapping
