// The data processing thread's work beyond its record: the objects it
// owns, the other parts' services over them, and the packet, command,
// replay, location, field-map and periodic steps of each cycle.
#pragma once

#include <cstdint>

#include "dataproc/commands/data_proc_commands.h"
#include "dataproc/events/live_planting_data.h"
#include "dataproc/field_map/field_map_logging.h"
#include "dataproc/replay/field_map_replay.h"
#include "dataproc/routing/dc_dispatch.h"
#include "dataproc/routing/periodic_tasks.h"
#include "dataproc/system_status/default_status_outputs.h"
#include "dataproc/system_status/module_events/module_event_state.h"
#include "dataproc/system_status/system_status.h"
#include "dataproc/thread/adapters/command_adapter.h"
#include "dataproc/thread/adapters/field_map_adapter.h"
#include "dataproc/thread/adapters/field_prompt_adapter.h"
#include "dataproc/thread/adapters/live_data_adapter.h"
#include "dataproc/thread/adapters/module_event_adapter.h"
#include "dataproc/thread/adapters/periodic_adapter.h"
#include "dataproc/thread/adapters/replay_adapter.h"
#include "dataproc/thread/adapters/seed_services_adapter.h"
#include "dataproc/thread/adapters/speed_step_adapter.h"
#include "dataproc/thread/body/data_proc_parts.h"

// Gathers the thread's work in one object: it holds the parts, the adapters that serve them and
// the objects that do each step, and receives packets through the DcThreadHandlers overrides. C++
// builds the members in the order they are declared and destroys them in reverse, whatever order
// an initializer list uses, so moving a member changes what already exists when the next one is
// built.
class DataProcWork final : public DcThreadHandlers {
 public:
  // Installs the system status work as the thread's status handlers and
  // mode observer; the destructor takes both back.
  DataProcWork(data_proc& record, ClockSource& clock);
  ~DataProcWork() override;
  // The status work installed by the constructor lives inside this object, so a copy would not be
  // the one the thread calls; copying is ruled out.
  DataProcWork(const DataProcWork&) = delete;
  DataProcWork& operator=(const DataProcWork&) = delete;

  // The three accessors hand out references to members, valid only as long as this object lives.
  DataProcParts& parts() { return parts_; }
  SystemStatus& system_status() { return status_; }
  ModuleEventServices& module_services() { return module_services_; }

  // The cycle's steps.
  void handle_command(void* command);
  void dispatch(void* packet, int64_t now_us);
  void replay_step(int64_t now_us);
  void location_step();
  void field_map_request_step();
  void field_map_logging_step(int64_t now_us);
  void periodic_tasks(int64_t now_us);
  // An empty time is distinct from a time of 0, so a caller without a clock reading or packet time
  // passes nullopt, not zero.
  void send_live_planting_data(bool forced, std::optional<int64_t> now_us, std::optional<int64_t> packet_time_us);

  // The packets the thread handles itself.
  void new_seed(const ThreadComm::DcTkNewSeedPacket& packet, int64_t now_us) override;
  void nominal_spacing(const ThreadComm::DcNominalSpacingPacket& packet, int64_t now_us) override;
  void row_status(const ThreadComm::DcTkRowStatusPacket& packet, int64_t now_us) override;
  void singulation_adjustment(const ThreadComm::DcTkSingulationPacket& packet, int64_t now_us) override;
  void row_calc(const ThreadComm::DcRowCalcPacket& packet, int64_t now_us) override;
  void speed_data(const ThreadComm::DcSpeedDataPacket& packet, int64_t now_us) override;
  void srm_new_seed(const ThreadComm::DcNewSeedPacket& packet, int64_t now_us) override;
  // Unlike the other overrides, this one gets counts without a time.
  void perf_data(const CommHealthCounts& counts) override;

 private:
  SeedContext seed_context();

  // Declared first, so it is built before and destroyed after every other member; the members
  // below may refer to it throughout their lives.
  DataProcParts parts_;
  ThreadSeedServices seed_services_;
  ThreadLiveDataSources live_sources_;
  LivePlantingDataSender live_data_;
  ThreadSpeedStepServices speed_services_;
  ThreadReplayServices replay_services_;
  FieldMapReplay replay_;
  ThreadFieldMapServices field_map_services_;
  FieldMapLogging logging_;
  ThreadPeriodicServices periodic_services_;
  PeriodicTasks periodic_;
  ThreadCommandServices command_services_;
  DataProcCommands commands_;
  DefaultStatusOutputs status_outputs_;
  ThreadFieldPromptServices prompt_services_;
  ModuleEventState event_state_;
  ThreadModuleEventServices module_services_;
  // Declared last, so it goes first at destruction, while the outputs, prompt services and event
  // state above it still exist.
  SystemStatus status_;
};
