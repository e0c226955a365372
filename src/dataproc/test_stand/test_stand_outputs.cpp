/*
 * Carries out the test stand's outside effects by passing them on to the popup, system time,
 * configuration and event bus functions. The implementation keeps no state of its own, and the
 * stand reaches it only through the abstract interface.
 */
#include "dataproc/test_stand/test_stand_outputs.h"

#include <memory>

#include "config_manager/dashboard_settings.h"
#include "config_manager/test_stand_ops.h"
#include "event/event_bus.h"
#include "fieldmap/field_map_events.h"
#include "i18n/text_spec.h"
#include "packets/gui_popup.h"
#include "syslog/system_time.h"

namespace {

class RealTestStandOutputs : public TestStandOutputs {
 public:
  void show_popup(const char* text) override {
    Gui::Popup popup;
    popup.set_text(TextSpec{0, text, nullptr});
    popup.post();
  }
  void set_clock(int64_t seconds) override { system_time_changed(false, SystemTimeChange{seconds, false, false}); }
  void set_test_number(uint32_t test_number) override { ThreadComm::calvex_ultra_set_test_number(test_number); }
  // The stored value is returned, so the caller can take over the result after the configuration
  // has applied the limit.
  float step_ground_speed_target(int32_t steps, float upper_limit) override {
    return ThreadComm::calvex_ultra_step_ground_speed_target(steps, upper_limit);
  }
  float step_vacuum_target(int32_t steps) override { return ThreadComm::calvex_ultra_step_vacuum_target(steps); }
  int32_t step_blower_manual_target(int32_t change) override {
    return ThreadComm::calvex_ultra_step_blower_manual_target(change);
  }
  void set_dashboard_tile(int32_t layout, int32_t position, int32_t tile) override {
    ThreadComm::set_dashboard_tile(layout, position, tile, true);
  }
  void publish_transfer_command(int32_t command, int32_t a, int32_t b, bool with_test_stand_item) override {
    // The first number is converted to unsigned, so a negative one wraps: -1 becomes 4294967295.
    auto event = std::make_shared<veltrin::event::FieldMapTransferCommandEvent>(command, static_cast<uint32_t>(a), b);
    if (with_test_stand_item) {
      FieldTransferItem item;
      item.folder = "CalvexUltra";
      item.year = b;
      // Added before publishing, because the event is moved to the bus below and must not be
      // touched afterwards.
      event->items().push_back(item);
    }
    veltrin::event::EventBus::instance().publish(std::move(event));
  }
};

}  // namespace

TestStandOutputs& default_test_stand_outputs() {
  // One shared object that lasts until the program ends, so stands can keep a plain pointer to it
  // without owning it.
  static RealTestStandOutputs outputs;
  return outputs;
}
