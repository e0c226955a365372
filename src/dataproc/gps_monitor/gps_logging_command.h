// The command that turns raw GPS logging on or off: the data communication
// thread logs every GPS unit, the planter control thread traces its GPS
// data, and the data processing thread marks the GPS status block. Any
// thread; it only allocates and posts packets.
#pragma once

// 1: on; any other value: off.
void comm_in_enable_gps_logging_send(int on);
