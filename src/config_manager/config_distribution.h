// What the manager sends when a configuration is saved: the new
// configuration to the worker threads and, as comm_in_ commands, to the
// modules; the data processing command of the change's class; the field
// and GUI packets; and the configuration event.
#pragma once

#include <cstdint>

#include "ClientFarmFieldConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config_manager/change_classes.h"

namespace ThreadComm {

// Diagnostic screenshots are scheduled this long after each save.
inline constexpr int64_t kScreenshotDelayUs = 1'800'000'000;

// In this order: planter control (17) and mapping control (10) packets, the
// sv, incab radar, kv, tk down-force, tk advanced, advanced, cpm and srm
// commands, then the PlanterCfgEvent on the event bus.
void distribute_config(const veltrin::config::ConfigRef& config);

// PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET when the change needs a reset,
// else _WITH_TESTS, else _WITH_TK_RESET, else PROC_CMD_CHANGE_CONFIG.
int32_t data_proc_command_for(const ChangeClasses& classes);

void post_data_proc_config(int32_t command, const veltrin::config::ConfigRef& config);
// A data processing command without payload.
void post_data_proc_command(int32_t command);
// The mapping control thread's selected field: a new selection (8), or the
// selected field as saved (9).
void post_mapping_field_changed(const veltrin::protobuf::ClientFarmFieldSingleConfig& selected);
void post_mapping_field_config(const veltrin::protobuf::ClientFarmFieldSingleConfig& selected);
// The planter control thread's selected field; null: none.
void post_planter_control_field_change(const veltrin::protobuf::ClientFarmFieldSingleConfig* selected);
// The current client, farm and field of the data-management screens.
void post_gui_client_farm_field(const veltrin::protobuf::ClientFarmFieldSingleConfig& current);
void post_mapping_load_prescription();
void post_gui_schedule_screenshots(int64_t delay_us);

}  // namespace ThreadComm
