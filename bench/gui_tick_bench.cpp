// One GUI data tick draining 2,000 live-data packets of a running planter
// (row quality blocks, module blocks, system information, planting state,
// location and raw GPS lines) to 200 subscribers with varied masks, a
// quarter of them on the current window. The packets are posted before the
// timed part; the goal is one tick period, 16.7 ms at most.
#include <benchmark/benchmark.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "dataproc/system_info/system_info_shared.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_data_subscriber.h"
#include "packets/gui_config_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kPackets = 2000;
constexpr int kSubscribers = 200;
constexpr int32_t kCurrentWindow = 0;

class StepClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_ += 167'000; }
  int64_t wall_us() override { return now_; }

 private:
  int64_t now_ = 1'000'000;
};

// Reads a figure of the data it subscribed to, as a tile would.
class ReadingSubscriber : public Gui::GuiDataSubscriber {
 public:
  void on_gui_data_changed(Gui::GuiData data) override {
    benchmark::DoNotOptimize(data->live().singulation.average_singulation);
    benchmark::DoNotOptimize(data->change_word(0));
    ++calls;
  }
  int64_t calls = 0;
};

template <typename Block>
void post_block(int32_t type) {
  auto* packet = static_cast<unsigned char*>(ThreadComm::gui_in_alloc(sizeof(int32_t) + sizeof(Block)));
  std::memcpy(packet, &type, sizeof type);
  std::memset(packet + sizeof type, 1, sizeof(Block));
  ThreadComm::gui_in_post(packet);
}

template <typename Packet>
void post_struct(int32_t type) {
  auto* packet = new (ThreadComm::gui_in_alloc(sizeof(Packet))) Packet{};
  packet->type = type;
  ThreadComm::gui_in_post(packet);
}

void post_text_line() {
  void* memory = ThreadComm::gui_in_alloc(sizeof(GuiRawGpsTextPacket));
  ThreadComm::gui_in_post(new (memory) GuiRawGpsTextPacket{
      GUI_DATA_IN_TEXT_LINE, 0, "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"});
}

// One packet of the mix, chosen by its index: the row quality blocks most,
// the module and status blocks less, the large blocks least.
void post_mixed(int i) {
  switch (i % 20) {
    case 0: case 1: case 2: post_block<SingulationBlock>(GUI_DATA_IN_ROW_SINGULATION); break;
    case 3: case 4: post_block<SpacingBlock>(GUI_DATA_IN_ROW_SPACING); break;
    case 5: case 6: post_block<RideQualityBlock>(GUI_DATA_IN_RIDE_QUALITY); break;
    case 7: case 8: post_block<VacuumBlock>(GUI_DATA_IN_VACUUM); break;
    case 9: case 10: post_block<YieldLossBlock>(GUI_DATA_IN_ECONOMIC_LOSS); break;
    case 11: post_block<GuiLintrelBlock>(GUI_DATA_IN_MOTION_DATA); break;
    case 12: post_block<GuiCpmWheelWeightBlock>(GUI_DATA_IN_WEIGHT_MANAGEMENT); break;
    case 13: post_block<GuiCpmVacuumControlBlock>(GUI_DATA_IN_CCS_PRESSURE); break;
    case 14: post_block<GuiVelloxBlock>(GUI_DATA_IN_VELLOX_STATUS); break;
    case 15: post_block<GuiSrmStatusBlock>(GUI_DATA_IN_SRM_STATUS); break;
    case 16: post_block<GuiWPrismBlock>(GUI_DATA_IN_ROW_STATUS_DATA); break;
    case 17: post_struct<GuiPlanterLocationPacket>(GUI_DATA_IN_PLANTER_CONTROL_STATUS); break;
    case 18: post_text_line(); break;
    default:
      switch ((i / 20) % 5) {
        case 0: post_block<GuiDiagnosticsBlock>(GUI_DATA_IN_DIAGNOSTIC_DATA); break;
        case 1: post_block<GuiTessikFirmerBlock>(GUI_DATA_IN_ROW_MODULE_DATA); break;
        case 2: post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO); break;
        case 3: post_block<ReplayState>(GUI_DATA_IN_PLANTING_DATA_STATE); break;
        default: post_block<LiftStateGuiBlock>(GUI_DATA_IN_LIFT_STATE); break;
      }
  }
}

void BM_GuiTickOf2000Packets(benchmark::State& state) {
  StepClock clock;
  Gui::create_gui_data(clock);
  Gui::GuiDataImpl& model = *Gui::gui_data();
  model.set_window(kCurrentWindow, -1);
  std::vector<ReadingSubscriber> subscribers(kSubscribers);
  for (int i = 0; i < kSubscribers; ++i) {
    const int32_t window = i % 4 == 0 ? kCurrentWindow : 10 + i;
    const uint32_t word0 = i % 3 == 0 ? 0x2u : i % 3 == 1 ? 0x10u | 0x200000u : 0x400000u | 0x80000000u;
    model.register_subscriber(&subscribers[static_cast<std::size_t>(i)], window, word0, i % 2 == 0 ? 0x2u : 0u,
                              i % 5 == 0 ? 0x200000u : 0u, i % 7 == 0 ? 0x400u : 0u);
  }
  model.tick();
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kPackets; ++i) post_mixed(i);
    // The text log would grow across iterations; keep it as a tick finds it.
    model.truncate_text_log(0);
    state.ResumeTiming();
    model.tick();
  }
  state.SetItemsProcessed(state.iterations() * kPackets);
  int64_t calls = 0;
  for (const ReadingSubscriber& subscriber : subscribers) calls += subscriber.calls;
  state.counters["notified"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
  if (calls == 0) state.SkipWithError("no subscriber was told of a change");
  Gui::destroy_gui_data();
}
BENCHMARK(BM_GuiTickOf2000Packets)->Unit(benchmark::kMillisecond);

}  // namespace
