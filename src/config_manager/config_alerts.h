// A configuration failure the operator must hear of: an "ERROR:" line in
// the debug log, the error level of the configuration files' logger, and a
// system event carrying the text as its details; alerted, also a popup.
#pragma once

#include <string>

namespace ThreadComm {

void report_config_failure(const std::string& details);

// report_config_failure, and a popup of the details below the translated
// heading (none when null).
void alert_config_failure(const char* heading, const std::string& details);

// report_config_failure, and a popup of the translated sentence below the
// translated heading: the details stay in the log and the system event.
void alert_config_failure(const char* heading, const char* sentence, const std::string& details);

}  // namespace ThreadComm
