/*
 * Joins the parts with semicolons into one text. The %.9g format writes no trailing zeros:
 * 41.123456789 becomes 41.1234568, and 41.5 stays as it is.
 */
#include "config/cff/prescriptions/prescription_event_text.h"

#include "util/config_text_check.h"
#include "util/string_printf.h"

std::string prescription_event_text(const std::string& prescription_id, const std::string& prescription_name,
                                    const std::string& field_uuid, const GpsMonitorPosition& position) {
  std::string text;
  string_printf(&text, "%s;%s;%s;%.9g;%.9g", prescription_id.c_str(), file_basename(prescription_name.c_str()).c_str(),
                field_uuid.c_str(), position.first, position.second);
  return text;
}
