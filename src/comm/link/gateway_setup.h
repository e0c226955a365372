// The driver of the gateway module, chosen by the link variant.
#pragma once

#include <memory>

namespace Comm {

class Driver;
struct DataComm;

// The Connect gateway's driver with connect, else the display-unit
// gateway's with omap, else the in-cab module's; each holds its own periph
// record. Null while the variant has no driver.
std::unique_ptr<Driver> make_gateway_driver(DataComm& comm);

}  // namespace Comm
