// The planter layout and population set-point keys of the planter table.
#include <vector>

#include "config/down_force/down_force_sensor_rule.h"
#include "config/limits/dependent/planter_limits.h"
#include "config/planter/effective_row_spacing.h"
#include "config/planter/planter_model_table.h"
#include "config/planter/row_flags.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/values/key_values.h"
#include "config/text/planter_keys/planter_key_ops.h"
#include "config/text/values/value_format.h"

namespace veltrin::config {
namespace {

using Planter = PlanterConfig_Planter;
using Population = PlanterConfig_Population;

// Both limits are inclusive and serve the row spacing and the effective row spacing alike, since
// both readers go through read_spacing.
constexpr double kMinRowSpacing = 6;
constexpr double kMaxRowSpacing = 240;
constexpr std::size_t kRowListTextSize = 216;

// Going through mutable_planter() creates the planter message when it is absent. read_make
// therefore rejects an unknown name before it calls this, so such a line leaves the config
// untouched.
Planter& planter_of(PlanterConfig& config) { return *config.mutable_planter(); }

// The per-row flags are derived from the active-rows choice and the row count. Whatever changes
// either of these has to call this afterwards, as read_num_rows and read_active_rows do, or the
// flags describe the old layout.
void refill_row_flags(PlanterConfig& config) {
  Planter& planter = planter_of(config);
  fill_row_flags(planter.active_rows(), planter.num_rows(), planter.mutable_row_active());
}

// An unknown make returns before anything is changed. The custom make also forces the custom type,
// which decides how the row count is later read and printed; any other known make leaves the type
// as it was.
void read_make(PlanterConfig& config, std::string_view text, int) {
  Planter::PlanterMake make{};
  if (!enum_value(planter_make_names, text, &make)) return;
  planter_of(config).set_make(make);
  if (make == Planter::PLANTER_MAKE_CUSTOM) planter_of(config).set_type(Planter::PLANTER_TYPE_CUSTOM);
  // Runs after the new make is stored, so the sensor type is settled against that make and not the
  // previous one.
  normalise_down_force_sensor_type(config);
}

// The match is exact and the first table entry with the code wins. Null is an ordinary answer
// here: it tells read_num_rows to try the text as a plain number.
const PlanterModel* layout_named(std::string_view name) {
  for (const PlanterModel& model : planter_model_table()) {
    if (name == model.code) return &model;
  }
  return nullptr;
}

// The value is either a layout code from the model table or a bare row count. A code brings its
// own planter type, while a number makes the planter custom. The code is tried first, so a code
// that could also be read as a number is still taken as a code.
void read_num_rows(PlanterConfig& config, std::string_view text, int) {
  Planter& planter = planter_of(config);
  if (const PlanterModel* layout = layout_named(cleaned_text(text))) {
    planter.set_num_rows(layout->num_rows);
    // A planter that is already custom takes only the row count from the layout and stays custom.
    // This makes the result depend on whether the make was read before this key.
    if (planter.type() != Planter::PLANTER_TYPE_CUSTOM) {
      planter.set_type(static_cast<Planter::PlanterType>(layout->planter_type));
    }
  } else {
    bool ok = false;
    const int64_t rows = parse_int(text, &ok);
    // Both ends of the range are allowed. The check is done on the 64-bit value, so a negative or
    // huge number is refused before it is narrowed to 32 bits.
    if (ok && rows >= kPlanterRowsMin && rows <= kPlanterRowsMax) {
      planter.set_num_rows(static_cast<uint32_t>(rows));
      planter.set_type(Planter::PLANTER_TYPE_CUSTOM);
    }
  }
  // These two updates run on every path, even when the text was rejected and the row count did not
  // change. They must follow the assignments above, because they work from the stored count.
  refill_row_flags(config);
  update_effective_planter_width(config);
}

// The reverse of read_num_rows. A custom planter with 16 rows prints "16"; any other type prints
// the code of the first model that matches both type and row count. With no such model the text is
// empty, because a bare number would be read back as a custom planter.
std::string print_num_rows(const PlanterConfig& config, int) {
  const Planter& planter = config.planter();
  if (planter.type() == Planter::PLANTER_TYPE_CUSTOM) return std::to_string(planter.num_rows());
  for (const PlanterModel& model : planter_model_table()) {
    if (model.planter_type == planter.type() && model.num_rows == planter.num_rows()) return model.code;
  }
  return "";
}

// A row spacing in 6 .. 240 inches; *spacing is left otherwise.
void read_spacing(float* spacing, std::string_view text) {
  bool ok = false;
  const double value = parse_double(text, &ok);
  // Text such as "5.9" or "240.5" leaves the caller's value alone, and so does NaN, which fails
  // both comparisons.
  if (ok && value >= kMinRowSpacing && value <= kMaxRowSpacing) *spacing = static_cast<float>(value);
}

// The current spacing is copied out, replaced only by a valid value, and stored again. Rejected
// text thus keeps the old spacing, but the derived spacing and width are still updated.
void read_row_spacing(PlanterConfig& config, std::string_view text, int) {
  float spacing = config.planter().row_spacing();
  read_spacing(&spacing, text);
  planter_of(config).set_row_spacing(spacing);
  update_effective_row_spacing(config);
  update_effective_planter_width(config);
}

// Stores the given value directly and recomputes nothing, unlike read_row_spacing, which treats
// the effective spacing as a derived value.
void read_effective_row_spacing(PlanterConfig& config, std::string_view text, int) {
  float spacing = config.planter().effective_row_spacing();
  read_spacing(&spacing, text);
  planter_of(config).set_effective_row_spacing(spacing);
}

void read_active_rows(PlanterConfig& config, std::string_view text, int) {
  Planter& planter = planter_of(config);
  // Custom is the starting choice, and the result of enum_value is ignored on purpose: text that
  // matches no pattern name leaves the choice at custom and is then read as a list of row numbers.
  PlanterConfig_ActiveRows choice = PlanterConfig::ACTIVE_ROWS_CUSTOM;
  enum_value(kActiveRowsNames, text, &choice);
  planter.set_active_rows(choice);
  // The flags are rebuilt before the row list is applied. In the opposite order the refill could
  // overwrite the rows just read from the text.
  refill_row_flags(config);
  if (choice == PlanterConfig::ACTIVE_ROWS_CUSTOM) {
    read_row_numbers(text, planter.mutable_row_active());
  } else {
    // Only a named pattern updates the effective spacing. A custom list leaves it as it stands.
    update_effective_row_spacing(config);
  }
}

std::string print_active_rows(const PlanterConfig& config, int) {
  const Planter& planter = config.planter();
  if (planter.active_rows() != PlanterConfig::ACTIVE_ROWS_CUSTOM)
    return enum_text(kActiveRowsNames, planter.active_rows());
  google::protobuf::RepeatedField<bool> rows;
  // Bounded by the flag list and the row count together, so flags left beyond the last row are not
  // written. With 24 flags and 16 rows, only the first 16 are looked at.
  for (int row = 0; row < planter.row_active_size() && row < static_cast<int>(planter.num_rows()); ++row) {
    rows.Add(planter.row_active(row));
  }
  return row_numbers_text(rows);
}

// The same key serves two fields. In mode 1 it sets the sidedress width, otherwise the planter
// width, each with its own current value as the fallback.
void read_effective_width(PlanterConfig& config, std::string_view text, int mode) {
  if (mode == 1) {
    auto* sidedress = config.mutable_sidedress();
    sidedress->set_effective_width(float_or(text, sidedress->effective_width()));
  } else {
    planter_of(config).set_effective_planter_width(float_or(text, config.planter().effective_planter_width()));
  }
}

// Chooses the field by the same mode test as read_effective_width, so each section gets back the
// width that was read from it.
std::string print_effective_width(const PlanterConfig& config, int mode) {
  return fixed_text(mode == 1 ? config.sidedress().effective_width() : config.planter().effective_planter_width());
}

// An unknown meter is not dropped: the type becomes "other" and the cleaned text is kept as the
// name, which the table's print operation writes back. A known meter stores the table's own
// spelling as its name, so type and name agree.
void read_meter_type(PlanterConfig& config, std::string_view text, int) {
  Planter& planter = planter_of(config);
  Planter::MeterType meter = Planter::METER_TYPE_OTHER;
  const bool named = enum_value(kMeterTypeNames, text, &meter);
  planter.set_meter_type(meter);
  planter.set_meter_type_name(named ? enum_text(kMeterTypeNames, meter) : cleaned_text(text));
}

void read_drive_system(PlanterConfig& config, std::string_view text, int) {
  Planter& planter = planter_of(config);
  Planter::DriveSystem drive = Planter::DRIVE_SYSTEM_OTHER;
  const std::string cleaned = cleaned_text(text);
  bool named = enum_value(kDriveSystemNames, text, &drive);
  // "kSort" is accepted as an extra spelling when the names table has no match. The name stored
  // for it still comes from the table, exactly as for a regular match.
  if (!named && cleaned == "kSort") {
    drive = Planter::DRIVE_SYSTEM_KSORT;
    named = true;
  }
  planter.set_drive_system(drive);
  planter.set_drive_system_name(named ? enum_text(kDriveSystemNames, drive) : cleaned);
}

// Keeps unknown text in the same way as read_meter_type. The result goes into the down-force
// message, although the key starts with "planter_".
void read_down_force_system(PlanterConfig& config, std::string_view text, int) {
  auto* down_force = config.mutable_down_force();
  PlanterConfig_DownForce::DownForceSystem system = PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_OTHER;
  const bool named = enum_value(kDownForceSystemNames, text, &system);
  down_force->set_down_force_system(system);
  down_force->set_down_force_system_name(named ? enum_text(kDownForceSystemNames, system) : cleaned_text(text));
}

// There is no "other" fallback here. An unknown name leaves both the type and its name unchanged
// and creates no down-force message.
void read_lift_force_system(PlanterConfig& config, std::string_view text, int) {
  PlanterConfig_DownForce::LiftForceSystem system{};
  if (!enum_value(kLiftForceSystemNames, text, &system)) return;
  config.mutable_down_force()->set_lift_force_system(system);
  config.mutable_down_force()->set_lift_force_system_name(enum_text(kLiftForceSystemNames, system));
}

// The operations are plain function pointers, so the inline lambdas must not capture anything.
// They get all their state from the config they are passed.
const PlanterKeyOps kLayoutOps[] = {
    {"planter_make", read_make,
     [](const PlanterConfig& c, int) { return enum_text(planter_make_names, c.planter().make()); }},
    {"planter_model", [](PlanterConfig& c, std::string_view t, int) { planter_of(c).set_model(cleaned_text(t)); },
     [](const PlanterConfig& c, int) { return c.planter().model(); }},
    {"planter_num_rows", read_num_rows, print_num_rows},
    {"planter_row_spacing", read_row_spacing,
     [](const PlanterConfig& c, int) { return fixed_text(c.planter().row_spacing()); }},
    {"planter_active_rows", read_active_rows, print_active_rows},
    {"planter_effective_row_spacing", read_effective_row_spacing,
     [](const PlanterConfig& c, int) { return fixed_text(c.planter().effective_row_spacing()); }},
    {"planter_effective_planter_width", read_effective_width, print_effective_width},
    {"planter_meter_type", read_meter_type,
     [](const PlanterConfig& c, int) {
       // The "other" type says nothing about which meter it is, so the stored name is printed
       // instead. The drive and down-force rows follow the same rule.
       return c.planter().meter_type() == Planter::METER_TYPE_OTHER
                  ? c.planter().meter_type_name()
                  : enum_text(kMeterTypeNames, c.planter().meter_type());
     }},
    {"planter_drive_system", read_drive_system,
     [](const PlanterConfig& c, int) {
       return c.planter().drive_system() == Planter::DRIVE_SYSTEM_OTHER
                  ? c.planter().drive_system_name()
                  : enum_text(kDriveSystemNames, c.planter().drive_system());
     }},
    {"planter_drive_system_name", read_drive_system, nullptr},
    {"planter_feed_system",
     [](PlanterConfig& c, std::string_view t, int) {
       Planter::FeedSystem feed{};
       // An unknown feed name keeps the current feed system.
       if (enum_value(kFeedSystemNames, t, &feed)) planter_of(c).set_feed_system(feed);
     },
     [](const PlanterConfig& c, int) { return enum_text(kFeedSystemNames, c.planter().feed_system()); }},
    {"planter_down_force_system", read_down_force_system,
     [](const PlanterConfig& c, int) {
       return c.down_force().down_force_system() == PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_OTHER
                  ? c.down_force().down_force_system_name()
                  : enum_text(kDownForceSystemNames, c.down_force().down_force_system());
     }},
    {"planter_lift_force_system", read_lift_force_system,
     [](const PlanterConfig& c, int) { return enum_text(kLiftForceSystemNames, c.down_force().lift_force_system()); }},
};

// Set point k of list (both families): read into entry k - 1, the list
// first lengthened with 0.
template <int K, bool Liquid>
void read_set_point(PlanterConfig& config, std::string_view text, int) {
  // K counts from one, as in the key, and Liquid picks the list. The two lists share one element
  // type, which lets a single body serve both.
  auto* list =
      Liquid ? config.mutable_population()->mutable_liquid_rate() : config.mutable_population()->mutable_set_point();
  while (list->size() < K) list->Add(0.0);
  // Reading "250" as set point 3 of an empty list gives 0, 0, 250. Text that is no number falls
  // back to the entry's own value, but the added zeros remain.
  list->Set(K - 1, double_or(text, list->Get(K - 1)));
}

// A list shorter than K prints 0.0, the same value the reader pads with, so a missing entry and a
// padded one look alike in the text.
template <int K, bool Liquid>
std::string print_set_point(const PlanterConfig& config, int) {
  const auto& list = Liquid ? config.population().liquid_rate() : config.population().set_point();
  return fixed_text(list.size() >= K ? list.Get(K - 1) : 0.0);
}

// Empty text means no rows, a known name means that choice, and anything else is taken as a custom
// list of row numbers. The assigned_rows and row_list entries at K - 1 belong together.
template <int K>
void read_assigned_rows(PlanterConfig& config, std::string_view text, int) {
  Population* population = config.mutable_population();
  const std::string cleaned = cleaned_text(text, kRowListTextSize);
  while (population->assigned_rows_size() < K) population->add_assigned_rows(Population::ASSIGNED_ROWS_NONE);
  Population::AssignedRows rows = cleaned.empty() ? Population::ASSIGNED_ROWS_NONE : Population::ASSIGNED_ROWS_CUSTOM;
  // The value set above survives when no name matches, which is how a list of row numbers ends up
  // as custom.
  enum_value(kPopulationAssignedRowsNames, text, &rows);
  population->set_assigned_rows(K - 1, rows);
  // A named choice leaves an earlier row list in place. It does no harm to the output, since
  // print_assigned_rows uses the list only for the custom choice.
  if (rows != Population::ASSIGNED_ROWS_CUSTOM) return;
  while (population->row_list_size() < K) population->add_row_list();
  // The row lists are lengthened to K even if earlier groups have none, so group 3 can be the
  // first with a list and still sit at index 2.
  read_row_numbers(cleaned, population->mutable_row_list(K - 1)->mutable_row_active());
}

template <int K>
std::string print_assigned_rows(const PlanterConfig& config, int) {
  const Population& population = config.population();
  if (population.assigned_rows_size() < K)
    return enum_text(kPopulationAssignedRowsNames, Population::ASSIGNED_ROWS_NONE);
  const Population::AssignedRows rows = population.assigned_rows(K - 1);
  // A custom choice without a row list falls through and prints the name of the custom choice.
  if (rows == Population::ASSIGNED_ROWS_CUSTOM && population.row_list_size() >= K) {
    return row_numbers_text(population.row_list(K - 1).row_active());
  }
  return enum_text(kPopulationAssignedRowsNames, rows);
}

// The number is used both as key text and as template argument, so the two cannot drift apart:
// SET_POINT(3) pairs "population_set_point_3" with the functions for entry 2.
#define SET_POINT(k) \
  { "population_set_point_" #k, read_set_point<k, false>, print_set_point<k, false> }
#define LIQUID_RATE(k) \
  { "liquid_rate_set_point_" #k, read_set_point<k, true>, print_set_point<k, true> }
#define ASSIGNED_ROWS(k) \
  { "population_assigned_rows_" #k, read_assigned_rows<k>, print_assigned_rows<k> }

// Each numbered key needs its own line, because the number is a compile-time argument. A further
// one also needs a row of the same key in planter_config_keys().
const PlanterKeyOps kPopulationOps[] = {
    {"population_mode",
     [](PlanterConfig& c, std::string_view t, int) {
       Population::Mode mode{};
       if (enum_value(kPopulationModeNames, t, &mode)) c.mutable_population()->set_mode(mode);
     },
     [](const PlanterConfig& c, int) { return enum_text(kPopulationModeNames, c.population().mode()); }},
    SET_POINT(1),
    SET_POINT(2),
    SET_POINT(3),
    SET_POINT(4),
    SET_POINT(5),
    SET_POINT(6),
    SET_POINT(7),
    SET_POINT(8),
    LIQUID_RATE(1),
    LIQUID_RATE(2),
    LIQUID_RATE(3),
    LIQUID_RATE(4),
    LIQUID_RATE(5),
    LIQUID_RATE(6),
    LIQUID_RATE(7),
    LIQUID_RATE(8),
    ASSIGNED_ROWS(1),
    ASSIGNED_ROWS(2),
    ASSIGNED_ROWS(3),
    ASSIGNED_ROWS(4),
};

#undef SET_POINT
#undef LIQUID_RATE
#undef ASSIGNED_ROWS

}  // namespace

// The span refers to a static array, so it stays valid for the whole run and nothing is copied.
std::span<const PlanterKeyOps> planter_layout_key_ops() { return kLayoutOps; }
std::span<const PlanterKeyOps> population_key_ops() { return kPopulationOps; }

}  // namespace veltrin::config
