// The Lintrel driver in the link: attached to the gateway bus with the four
// module records and their data records, given the Lintrel command family,
// the system mode and the CAN test, and the data logs of LNM #1 and #2.
#pragma once

namespace Comm {

struct DataComm;

// Makes comm's Lintrel driver, module records and data logs once the buses
// and the feature record are in place.
void install_lintrel_driver(DataComm& comm);
// Frees what install_lintrel_driver made, the logs and the driver before the
// module records; the buses and the shared routes are gone already.
void remove_lintrel_driver(DataComm& comm);

}  // namespace Comm
