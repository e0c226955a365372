// The display's time zone: the country and zone tables, read once per run
// from "./iso3166.txt" and "./zone.txt" and kept under
// display_config_mutex, the date and time screen's lists, and the setter
// of the display settings' time_zone, which local time follows. After a failed read the files are not
// read again: every later call fails or lists nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ThreadComm {

// True once the tables are read; false when a file could not be opened
// (logged), then and at every later call.
bool load_time_zone_tables();

// The city of the entry of the display's time zone, or none.
std::optional<std::string> current_time_zone_city();

// Append to *list (nothing for a null list, region or country) and return
// the index of the display's zone's text, 0 when it is not listed.
int list_time_zone_regions(std::vector<std::string>* list);
int list_time_zone_countries(std::vector<std::string>* list, const char* region);
int list_time_zone_cities(std::vector<std::string>* list, const char* region, const char* country_name);

// Stores the zone of the entry of region, country name and description in
// the display settings and saves (even when the zone is unchanged): the
// save's result. False with nothing changed for a missing argument, no
// such entry or a zone that is not a checked text of up to 99 characters.
bool set_time_zone(const char* region, const char* country_name, const char* description);

// Makes local time follow the display settings' time_zone (the system's
// zone when it names none known); logs an unknown name.
void apply_display_time_zone();

// Forgets the tables and a failed read, so the next call reads the files.
void clear_time_zone_tables();

}  // namespace ThreadComm
