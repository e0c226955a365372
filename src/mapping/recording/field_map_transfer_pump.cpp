// The pump that runs field-map transfers and the monitor's folder scan in
// small steps between the writer's events: at most ten steps a pass, only
// while the collector has nothing waiting (the first transfer step also
// with up to nine waiting), going on later through its own command 20
// after ten steps or a step cut short by waiting collector events.
#include "dataproc/test_stand/test_stand.h"
#include "event/dispatcher_provider.h"
#include "event/event_bus.h"
#include "mapping/recording/field_map_transfer.h"
#include "mapping/recording/field_map_writer.h"

namespace veltrin::subscriber {
namespace {

constexpr char kPumpCollectorDispatcher[] = "field_map";
constexpr int kPumpMaxSteps = 10;
constexpr std::size_t kPumpWaitingEventsTolerated = 10;

}  // namespace

void FieldMapWriter::handleTransferCommand(const event::FieldMapTransferCommandEvent& command) {
  if (command.command() >= event::FieldMapTransferCommandEvent::TRANSFER_CONTINUE) return;
  display_serial_ = command.displaySerial();
  crop_year_ = command.cropYear();
  transfer_state_ = start_field_map_transfer(command, monitor_);
}

void FieldMapWriter::exportTestStandLog() {
  const auto number = static_cast<int32_t>(display_serial_);
  calvex_ultra_export_log(number, number);
}

void FieldMapWriter::runTransferPump() {
  const event::DispatcherPtr collector = event::DispatcherProvider::instance().getDispatcher(kPumpCollectorDispatcher);
  int steps = 0;
  bool continue_later = false;
  while (transfer_state_ != kFieldMapTransferIdle && transfer_state_ != kFieldMapTransferFinished) {
    const std::size_t waiting = collector->queueSize();
    // A pass that made a step goes on later by itself: no other event need
    // come (none does without GPS). One that made none waits for the
    // collector's backlog, whose records come to this writer.
    if (waiting > 0 && steps > 0) {
      continue_later = true;
      break;
    }
    if (waiting >= kPumpWaitingEventsTolerated) break;
    transfer_state_ = stepTransfer(display_serial_, crop_year_, field_uuid_, monitor_);
    if (++steps == kPumpMaxSteps) {
      continue_later = true;
      break;
    }
  }
  // The scan shares the ten steps of the pass.
  while (!continue_later) {
    const bool scanning = monitor_.state() == FieldFileMonitor::kScanning;
    monitor_.scanStep();
    // The file list is complete: the test stand's log is exported with it.
    if (scanning && monitor_.state() == FieldFileMonitor::kDone) exportTestStandLog();
    if (monitor_.state() != FieldFileMonitor::kScanning) break;
    if (++steps >= kPumpMaxSteps) {
      continue_later = true;
      break;
    }
    if (collector->queueSize() > 0) break;
  }
  event::EventBus& bus = event::EventBus::instance();
  if (continue_later && bus.isEnabled()) {
    bus.publish(std::make_shared<event::FieldMapTransferCommandEvent>(
        event::FieldMapTransferCommandEvent::TRANSFER_CONTINUE, display_serial_, crop_year_));
  }
}

}  // namespace veltrin::subscriber
