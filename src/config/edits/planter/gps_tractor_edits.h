// The GPS and tractor sections' editing operations.
#pragma once

#include <string>

#include "config/edits/edit_frame.h"

// One row per single-field setter: operation name, value type, accessor of the section in the
// configuration, the section's message type, and the field. CHOICE rows carry enum values and
// FIELD rows carry strings, so a new enum field belongs under CHOICE. The list takes the two
// macros as parameters, which lets the source file decide what a row expands to. A new row also
// needs a declaration below with the same name and value type, because callers see the
// declarations and not the expansion.
#define ORV_GPS_TRACTOR_FIELD_EDITS(FIELD, CHOICE)                                                                    \
  CHOICE(set_gps_correction_mode, PlanterConfig_GPS_CorrectionMode, mutable_gps(), PlanterConfig_CTGPS,               \
         correction_mode)                                                                                             \
  CHOICE(set_gps_correction_level, PlanterConfig_GPS_CorrectionLevel, mutable_gps(), PlanterConfig_CTGPS,             \
         correction_level)                                                                                            \
  CHOICE(set_gps_heading_mode, PlanterConfig_GPS_HeadingMode, mutable_gps(), PlanterConfig_CTGPS, heading_mode)       \
  CHOICE(set_gps_primary_packet, PlanterConfig_GPS_PrimaryPacket, mutable_gps(), PlanterConfig_CTGPS, primary_packet) \
  CHOICE(set_gps_primary_speed_source, PlanterConfig_GPS_PrimarySpeedSource, mutable_gps(), PlanterConfig_CTGPS,      \
         primary_speed_source)                                                                                        \
  FIELD(set_gps_make, const std::string&, mutable_gps(), PlanterConfig_CTGPS, make)                                   \
  FIELD(set_gps_model, const std::string&, mutable_gps(), PlanterConfig_CTGPS, model)                                 \
  FIELD(set_gps_accuracy, const std::string&, mutable_gps(), PlanterConfig_CTGPS, accuracy)                           \
  CHOICE(set_tractor_make, PlanterConfig_Tractor_TractorMake, mutable_tractor(), PlanterConfig_CTTractor, make)       \
  FIELD(set_tractor_make_name, const std::string&, mutable_tractor(), PlanterConfig_CTTractor, make_name)             \
  FIELD(set_tractor_model, const std::string&, mutable_tractor(), PlanterConfig_CTTractor, model)                     \
  CHOICE(set_tractor_steering_type, PlanterConfig_Tractor_SteeringType, mutable_tractor(), PlanterConfig_CTTractor,   \
         steering_type)                                                                                               \
  CHOICE(set_tractor_hitch_type, PlanterConfig_Tractor_HitchType, mutable_tractor(), PlanterConfig_CTTractor,         \
         hitch_type)

// OFFSET(op, field): the tractor's offsets, each written x, y, z and
// validated once after the three.
#define ORV_TRACTOR_OFFSET_EDITS(OFFSET)                 \
  OFFSET(set_tractor_pivot_offset, pivot_offset)         \
  OFFSET(set_tractor_rear_axle_offset, rear_axle_offset) \
  OFFSET(set_tractor_gps_offset, gps_offset)             \
  OFFSET(set_tractor_hitch_offset, hitch_offset)         \
  OFFSET(set_tractor_record_boundary_offset, record_boundary_offset)

namespace veltrin::config {

// The operations ORV_GPS_TRACTOR_FIELD_EDITS defines.
ValidationResult set_gps_correction_mode(ChangeSet<CTPlanterConfig> handle, PlanterConfig_GPS_CorrectionMode value);
// The mode and the level are separate fields with separate rows, so a caller changing both makes
// two calls and gets two results.
ValidationResult set_gps_correction_level(ChangeSet<CTPlanterConfig> handle, PlanterConfig_GPS_CorrectionLevel value);
ValidationResult set_gps_heading_mode(ChangeSet<CTPlanterConfig> handle, PlanterConfig_GPS_HeadingMode value);
ValidationResult set_gps_primary_packet(ChangeSet<CTPlanterConfig> handle, PlanterConfig_GPS_PrimaryPacket value);
ValidationResult set_gps_primary_speed_source(ChangeSet<CTPlanterConfig> handle,
                                              PlanterConfig_GPS_PrimarySpeedSource value);
// The value type matches the row's second argument exactly, const std::string&; changing one
// without the other leaves the declaration and the row describing different overloads.
ValidationResult set_gps_make(ChangeSet<CTPlanterConfig> handle, const std::string& value);
ValidationResult set_gps_model(ChangeSet<CTPlanterConfig> handle, const std::string& value);
ValidationResult set_gps_accuracy(ChangeSet<CTPlanterConfig> handle, const std::string& value);
// Takes the make as an enum, while set_tractor_make_name takes free text for a different field.
// Neither row mentions the other's field, so a caller that wants both to agree sets both.
ValidationResult set_tractor_make(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Tractor_TractorMake value);
ValidationResult set_tractor_make_name(ChangeSet<CTPlanterConfig> handle, const std::string& value);
ValidationResult set_tractor_model(ChangeSet<CTPlanterConfig> handle, const std::string& value);
ValidationResult set_tractor_steering_type(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Tractor_SteeringType value);
ValidationResult set_tractor_hitch_type(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Tractor_HitchType value);

// The operations ORV_TRACTOR_OFFSET_EDITS defines.
ValidationResult set_tractor_pivot_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z);
// All three coordinates are replaced together. To change only y, a caller passes the current x and
// z back in, since there is no way to leave one out.
ValidationResult set_tractor_rear_axle_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z);
// Stores x with the sign it is given and does not look at the mounting location. With the receiver
// on the planter, passing 3 writes 3, not -3; only a later call to
// set_tractor_gps_mounting_location with the planter location negates it. The order of the two
// calls therefore matters.
ValidationResult set_tractor_gps_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z);
ValidationResult set_tractor_hitch_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z);
// Like the other offset setters, it touches its own offset and derives nothing from the remaining
// ones.
ValidationResult set_tractor_record_boundary_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z);

// Where the GPS receiver sits. On the planter, a positive GPS offset x (feet
// ahead) becomes behind the hitch: it is negated; a zero, negative or
// not-a-number x stays, and moving the receiver back to the tractor leaves
// the sign as it is. An undeclared location is refused with its limits'
// verdict, writing nothing.
ValidationResult set_tractor_gps_mounting_location(ChangeSet<CTPlanterConfig> handle,
                                                   PlanterConfig_Tractor_GpsMountingLocation location);

}  // namespace veltrin::config
