/*
 * Copies each status into memory allocated for the GUI inbox and posts that copy, so the caller's
 * packet may be a local; one static object serves every caller.
 */
#include "dataproc/radar_cal/radar_cal_outputs.h"

#include <new>

#include "packets/gui_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

class GuiRadarCalOutputs final : public RadarCalOutputs {
 public:
  void post_status(const GuiRadarCalibrationPacket& packet) override {
    void* memory = ThreadComm::gui_in_alloc(sizeof(GuiRadarCalibrationPacket));
    ThreadComm::gui_in_post(new (memory) GuiRadarCalibrationPacket(packet));
  }
};

}  // namespace

RadarCalOutputs& gui_radar_cal_outputs() {
  static GuiRadarCalOutputs outputs;
  return outputs;
}
