/*
 * Connects the SummaryOutputs interface to the running program by forwarding each call to the GUI
 * inbox, popup, event bus, clock or system info. The object holds no state, so one shared instance
 * serves all callers.
 */
#include "dataproc/field_summary/summary_outputs.h"

#include <new>

#include "SummaryData.pb.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "event/event_bus.h"
#include "packets/gui_packets.h"
#include "packets/gui_result_packets.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "config_manager/system_info.h"
#include "thread_comm/thread_inboxes.h"

namespace {

class RealSummaryOutputs final : public SummaryOutputs {
 public:
  void post_gui(int32_t type, const void* bytes, std::size_t size) override { post_gui_block(type, bytes, size); }

  void post_summary(std::unique_ptr<veltrin::protobuf::SummaryData> summary) override {
    void* memory = ThreadComm::gui_in_alloc(sizeof(GuiSummaryDataPacket));
    // Without inbox memory the summary is dropped, and the unique_ptr frees it on return.
    if (memory == nullptr) return;
    // The packet holds a unique_ptr, so it has to be constructed in the raw inbox memory;
    // ownership of the summary moves along with it.
    ThreadComm::gui_in_post(new (memory) GuiSummaryDataPacket{GUI_DATA_IN_SUMMARY_DATA, std::move(summary)});
  }

  void show_popup(const std::string& text) override {
    Gui::Popup popup;
    popup.set_text(text.c_str());
    popup.post();
  }

  void publish(std::shared_ptr<veltrin::event::EventObject> event) override {
    veltrin::event::EventBus::instance().publish(std::move(event));
  }

  int64_t wall_seconds() override { return get_current_time_us() / kMicrosecondsPerSecond; }

  bool demo() override { return ThreadComm::system_info().demo; }
};

}  // namespace

SummaryOutputs& default_summary_outputs() {
  static RealSummaryOutputs outputs;
  return outputs;
}
