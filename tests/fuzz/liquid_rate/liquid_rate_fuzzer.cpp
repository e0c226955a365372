// The liquid rate controllers on any sequence of row-unit, Lintrel module and
// variable-rate reports, speeds, operating modes and operator commands over
// any drive sections: nothing is read or written out of bounds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/liquid/liquid_rate_control.h"
#include "dataproc/monitors/liquid/liquid_readings.h"
#include "fuzz/support/fuzz_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/queue_packet.h"

namespace {

using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// The order of the draws decides which input bytes become which setting, so adding, removing or
// moving one changes what every stored input means. Floating-point draws span the type's whole
// finite range, zero and negatives included, but never give NaN or infinity.
veltrin::config::PlanterConfig fuzzed_liquid_config(FuzzedDataProvider& input) {
  veltrin::config::PlanterConfig config;
  auto* vr = config.mutable_variable_rate();
  // When the draw is false the mode is left unset and keeps the message's default.
  if (input.ConsumeBool()) vr->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  const int sections = input.ConsumeIntegralInRange(0, 8);
  for (int i = 0; i < sections; ++i) {
    // Each section goes to one of two lists by its own draw, independently of the config mode.
    // With 5 sections and draws true, false, false, true, false, the sidedress list gets 2 and the
    // planting list 3; either list can stay empty.
    DriveSection* section = input.ConsumeBool() ? vr->add_sidedress_drive_section() : vr->add_planting_drive_section();
    section->set_state(static_cast<DriveSection::State>(input.ConsumeIntegralInRange(0, 3)));
    section->set_encoder_pulses_per_rev(input.ConsumeIntegral<uint32_t>());
    // A section can be left without a tank, so readers of the config also meet an empty tank list.
    if (input.ConsumeBool()) section->add_tank()->set_default_population(input.ConsumeFloatingPoint<double>());
  }
  auto* liquid = config.mutable_sensors()->mutable_liquid();
  liquid->set_flow_cal_factor(input.ConsumeFloatingPoint<float>());
  liquid->set_pressure_max_psi(input.ConsumeFloatingPoint<float>());
  // Zero is a possible window length here and on the next line, so the averaging also meets a
  // window of no samples.
  liquid->set_flow_rate_avg_window(input.ConsumeIntegralInRange<uint32_t>(0, 5));
  liquid->set_pressure_avg_window(input.ConsumeIntegralInRange<uint32_t>(0, 5));
  config.mutable_planter()->set_effective_planter_width(input.ConsumeFloatingPoint<float>());
  config.mutable_sidedress()->set_effective_width(input.ConsumeFloatingPoint<float>());
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const veltrin::config::PlanterConfig config = fuzzed_liquid_config(input);
  LiquidNoFlowEvent no_flow;
  LiquidRateControl planting(LiquidRateControl::kPlantingActive, no_flow);
  LiquidRateControl sidedress(LiquidRateControl::kSidedressInactive, no_flow);
  int64_t now_us = 0;
  // Every pass draws at least one byte, so the loop ends. When the bytes run out in the middle of
  // a pass, the remaining draws give the lowest value of their range.
  while (input.remaining_bytes() > 0) {
    LiquidRateControl& control = input.ConsumeBool() ? planting : sidedress;
    // Time never runs backwards, and both controllers share this one clock: a step taken while
    // driving one also ages the other, by up to 20 seconds. A step of 0 puts two reports at the
    // same instant.
    now_us += input.ConsumeIntegralInRange<int64_t>(0, 20'000'000);
    switch (input.ConsumeIntegralInRange(0, 6)) {
      case 0: {
        const auto packet = std::make_unique<ThreadComm::DcRowUnitPacket>(
            fuzz::packet_from_input<ThreadComm::DcRowUnitPacket>(input));
        control.on_row_status(liquid_row_unit_reading(*packet, config), config, now_us);
        break;
      }
      case 1: {
        const auto packet = fuzz::packet_from_input<ThreadComm::DcSvDataPacket>(input);
        control.on_sv_data(liquid_module_reading(packet, config), config, now_us);
        break;
      }
      case 2: {
        const auto packet = std::make_unique<ThreadComm::DcVrReportPacket>(
            fuzz::packet_from_input<ThreadComm::DcVrReportPacket>(input));
        control.on_vr_state(liquid_vr_reading(*packet, config), now_us);
        break;
      }
      case 3:
        control.on_speed(input.ConsumeFloatingPoint<float>(), now_us);
        break;
      case 4:
        control.set_manual_rate(input.ConsumeFloatingPoint<double>(), now_us);
        break;
      case 5:
        control.set_vr_mode(input.ConsumeIntegralInRange(-1, 6), now_us);
        break;
      // Reached only by the value 6, as the cases above take 0 to 5.
      default:
        control.set_planting(input.ConsumeBool());
        control.set_operating_mode(input.ConsumeIntegralInRange(-1, 5), config, now_us);
        break;
    }
    // Both queues are emptied after every step, so packets don't pile up over a long input or
    // carry over into the next one.
    fuzz::drain_gui_and_commands();
    while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
  }
  return 0;
}
