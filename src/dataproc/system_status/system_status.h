// The system status work of the data processing thread in one object: it
// owns the peripheral tracking, the mismatch rules and notices, the row
// alerts and statistics and the CAN test capture, hands each DC packet of
// the status work to its handler, and joins the objects to each other.
#pragma once

#include <cstdint>

#include "dataproc/routing/system_status_handlers.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/config_alerts/feature_status_rules.h"
#include "dataproc/system_status/config_alerts/mismatch_notices.h"
#include "dataproc/system_status/field_prompts/nearby_field_prompt.h"
#include "dataproc/system_status/field_prompts/non_switch_lift.h"
#include "dataproc/system_status/field_prompts/operator_notices.h"
#include "dataproc/system_status/module_events/can_test_capture.h"
#include "dataproc/system_status/module_events/module_event_state.h"
#include "dataproc/system_status/peripherals/peripheral_check_hooks.h"
#include "dataproc/system_status/peripherals/peripheral_status.h"
#include "dataproc/system_status/row_status/row_alerts.h"
#include "dataproc/system_status/row_status/row_data.h"
#include "dataproc/system_status/row_status/rum_update_notices.h"

namespace ThreadComm {
// Forward declarations are enough because this header uses these types by reference only; code
// that reaches inside them needs their own headers.
struct ConfigData;
struct DcRowUnitPacket;
}  // namespace ThreadComm
class CompanionLinkStatsMailbox;
struct GyroOffset;

// What the status work reads and writes of the thread; each outlives the
// SystemStatus made from it.
struct SystemStatusLinks {
  StatusOutputs& outputs;
  ModuleEventServices& services;
  FieldPromptServices& prompts;
  // Const stops writes through this link but not changes by the owner, so the values can differ
  // from one packet to the next.
  const ModuleEventState& state;
  const ThreadComm::ConfigData& config;  // the thread's configuration copy
  // A reference and not a value, because a voltage-current response must be judged by the kind in
  // force when it arrives.
  const int32_t& vc_test_kind;           // set by the auto-load mode packet
  GyroOffset& gyro_offset;
  CompanionLinkStatsMailbox& companion_stats;
};

// One object fills three roles: the target of packet routing, the hooks for the peripheral checks
// and the observer of system mode changes. The constructor hands *this to peripherals_, so treat
// the object as fixed in place; a copy could leave that member tied to the first object.
class SystemStatus : public SystemStatusHandlers, public PeripheralCheckHooks, public SystemModeObserver {
 public:
  // The links struct is copied, so it may be a temporary; only the objects it refers to have to
  // live on. Without an opener, a null one is passed to the CAN capture.
  explicit SystemStatus(const SystemStatusLinks& links, CanTestCapture::Opener can_capture_opener = nullptr);

  // For the packet methods the one called decides which type the void pointer is cast to, so a
  // body sent to the wrong method would be misread. now_us is passed to all of them, though many
  // leave it unused.
  void row_unit_data(void* packet, int64_t now_us) override;
  void ready(void* packet, int64_t now_us) override;
  void tk_reset(void* packet, int64_t now_us) override;
  void notification(void* packet, int64_t now_us) override;
  void rum_update_status(void* packet, int64_t now_us) override;
  void periph_update_failure(void* packet, int64_t now_us) override;
  void basic_periph_stats(void* packet, int64_t now_us) override;
  void rs485_periph_stats(void* packet, int64_t now_us) override;
  void cx_ready(void* packet, int64_t now_us) override;
  void kv_ready(void* packet, int64_t now_us) override;
  void gps_data(void* packet, int64_t now_us) override;
  void raw_gps_data(void* packet, int64_t now_us) override;
  void gps_state(void* packet, int64_t now_us) override;
  void sv_data(void* packet, int64_t now_us) override;
  void swath_state(void* packet, int64_t now_us) override;
  void variable_rate_state(void* packet, int64_t now_us) override;
  void update_planter_location(void* packet, int64_t now_us) override;
  void enable_gps_logging(void* packet, int64_t now_us) override;
  void disable_gps_logging(void* packet, int64_t now_us) override;
  void delete_planted_map(void* packet, int64_t now_us) override;
  void incab_data(void* packet, int64_t now_us) override;
  void gps_end_of_sim(void* packet, int64_t now_us) override;
  void lnm_ready(void* packet, int64_t now_us) override;
  void tk_info(void* packet, int64_t now_us) override;
  void srm_info(void* packet, int64_t now_us) override;
  void gps_beginning_of_sim(void* packet, int64_t now_us) override;
  void planter_lift_data(void* packet, int64_t now_us) override;
  void planter_feature_status(void* packet, int64_t now_us) override;
  void can_testdata(void* packet, int64_t now_us) override;
  void active_periph_config(void* packet, int64_t now_us) override;
  void reset(void* packet, int64_t now_us) override;
  void srm_packet_stats(void* packet, int64_t now_us) override;
  void system_loc_status(void* packet, int64_t now_us) override;
  void can_stats(void* packet, int64_t now_us) override;
  void srm_advanced_applied_force_test_response(void* packet, int64_t now_us) override;
  void srm_air_purge_test_response(void* packet, int64_t now_us) override;
  void srm_applied_force_test_response(void* packet, int64_t now_us) override;
  void srm_voltage_current_test_response(void* packet, int64_t now_us) override;
  void srm_high_speed_data(void* packet, int64_t now_us) override;
  void srm_du_gyro_offset(void* packet, int64_t now_us) override;
  void dug_versions(void* packet, int64_t now_us) override;
  void srm_gm_update_status(void* packet, int64_t now_us) override;
  void dug_status(void* packet, int64_t now_us) override;
  void srm_du_flow_reducer_status(void* packet, int64_t now_us) override;
  void planter_control_status(void* packet, int64_t now_us) override;
  void srm_du_blower_control_status(void* packet, int64_t now_us) override;

  // From here on the calls carry no packet. They act on the owned objects, some with the thread's
  // current configuration.
  void take_companion_stats() override;
  void clear_announced_markers() override;
  void module_reset() override;
  void update_row_alerts(int64_t now_us) override;
  void insecticide_mass_notice(int64_t now_us) override;
  void tk_slot_changed() override;

  void system_mode_changed() override;

  // Every cycle: the companion statistics, then every 250 ms the module
  // checks; module_reset and field_changed are the cycle's pending flags.
  void check_peripherals(int32_t module_reset, int32_t field_changed, int64_t now_us) {
    // The configuration is passed on each call, so a changed setting takes effect at the next
    // check. The checks may call back into this object through the hooks before this returns.
    peripherals_.check_peripherals(planter(), module_reset, field_changed, now_us);
  }

  // What the module event handlers ask of the status objects.
  void process_system_info_row_status(int32_t source, const uint8_t* codes);
  void process_system_info_row_data(const ThreadComm::DcRowUnitPacket& packet, int64_t now_us);
  // Leaves the row alerts alone; their announced markers are cleared by clear_announced_markers().
  void clear_row_statistics() { row_statistics_.clear_row_statistics(); }
  // field_map_stop may be null: the progress is then still recorded and the system status set, but
  // no field-map stop is requested.
  void notify_rum_update_failure(int32_t percent, int32_t* field_map_stop, bool glimora) {
    rum_update_notices_.notify_rum_update_failure(percent, field_map_stop, glimora);
  }
  // The connectors' 72 information bytes.
  void process_tk_info(const uint8_t* info) { peripherals_.process_tk_info(info); }
  void reset_peripheral_info() { peripherals_.reset_peripheral_info(); }
  // The 54 seed-sensor flags of the ready report.
  void check_srm_seed_sensor_config(const uint8_t* rows);

  // These three accessors give out the owned objects themselves, so callers share and change one
  // state. The references are good only while this object lives.
  NonSwitchLiftDetector& lift_detector() { return lift_detector_; }
  NearbyFieldPrompt& nearby_field_prompt() { return nearby_field_prompt_; }
  OperatorNotices& operator_notices() { return operator_notices_; }

 private:
  const veltrin::config::PlanterConfig& planter() const;
  // Made anew for each packet from the same three links, so a handler that needs to remember
  // something must keep it in the linked objects, not in the context.
  ModuleEventContext context() const { return {links_.services, links_.outputs, links_.state}; }

  // Declared first, so it is built before and destroyed after the objects below. planter() and
  // context() read it, so keep it at the top.
  SystemStatusLinks links_;
  PeripheralStatus peripherals_;
  // This object and the mismatch notices are the two that module_reset() resets.
  FeatureStatusRules feature_rules_;
  MismatchNotices mismatch_notices_;
  RowAlerts row_alerts_;
  RowStatistics row_statistics_;
  // Remembers whether the popup for the running update was shown, so it has to last across
  // reports.
  RumUpdateNotices rum_update_notices_;
  CanTestCapture can_capture_;
  NonSwitchLiftDetector lift_detector_;
  NearbyFieldPrompt nearby_field_prompt_;
  OperatorNotices operator_notices_;
};
