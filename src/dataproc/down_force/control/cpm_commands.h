// Commands the data processing side sends to the control-module driver.
#pragma once

namespace ThreadComm {
struct CpmAdfSetup;
}

// Posts the Kalvorn supply set-up to the data communication thread.
void send_cpm_adf_setup(const ThreadComm::CpmAdfSetup& setup);
