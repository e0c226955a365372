// A configuration failure the operator must hear of: an "ERROR:" line in
// the debug log, the error level of the configuration files' logger, and a
// system event carrying the text as its details.
#pragma once

#include <string>

namespace ThreadComm {

void report_config_failure(const std::string& details);

}  // namespace ThreadComm
