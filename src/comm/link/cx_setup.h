// The meter test stand in the link: its controller's link on the row bus
// (started by the row bus's discovery) and its row-module driver on the
// gateway bus, which the link tells the motor state and hands every
// test-stand command. The driver also takes the system mode.
#pragma once

namespace Comm {

struct DataComm;

// Makes comm's test-stand link and row-module driver, attaches the driver
// to the gateway bus and hands it to the link.
void install_cx_stand(DataComm& comm);
// Takes the driver from the link first, then frees both; the buses are gone already.
void remove_cx_stand(DataComm& comm);

}  // namespace Comm
