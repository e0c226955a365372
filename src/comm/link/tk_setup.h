// The Tessik Connector driver in the link: made over the link's services,
// attached to the gateway bus, registered on the row bus by its discovery,
// led by the bus detection, and given the connector command family.
#pragma once

namespace Comm {

struct DataComm;

// Makes comm's connector driver (and, with a row bus, the live-seed
// peripheral) once the buses, the gateway driver, the feature record and
// the readiness tracker are in place.
void install_tessik_conn(DataComm& comm);
// Frees what install_tessik_conn made; the buses are gone already.
void remove_tessik_conn(DataComm& comm);

}  // namespace Comm
