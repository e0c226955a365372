// The board tests of the hidden logging screen: the accessory chip test,
// the start of the WiFi access point and the camera capture, each a series
// of programs of the display's system image run through a service runner
// and waited for. They block: run them off the GTK thread.
#pragma once

#include <string>

namespace Gui {

class ServiceRunner;

// The file through which the video chip's input channel is chosen.
inline constexpr char kCameraChannelFile[] = "/sys/bus/i2c/drivers/tvp5150/channel";

// Each returns the text of the popup to post; empty when there is none.
std::string run_mfi_test(ServiceRunner& runner);
std::string start_wifi(ServiceRunner& runner);
// Captures one picture of input channel into "./image" and starts the
// viewer on it.
std::string run_camera_test(ServiceRunner& runner, int channel, const std::string& channel_file);

}  // namespace Gui
