// The mapping control thread as the program runs it: the loop over the
// program's inboxes, clock and mapping I/O thread, and the link the data
// processing thread starts and joins it through.
#pragma once

#include <cstdint>

class MappingThreadLink;
class StopFlag;

namespace veltrin::mapping {

// Returns once the stop flag is seen and the maps are closed.
void run_mapping_control_thread(int32_t season, StopFlag& stop);
// The one link for the program to install; it starts the thread with the
// published planting season.
MappingThreadLink& program_mapping_thread_link();

}  // namespace veltrin::mapping
