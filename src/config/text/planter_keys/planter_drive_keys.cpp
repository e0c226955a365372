// The variable-rate drive keys of the planter table: one line per setting,
// one comma-separated value per drive of the mode's lists.
#include <vector>

#include "config/drives/drive_row_sections.h"
#include "config/drives/drive_sections.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/planter_keys/planter_key_ops.h"
#include "config/text/values/key_values.h"
#include "config/text/values/value_format.h"

namespace veltrin::config {
namespace {

using VariableRate = PlanterConfig_VariableRate;
using DriveSection = PlanterConfig_VariableRate_DriveSection;
using SerialDrive = PlanterConfig_VariableRate_SerialDrive;
using Sections = google::protobuf::RepeatedPtrField<DriveSection>;
using Serials = google::protobuf::RepeatedPtrField<SerialDrive>;

// Converts the variable-rate settings of a planter configuration to and from text, through a table
// that pairs a key name with a reader and a printer. Readers split a line at the commas and store
// piece i in drive i, adding drives to the list when it is too short. Printers join the values of
// the stored drives in the same order. For the per-drive keys, mode 1 selects the sidedress lists
// and other modes the planting lists. Row choices go further: a named choice also runs the drive
// row rule on the whole configuration, so it depends on the configuration mode already stored.
constexpr int kTextDriveSections = 6;
// Serial drives have their own list and their own limit, so index 0 here is a different drive from
// drive section 0.
constexpr int kTextSerialDrives = 4;
constexpr int kTextRowSections = 54;
constexpr int kTextTanksPerSection = 2;

// The printers read through this function and the readers write through mutable_drive_sections.
// Both have to pick the same list for a mode, or a value read in that mode would not be the one
// printed.
const Sections& sections_of(const PlanterConfig& config, int mode) {
  return mode == 1 ? config.variable_rate().sidedress_drive_section() : config.variable_rate().planting_drive_section();
}

const Serials& serials_of(const PlanterConfig& config, int mode) {
  return mode == 1 ? config.variable_rate().sidedress_serial_drive() : config.variable_rate().planting_serial_drive();
}

// Grows the list with default entries until `index` exists, so asking for index 2 of an empty list
// leaves three entries. The index must not be negative: the loop would add nothing and Mutable
// would be called out of range.
template <typename Message>
Message& entry_at(google::protobuf::RepeatedPtrField<Message>* list, int index) {
  while (list->size() <= index) list->Add();
  return *list->Mutable(index);
}

// Each of the first `limit` pieces read into the drive of its position,
// the list lengthened first.
template <typename Message>
void read_each(google::protobuf::RepeatedPtrField<Message>* list, std::string_view text, int limit,
               void (*read)(Message& drive, std::string_view piece)) {
  // Pieces past `limit` are ignored, and drives without a piece keep their values: three pieces on
  // a list of six drives change drives 0 to 2 and leave 3 to 5 alone.
  const std::vector<std::string_view> pieces = split_text(text, ',');
  for (int i = 0; i < static_cast<int>(pieces.size()) && i < limit; ++i) read(entry_at(list, i), pieces[i]);
}

// Prints the entries that exist and does not pad up to `limit`, so an empty list gives an empty
// text and two drives give two values.
template <typename Message>
std::string print_each(const google::protobuf::RepeatedPtrField<Message>& list, int limit,
                       std::string (*print)(const Message& drive)) {
  std::string text;
  for (int i = 0; i < list.size() && i < limit; ++i) {
    if (i > 0) text += ',';
    text += print(list.Get(i));
  }
  return text;
}

// The drive row rule for drive section `section` or serial drive `serial`,
// in planting mode only.
void apply_rows_rule(PlanterConfig& config, int mode, int section, int serial) {
  // Both conditions count: the line must be read for mode 0 and the stored config_mode must be
  // planting at that moment. A rows line read before config_mode is set to planting stores its
  // rows without running the rule.
  if (mode != 0 || config.variable_rate().config_mode() != VariableRate::VR_CONFIG_PLANTING) return;
  apply_drive_rows(config, section, serial, true);
}

// The result of enum_value is not checked, so the field is written for every piece, from a
// variable that starts as ACTIVE_ROWS_NONE. The state readers differ: they write only after a
// match.
template <typename Message>
void read_rows_piece(Message& drive, std::string_view piece) {
  PlanterConfig_ActiveRows rows = PlanterConfig::ACTIVE_ROWS_NONE;
  enum_value(kActiveRowsNames, piece, &rows);
  drive.set_rows(rows);
}

// Does its own loop instead of using read_each, because the rule needs the configuration and the
// drive's index, which a read_each callback does not receive.
template <bool Serial>
void read_rows(PlanterConfig& config, std::string_view text, int mode) {
  const std::vector<std::string_view> pieces = split_text(text, ',');
  const int limit = Serial ? kTextSerialDrives : kTextDriveSections;
  for (int i = 0; i < static_cast<int>(pieces.size()) && i < limit; ++i) {
    // Holds the stored choice outside the two branches, so that one rule call below can serve both
    // drive kinds.
    PlanterConfig_ActiveRows rows{};
    if (Serial) {
      SerialDrive& drive = entry_at(&mutable_serial_drives(config, mode), i);
      read_rows_piece(drive, pieces[i]);
      rows = drive.rows();
    } else {
      DriveSection& drive = entry_at(&mutable_drive_sections(config, mode), i);
      read_rows_piece(drive, pieces[i]);
      rows = drive.rows();
    }
    // The rule runs after each piece, when drives further right still hold their earlier rows. The
    // index that does not apply is -1: serial drive 2 calls with section -1 and serial 2, drive
    // section 2 with 2 and -1. A custom choice skips the rule.
    if (rows != PlanterConfig::ACTIVE_ROWS_CUSTOM) apply_rows_rule(config, mode, Serial ? -1 : i, Serial ? i : -1);
  }
}

// A piece that matches neither the name table nor the extra word leaves the drive's state as it
// was.
void read_section_state(DriveSection& drive, std::string_view piece) {
  DriveSection::State state{};
  if (enum_value(kDriveSectionStateNames, piece, &state)) {
    drive.set_state(state);
  } else if (cleaned_text(piece) == "Enabled") {
    // "Enabled" is accepted as a second spelling of the seeding state when the table has no match.
    // Printing goes through the table alone.
    drive.set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  }
}

// Looks the name up before touching the list, so an unknown piece changes no state and adds no
// drive by itself. A known piece further right still adds the drives before it, with their default
// state.
void read_serial_states(PlanterConfig& config, std::string_view text, int mode) {
  const std::vector<std::string_view> pieces = split_text(text, ',');
  for (int i = 0; i < static_cast<int>(pieces.size()) && i < kTextSerialDrives; ++i) {
    SerialDrive::State state{};
    if (enum_value(kSerialDriveStateNames, pieces[i], &state))
      entry_at(&mutable_serial_drives(config, mode), i).set_state(state);
  }
}

// One line carries the flags of both drive kinds: positions 0 to 5 belong to the drive sections
// and 6 to 9 to the serial drives. Drives beyond the last piece keep their flags.
void read_use_current(PlanterConfig& config, std::string_view text, int mode) {
  const std::vector<std::string_view> pieces = split_text(text, ',');
  for (int i = 0; i < static_cast<int>(pieces.size()) && i < kTextDriveSections + kTextSerialDrives; ++i) {
    // The comparison is exact and the piece is not cleaned first, so " Yes" or "yes" stores false.
    const bool flag = pieces[i] == "Yes";
    if (i < kTextDriveSections) {
      entry_at(&mutable_drive_sections(config, mode), i).set_use_current_population(flag);
    } else {
      // The serial index starts again at 0 after the sections: position 7 is 7 - 6 = serial drive
      // 1.
      entry_at(&mutable_serial_drives(config, mode), i - kTextDriveSections).set_use_current_population(flag);
    }
  }
}

// Writes ten flags whatever the list sizes are, with "No" for a missing drive. The reader finds
// serial drives by position, so leaving out a missing section would move their flags onto the
// wrong drives.
std::string print_use_current(const PlanterConfig& config, int mode) {
  const Sections& sections = sections_of(config, mode);
  const Serials& serials = serials_of(config, mode);
  std::string text;
  // The size test stands before Get in the condition, which keeps Get from being called with an
  // index past the end.
  for (int i = 0; i < kTextDriveSections; ++i) {
    if (i > 0) text += ',';
    text += print_yes_no(i < sections.size() && sections.Get(i).use_current_population());
  }
  for (int i = 0; i < kTextSerialDrives; ++i) {
    // No first-item test is needed here, because six section flags already stand in front.
    text += ',';
    text += print_yes_no(i < serials.size() && serials.Get(i).use_current_population());
  }
  return text;
}

// Splits one drive's piece again at '|'. In "30000|32000,28000", section 0 gets both tank values,
// while section 1 gets 28000 in its first tank and its second is left alone.
void read_tank_populations(DriveSection& drive, std::string_view piece) {
  const std::vector<std::string_view> parts = split_text(piece, '|');
  for (int d = 0; d < static_cast<int>(parts.size()) && d < kTextTanksPerSection; ++d) {
    auto& tank = entry_at(drive.mutable_tank(), d);
    // The tank's current value is passed as the fallback for a piece that cannot be read.
    tank.set_default_population(double_or(parts[d], tank.default_population()));
  }
}

// A section without tanks prints as an empty piece. print_each still writes its comma, so the
// sections after it keep their positions.
std::string print_tank_populations(const DriveSection& drive) {
  std::string text;
  for (int d = 0; d < drive.tank_size() && d < kTextTanksPerSection; ++d) {
    if (d > 0) text += '|';
    text += fixed_text(drive.tank(d).default_population());
  }
  return text;
}

// Rows share one list for both modes, so the mode is ignored. The list grows with -1, which is
// therefore what a newly added row holds until a valid number replaces it.
void read_drive_row_owners(PlanterConfig& config, std::string_view text, int) {
  auto* rows = config.mutable_variable_rate()->mutable_row_section();
  const std::vector<std::string_view> pieces = split_text(text, ',');
  for (int i = 0; i < static_cast<int>(pieces.size()) && i < kTextRowSections; ++i) {
    while (rows->size() <= i) rows->Add(-1);
    bool ok = false;
    const int64_t owner = parse_int(pieces[i], &ok);
    // A piece without digits or outside -1 to 9 leaves the row's value alone; 12 is dropped, not
    // reduced to 9. The range is checked on the 64-bit number, so the cast cannot turn a huge
    // value into a small valid one.
    if (ok && owner >= -1 && owner <= 9) rows->Set(i, static_cast<int32_t>(owner));
  }
}

// Builds a table row whose two expressions are pasted into lambdas: `d` is the drive and `p` its
// piece. The lambdas capture nothing, since they must convert to plain function pointers. A comma
// inside an argument has to stand within parentheses; braces do not stop the preprocessor from
// splitting there.
#define SECTION_KEY(key, read_piece, print_value)                                                            \
  {                                                                                                          \
    key,                                                                                                     \
        [](PlanterConfig& c, std::string_view t, int mode) {                                                 \
          read_each<DriveSection>(&mutable_drive_sections(c, mode), t, kTextDriveSections,                   \
                                  [](DriveSection& d, std::string_view p) { read_piece; });                  \
        },                                                                                                   \
        [](const PlanterConfig& c, int mode) {                                                               \
          return print_each<DriveSection>(sections_of(c, mode), kTextDriveSections,                          \
                                          [](const DriveSection& d) -> std::string { return print_value; }); \
        }                                                                                                    \
  }
// The field name is pasted into the setter, so pwm_frequency calls d.set_pwm_frequency. The
// current value goes in as the fallback for an unreadable piece.
#define SECTION_UNSIGNED(key, field) SECTION_KEY(key, d.set_##field(uint32_or(p, d.field())), std::to_string(d.field()))
#define SECTION_FLOAT(key, field) SECTION_KEY(key, d.set_##field(float_or(p, d.field())), fixed_text(d.field()))
// The serial counterpart of SECTION_KEY, with the same `d` and `p` names but the serial list and
// its limit of four.
#define SERIAL_KEY(key, read_piece, print_value)                                                           \
  {                                                                                                        \
    key,                                                                                                   \
        [](PlanterConfig& c, std::string_view t, int mode) {                                               \
          read_each<SerialDrive>(&mutable_serial_drives(c, mode), t, kTextSerialDrives,                    \
                                 [](SerialDrive& d, std::string_view p) { read_piece; });                  \
        },                                                                                                 \
        [](const PlanterConfig& c, int mode) {                                                             \
          return print_each<SerialDrive>(serials_of(c, mode), kTextSerialDrives,                           \
                                         [](const SerialDrive& d) -> std::string { return print_value; }); \
        }                                                                                                  \
  }

// Keys that fit the one-piece, one-drive pattern use the macros. Those whose reader needs the
// drive index, the whole configuration or both lists name their own functions.
const PlanterKeyOps kDriveOps[] = {
    SECTION_KEY("variable_rate_control_state", read_section_state(d, p), enum_text(kDriveSectionStateNames, d.state())),
    {"variable_rate_rows", read_rows<false>,
     [](const PlanterConfig& c, int mode) {
       return print_each<DriveSection>(
           sections_of(c, mode), kTextDriveSections,
           [](const DriveSection& d) -> std::string { return enum_text(kActiveRowsNames, d.rows()); });
     }},
    SECTION_KEY(
        "variable_rate_motor_brand",
        {
          DriveSection::Brand brand{};
          if (enum_value(kDriveSectionBrandNames, p, &brand)) d.set_brand(brand);
        },
        enum_text(kDriveSectionBrandNames, d.brand())),
    {"variable_rate_use_current_pop", read_use_current, print_use_current},
    SECTION_UNSIGNED("variable_rate_encoder_pulses_per_rev", encoder_pulses_per_rev),
    SECTION_UNSIGNED("variable_rate_pwm_frequency", pwm_frequency),
    SECTION_UNSIGNED("variable_rate_seeds_per_revolution", seeds_per_revolution),
    SECTION_FLOAT("variable_rate_meter_drive_gear_ratio", gear_ratio),
    SECTION_FLOAT("variable_rate_meter_drive_gear_ratio_recommendation", gear_ratio_recommendation),
    SECTION_FLOAT("variable_rate_pump_liquid_ratio", pump_liquid_ratio),
    SECTION_UNSIGNED("variable_rate_max_pump_rpm", max_pump_rpm),
    SECTION_FLOAT("variable_rate_start_delay", start_delay),
    SECTION_FLOAT("variable_rate_start_delay_recommendation", start_delay_recommendation),
    SECTION_FLOAT("variable_rate_stop_delay", stop_delay),
    SECTION_FLOAT("variable_rate_stop_delay_recommendation", stop_delay_recommendation),
    SECTION_KEY("variable_rate_default_population", read_tank_populations(d, p), print_tank_populations(d)),
    {"variable_rate_serial_control_state", read_serial_states,
     [](const PlanterConfig& c, int mode) {
       return print_each<SerialDrive>(serials_of(c, mode), kTextSerialDrives, [](const SerialDrive& d) -> std::string {
         return enum_text(kSerialDriveStateNames, d.state());
       });
     }},
    {"variable_rate_serial_rows", read_rows<true>,
     [](const PlanterConfig& c, int mode) {
       return print_each<SerialDrive>(serials_of(c, mode), kTextSerialDrives, [](const SerialDrive& d) -> std::string {
         return enum_text(kActiveRowsNames, d.rows());
       });
     }},
    SERIAL_KEY("variable_rate_serial_incremental_change", d.set_incremental_change(float_or(p, d.incremental_change())),
               fixed_text(d.incremental_change())),
    SERIAL_KEY("variable_rate_serial_base_population", d.set_base_population(double_or(p, d.base_population())),
               fixed_text(d.base_population())),
    SERIAL_KEY("variable_rate_serial_default_population",
               d.set_default_population(double_or(p, d.default_population())), fixed_text(d.default_population())),
    {"variable_rate_population_target_reduction",
     [](PlanterConfig& c, std::string_view t, int) {
       // A single value for the whole configuration, so neither the text is split nor the mode
       // used. The printer adds a "%", which means the reader also meets texts ending in that
       // sign.
       VariableRate* rate = c.mutable_variable_rate();
       rate->set_population_target_reduction_pct(float_or(t, rate->population_target_reduction_pct()));
     },
     [](const PlanterConfig& c, int) { return fixed_text(c.variable_rate().population_target_reduction_pct()) + "%"; }},
    {"planter_row_rate_control_section", read_drive_row_owners,
     [](const PlanterConfig& c, int) { return int_list_text(c.variable_rate().row_section(), kTextRowSections); }},
};

#undef SECTION_KEY
#undef SECTION_UNSIGNED
#undef SECTION_FLOAT
#undef SERIAL_KEY

}  // namespace

// The span points into the table itself, which has static storage, so it stays valid for the whole
// run and callers need not copy it.
std::span<const PlanterKeyOps> drive_key_ops() { return kDriveOps; }

}  // namespace veltrin::config
