// The store's links as the program runs them. Where the receiving side
// exists the message goes there: the data processing inbox (command 1),
// the data communication inbox (COMM_IN_FIELD_CHANGE) and the companion
// link's send-data event. The receivers of the GUI current-field packet,
// the mapping control and planter control field packets, the rate
// settings, the demo flag and the configuration saver are not built yet:
// those calls are recorded (CffStandInRecord) and logged under
// d_field_config until they are.
#pragma once

#include <cstdint>
#include <mutex>

#include "config/cff/cff_links.h"

// What the stand-ins received: counts and the last message of each kind.
struct CffStandInRecord {
  int current_changed = 0;
  int mapping_field_selected = 0;
  int planter_control_field = 0;
  int rate_settings = 0;
  int saves = 0;
  veltrin::protobuf::ClientFarmFieldSingleConfig last_current;
  veltrin::protobuf::ClientFarmFieldSingleConfig last_mapping;
  veltrin::protobuf::ClientFarmFieldSingleConfig last_planter_control;
  FieldRateSettings last_rate_settings;
};

class DefaultCffLinks : public CffLinks {
 public:
  void current_changed(const veltrin::protobuf::ClientFarmFieldSingleConfig& current) override;
  void selected_field_changed() override;
  void mapping_field_selected(const veltrin::protobuf::ClientFarmFieldSingleConfig& selected) override;
  void comm_field_change(const veltrin::protobuf::ClientFarmFieldSingleConfig& selected) override;
  void planter_control_field(const veltrin::protobuf::ClientFarmFieldSingleConfig& selected) override;
  void send_to_companion(uint32_t message_id, const veltrin::protobuf::ClientFarmFieldConfig& message) override;
  bool demo_mode() override;
  void apply_rate_settings(const FieldRateSettings& settings) override;
  int save() override;
  bool defer_publish() override;

  CffStandInRecord record();

 private:
  std::mutex mutex_;
  CffStandInRecord record_;
};

// Data processing command: the selected field changed; no payload.
constexpr int32_t kProcCmdSelectedFieldChanged = 1;
