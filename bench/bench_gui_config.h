// The planter configuration handed to the GUI data as the configuration
// manager hands it, for the screen benchmarks.
#pragma once

#include <memory>
#include <new>

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_data_packets.h"
#include "packets/gui_config_packets.h"
#include "thread_comm/thread_inboxes.h"

inline void post_bench_planter_config(const std::shared_ptr<veltrin::config::PlanterConfig>& planter) {
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef(planter, std::make_shared<veltrin::config::CTDependencyList>());
  void* memory = ThreadComm::gui_in_alloc(sizeof(GuiConfigDataPacket));
  Gui::apply_gui_packet(*Gui::gui_data(), new (memory) GuiConfigDataPacket{GUI_DATA_IN_CONFIG, data});
}
