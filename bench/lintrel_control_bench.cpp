// The Lintrel/kRotor control screen (window 77) with every producer's
// section showing (population control, the map panel, swath control and the
// clutch strip): one refresh of its section list and an expose into a
// 640x480 image, beside the same expose of the unchanged sections (nothing
// to lay out again). The goal is at most twice the unchanged expose, and no
// allocation in a refresh of unchanged data (counted per refresh).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <memory>
#include <new>

#include "PlanterConfig.pb.h"
#include "bench_gui_config.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/gui_data/gui_data.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_data_packets.h"
#include "gui/lintrel/setup/lintrel_krotor_control_screen.h"
#include "packets/gui_config_packets.h"
#include "packets/swath_section_status.h"
#include "packets/vr_drive_state.h"
#include "support/allocation_probe.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kControlRows = 16;
constexpr int kControlSections = 8;
constexpr int kControlDriveSections = 6;
constexpr int32_t kControlWindow = 77;

template <typename Record>
void apply_control_block(int32_t type, const Record& record) {
  auto* packet = static_cast<unsigned char*>(ThreadComm::gui_in_alloc(sizeof(int32_t) + sizeof record));
  std::memcpy(packet, &type, sizeof type);
  std::memcpy(packet + sizeof type, &record, sizeof record);
  Gui::apply_gui_packet(*Gui::gui_data(), packet);
}

// 16 rows on electric clutches in 8 sections and on six seeding drive
// sections (the manual rate panels' group rows), row drives detected, one
// seeding motor in automatic rate control and automatic swath control.
void apply_control_planter() {
  auto planter = std::make_shared<veltrin::config::PlanterConfig>();
  planter->mutable_planter()->set_num_rows(kControlRows);
  auto* swath = planter->mutable_swath_control();
  swath->set_control_style(veltrin::config::PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  swath->set_clutch_type(veltrin::config::PlanterConfig_SwathControl::CLUTCH_TYPE_ELECTRIC);
  swath->set_section_count(kControlSections);
  for (int row = 0; row < kControlRows; ++row) swath->add_row_swath_section(row / 2);
  auto* rate = planter->mutable_variable_rate();
  for (int row = 0; row < kControlRows; ++row) rate->add_row_section(row % kControlDriveSections);
  for (int d = 0; d < kControlDriveSections; ++d) {
    auto* drive = rate->add_planting_drive_section();
    drive->set_state(veltrin::config::PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING);
    drive->set_rows(veltrin::config::PlanterConfig::ACTIVE_ROWS_CUSTOM);
  }
  post_bench_planter_config(planter);

  auto* info = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
  info->type = GUI_DATA_IN_SYSTEM_INFO;
  info->record.feature_status[2] = 0x03;
  Gui::apply_gui_packet(*Gui::gui_data(), info);

  SwathSectionStatus status{};
  status.swath_mode = 2;
  status.swath_section_count = kControlSections;
  status.controller_section_count = kControlSections;
  for (int s = 0; s < kControlSections; ++s) {
    status.controller_sections[static_cast<std::size_t>(s)].flag_a = 1;
    status.swath_sections[static_cast<std::size_t>(s)].active_count = 1;
  }
  apply_control_block(GUI_DATA_IN_DRIVE_CONTROL_STATUS, status);

  vr_drive_state_t drives{};
  drives.vr_mode = 2;
  drives.detected_tanks = 1;
  drives.drive[0].section_state = 1;
  drives.drive[0].tank[0].rate = 32000;
  drives.drive[0].tank[0].reported_target = 34000;
  apply_control_block(GUI_DATA_IN_MANUAL_RATE, drives);
}

void control_expose(benchmark::State& state, bool refresh) {
  Gui::create_gui_data();
  apply_control_planter();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  {
    Gui::LintrelKRotorControlScreen screen(kControlWindow);
    screen.show_screen(Gui::gui_data(), nullptr);
    // The section list's second buffer of placed sections fills at the
    // first refresh after show.
    screen.update(Gui::gui_data(), 0);
    std::size_t allocations = 0;
    for (auto _ : state) {
      if (refresh) {
        const AllocationProbe probe;
        screen.update(Gui::gui_data(), 0);
        allocations += probe.count();
      }
      cairo_t* cr = cairo_create(surface);
      screen.draw(cr);
      cairo_destroy(cr);
    }
    if (refresh) {
      state.counters["allocs_per_refresh"] =
          benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    }
  }
  cairo_surface_destroy(surface);
  Gui::destroy_gui_data();
}

void BM_LintrelControlRefreshAndExpose(benchmark::State& state) { control_expose(state, true); }
void BM_LintrelControlExposeUnchanged(benchmark::State& state) { control_expose(state, false); }

BENCHMARK(BM_LintrelControlRefreshAndExpose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LintrelControlExposeUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
