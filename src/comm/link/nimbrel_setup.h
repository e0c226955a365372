// The down-force module driver in the link: made for the mode's path,
// attached to the gateway bus, led by the bus detection with the connector
// driver, given the down-force command family, and tied to the in-cab
// module's power-up pair and the connector driver's legacy demo.
#pragma once

namespace Comm {

struct DataComm;

// Makes comm's down-force module driver once the buses, the gateway driver
// and the connector driver are in place.
void install_nimbrel_driver(DataComm& comm);
// Frees what install_nimbrel_driver made; the buses are gone already.
void remove_nimbrel_driver(DataComm& comm);

}  // namespace Comm
