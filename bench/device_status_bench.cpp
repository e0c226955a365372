// One refresh of the device status list with the twelve producers over a
// full system: 55 row modules and 54 row-unit modules reporting (109
// module sections) besides the connectors, buses and cab module, every
// figure different from the last refresh, beside a refresh where nothing
// changed. The goal is under 1 ms and at most 3 times the unchanged one.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <new>

#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostics/diag_tab/device_status_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_data_packets.h"
#include "gui/sections/core/section_list.h"
#include "dataproc/system_info/system_info_shared.h"
#include "packets/gui_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The row modules' and row-unit modules' sections, the least the list shows.
constexpr std::size_t kStatusModuleSections = 109;

// A model whose system information reports every module, its figures
// shifted by `step`.
std::unique_ptr<Gui::GuiDataImpl> full_system(int step) {
  auto model = std::make_unique<Gui::GuiDataImpl>();
  auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
  packet->type = GUI_DATA_IN_SYSTEM_INFO;
  system_info_data& info = packet->record;
  info.serial_number = 8'250'000;
  info.incab.entry = {PERIPH_ACTIVE, 1, 0, 1, static_cast<uint32_t>(step)};
  for (std::size_t i = 0; i < info.tk_slots.size(); ++i) {
    info.tk_slots[i].periph_state = PERIPH_ACTIVE;
    info.tk_slots[i].seen = 1;
    info.tk_slots[i].error_percent = {0.1f * static_cast<float>(step), 0.0f, 0.0f};
  }
  for (std::size_t i = 0; i < info.srm.size(); ++i) {
    info.srm[i].periph_state = PERIPH_ACTIVE;
    info.srm_packet_stats[i] = {static_cast<int16_t>(1000 + step), static_cast<int16_t>(500 + step)};
  }
  for (RowInfo& row : info.rows) {
    row.row_presence = 1;
    row.rum_state = 1;
    row.comm_quality = 1;
    row.error_percent = 0.5f * static_cast<float>(step);
    row.reset_count = step;
  }
  for (auto& bus : info.can_stats) bus = {0.1f * static_cast<float>(step), 0.2f, 30.0f + static_cast<float>(step)};
  info.companion.link_flags = 1;
  Gui::apply_gui_packet(*model, packet);
  return model;
}

struct StatusPage {
  StatusPage() : first(full_system(1)), second(full_system(2)) {
    Gui::add_device_status_producers(list, Gui::GuiData(first.get()));
    list.set_area(nullptr, {4, 54, 532, 422});
    list.update(Gui::GuiData(second.get()));
    list.update(Gui::GuiData(first.get()));
  }
  std::unique_ptr<Gui::GuiDataImpl> first;
  std::unique_ptr<Gui::GuiDataImpl> second;
  Gui::SectionList list{3, 1};
};

void BM_DeviceStatusRefreshAllChanged(benchmark::State& state) {
  StatusPage page;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    page.list.update(Gui::GuiData(flip ? page.second.get() : page.first.get()));
    benchmark::ClobberMemory();
  }
  state.counters["sections"] = static_cast<double>(page.list.sections().size());
  if (page.list.sections().size() < kStatusModuleSections) state.SkipWithError("modules are missing from the list");
}
BENCHMARK(BM_DeviceStatusRefreshAllChanged);

void BM_DeviceStatusRefreshUnchanged(benchmark::State& state) {
  StatusPage page;
  for (auto _ : state) {
    page.list.update(Gui::GuiData(page.first.get()));
    benchmark::ClobberMemory();
  }
  state.counters["sections"] = static_cast<double>(page.list.sections().size());
  if (page.list.sections().size() < kStatusModuleSections) state.SkipWithError("modules are missing from the list");
}
BENCHMARK(BM_DeviceStatusRefreshUnchanged);

}  // namespace
