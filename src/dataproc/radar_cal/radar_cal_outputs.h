// Where the radar calibration sends its status: the GUI inbox, or a
// recorder in tests.
#pragma once

struct GuiRadarCalibrationPacket;

class RadarCalOutputs {
 public:
  virtual ~RadarCalOutputs() = default;
  virtual void post_status(const GuiRadarCalibrationPacket& packet) = 0;
};

// Posts each status as a GUI data packet.
RadarCalOutputs& gui_radar_cal_outputs();
