// The columns of the event definition table that posting needs: for each
// event code with a definition, its system, its component and whether the
// event lasts (active until posted inactive) or is instantaneous.
#pragma once

#include <cstdint>

struct SyslogEventDefinition {
  int32_t code = 0;
  int32_t system_id = 0;
  int32_t component_id = 0;
  bool lasting = false;
};

// False for codes without a definition: 0, negative codes, section end
// markers, the gaps between sections and the codes left empty inside them.
bool syslog_lookup_event(int32_t code, SyslogEventDefinition* out);
