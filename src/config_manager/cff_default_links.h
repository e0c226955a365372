// The store's links as the program runs them: the GUI, data processing,
// mapping control, planter control and data communication inboxes, the
// companion link's send-data event and the configuration saver. The rate
// settings of a newly selected field and the modes a prescription change
// switches go to field_rate_modes. The demo flag and the Lintrel liquid
// coverage mode are the system information record's. System events go to
// the system event log.
#pragma once

#include <cstdint>
#include <string>

#include "config/cff/store/cff_links.h"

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
  void post_system_event(int32_t event_id, const std::string& text) override;
  bool lintrel_liquid_coverage() override;
  void prescription_modes_changed(const FieldConfig::PrescriptionModeChange& change) override;
};

// The process's default links, installed by the program at start-up.
DefaultCffLinks& default_cff_links();
