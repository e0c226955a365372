// The control-module driver in the link: made only with option omap or x86,
// with its configuration cache and its own periph record, attached to the
// gateway bus and given the control-module command family.
#pragma once

namespace Comm {

struct DataComm;

// Makes comm's control-module driver once the gateway bus and the
// planter-feature status are in place; nothing outside omap and x86.
void install_cpm_driver(DataComm& comm);
// Frees what install_cpm_driver made; the buses are gone already.
void remove_cpm_driver(DataComm& comm);

}  // namespace Comm
