// The validated setters of one field's own values. Each looks up the live
// field with the uuid (or, where the uuid is a pointer and null, the
// selected field), checks the value, changes the field under the store's
// lock and saves through the store's links once the lock is released.
// Results: the save's result, 0 after a refusal; one translated message in
// *error when error is given. Stored units are acres, degrees and feet;
// a metric display takes hectares and names metric units in messages.
#pragma once

#include <cstdint>
#include <string>

namespace FieldConfig {

// Name, number and tillage must pass the configuration text check (30, 9
// and 20 bytes). A new name must be unique within the field's client and
// farm, deleted fields included. An unknown uuid or the present name
// changes nothing and gives 1.
int32_t set_field_name(const std::string& uuid, const char* name, std::string* error);
int32_t set_field_number(const std::string& uuid, const char* number, std::string* error);
int32_t set_field_tillage(const std::string& uuid, const char* tillage, std::string* error);

// A decimal text (empty: 0) of acres, or hectares on a metric display;
// 0 to 100000 acres.
int32_t set_field_size(const std::string& uuid, const char* size, std::string* error);
int32_t set_field_entrance_longitude(const std::string& uuid, double longitude, std::string* error);
int32_t set_field_entrance_latitude(const std::string& uuid, double latitude, std::string* error);
// Feet, -500 to 500.
int32_t set_field_headlands_exterior_width(const std::string& uuid, float width, std::string* error);
int32_t set_field_headlands_interior_width(const std::string& uuid, float width, std::string* error);

// Benchmark Strip 0 to 2 of the field takes status 0 to 4; a cancelled or
// completed strip is also posted as a system event.
int32_t set_field_check_strip_status(const std::string& uuid, int32_t strip, int32_t status);

// The field's seeding variable-rate mode (VR_MODE_AUTOMATIC or
// VR_MODE_MANUAL); saved only when save is set, else 1 for a found field.
int32_t set_field_seeding_vr_mode(const std::string* uuid, int32_t mode, bool save);

// The selected field's manual seeding population (seeds per acre, -1 none).
int32_t set_selected_field_manual_population(double population);

}  // namespace FieldConfig
