// Everything the client/farm/field store tells other threads or asks of
// other subsystems, behind one interface so tests can record it. The store
// calls these only with its lock released.
#pragma once

#include <cstdint>
#include <string>

namespace veltrin::protobuf {
class ClientFarmFieldConfig;
class ClientFarmFieldSingleConfig;
}  // namespace veltrin::protobuf

namespace FieldConfig {
struct PrescriptionModeChange;
}

// The rate settings of a newly selected field, handed to the field's
// variable-rate setup.
struct FieldRateSettings {
  std::string uuid;
  bool has_seeding_prescription = false;
  int32_t seeding_mode = -1;
  double manual_population = -1;
  bool clear_down_force_only_logging = false;
  bool has_kdose_prescription = false;
  double kdose_manual_rate = -1;
  bool has_insecticide_prescription = false;
  double insecticide_manual_rate = -1;
};

// Companion message id of a client/farm/field tree or its changes.
constexpr uint32_t kCompanionCffMessageId = 0xE0010000;

class CffLinks {
 public:
  virtual ~CffLinks() = default;

  // GUI data packet type 3: the current client, farm and field.
  virtual void current_changed(const veltrin::protobuf::ClientFarmFieldSingleConfig& current) = 0;
  // Data processing command 1: the selected field changed.
  virtual void selected_field_changed() = 0;
  // Mapping control packet type 8 with the selected field.
  virtual void mapping_field_selected(const veltrin::protobuf::ClientFarmFieldSingleConfig& selected) = 0;
  // COMM_IN_FIELD_CHANGE to the data communication thread.
  virtual void comm_field_change(const veltrin::protobuf::ClientFarmFieldSingleConfig& selected) = 0;
  // Planter control packet with the selected field.
  virtual void planter_control_field(const veltrin::protobuf::ClientFarmFieldSingleConfig& selected) = 0;
  // Sends a tree to the companion application.
  virtual void send_to_companion(uint32_t message_id, const veltrin::protobuf::ClientFarmFieldConfig& message) = 0;
  // The demo flag of the shared system status.
  virtual bool demo_mode() = 0;
  // Applies the rate settings of a newly selected field.
  virtual void apply_rate_settings(const FieldRateSettings& settings) = 0;
  // Saves the configuration set; 1 after a completed or deferred save.
  virtual int save() = 0;
  // True when the calling thread's save scope takes over the publication of
  // the selected field (it publishes once its save completes).
  virtual bool defer_publish() = 0;
  // System event event_id with its text argument; nothing by default.
  virtual void post_system_event(int32_t event_id, const std::string& text) {
    static_cast<void>(event_id);
    static_cast<void>(text);
  }
  // The shared system status is in the Lintrel liquid coverage mode.
  virtual bool lintrel_liquid_coverage() { return false; }
  // The variable-rate modes a prescription change of the selected field
  // switches; nothing by default.
  virtual void prescription_modes_changed(const FieldConfig::PrescriptionModeChange& change) {
    static_cast<void>(change);
  }
};

// The links in use: those installed, or links that tell nobody and fail to
// save while none are. The program installs the default links at start-up.
CffLinks& cff_links();
// Installs links; null removes them.
void set_cff_links(CffLinks* links);
