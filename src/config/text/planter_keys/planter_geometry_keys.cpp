// The GPS, tractor and planter geometry keys of the planter table.
#include "config/planter/planter_exit_rows.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/values/key_values.h"
#include "config/text/planter_keys/planter_key_ops.h"
#include "config/text/values/string_parse.h"
#include "config/text/values/value_format.h"

namespace veltrin::config {
namespace {

using Tractor = PlanterConfig_Tractor;
using Offset = PlanterConfig_Offset;

// Converts the GPS, tractor and planter geometry settings to and from text, through a table of
// keys with a reader and a printer. Most keys touch one field; names are matched against tables,
// and an unknown name usually leaves the field unchanged. The hitch, frame, planter offset and
// first exit offset keys use the sidedress settings in mode 1 and the tractor or planter settings
// otherwise. The two exit row keys share one per-row list, so the line read later decides a row
// that both of them name.
constexpr int kGeometryRowCount = 54;
// Passed to cleaned_text in place of its default size, because a line naming many rows is longer
// than an ordinary text field.
constexpr std::size_t kExitRowsTextSize = 216;
constexpr std::size_t kRowOffsetsTextSize = 810;
// Shared by the reader and the printer of the row offsets, so both keep to the same mark.
constexpr std::string_view kCustomOffsetsMark = "Custom:";

// The offset a key fills; rows with a sidedress counterpart pick it by mode.
using OffsetField = Offset* (*)(PlanterConfig& config, int mode);
using OffsetValue = const Offset& (*)(const PlanterConfig& config, int mode);

// The accessor is a template argument, not a captured value, so each offset key gets a plain
// function that fits the table's reader pointer.
template <OffsetField Field>
void read_offset(PlanterConfig& config, std::string_view text, int mode) {
  parse_offset(Field(config, mode), text);
}

template <OffsetValue Value>
std::string print_offset(const PlanterConfig& config, int mode) {
  return offset_text(Value(config, mode));
}

// Builds an offset row from two expressions that may use `c` and `mode`; the void casts are for
// those that ignore `mode`. The return types are written out because a deduced one would drop the
// reference, and the lambda would then not convert to OffsetValue.
#define OFFSET_KEY(key, mutable_expr, value_expr)                            \
  {                                                                          \
    key, read_offset<[](PlanterConfig& c, int mode) -> Offset* {             \
      (void)mode;                                                            \
      return mutable_expr;                                                   \
    }>,                                                                      \
        print_offset<[](const PlanterConfig& c, int mode) -> const Offset& { \
          (void)mode;                                                        \
          return value_expr;                                                 \
        }>                                                                   \
  }

// Keeps the stored hitch x at zero or below, whatever sign the text uses: 2.5 is stored as -2.5,
// and -2.5 stays as it is. The printer shows the stored sign, so a positive entry comes back
// negative.
void read_hitch_offset(PlanterConfig& config, std::string_view text, int) {
  Offset* hitch = config.mutable_tractor()->mutable_hitch_offset();
  parse_offset(hitch, text);
  if (hitch->x() > 0) hitch->set_x(-hitch->x());
}

// Stores a make in two fields that must agree: a listed make with the table's own spelling, or
// TRACTOR_MAKE_OTHER with the text as entered, after cleaning.
void read_tractor_make(PlanterConfig& config, std::string_view text, int) {
  Tractor* tractor = config.mutable_tractor();
  Tractor::TractorMake make = Tractor::TRACTOR_MAKE_OTHER;
  // A text that names the "other" value itself counts as not named, so make_name then holds the
  // entered text.
  const bool named = enum_value(kTractorMakeNames, text, &make) && make != Tractor::TRACTOR_MAKE_OTHER;
  tractor->set_make(named ? make : Tractor::TRACTOR_MAKE_OTHER);
  tractor->set_make_name(named ? enum_text(kTractorMakeNames, make) : cleaned_text(text));
}

// Stores the row choice of one exit, then brings the per-row list into line. A named choice is
// finished after assign_exit_rows; a custom one continues by parsing the row numbers from the same
// text.
template <int Exit>
void read_exit_rows(PlanterConfig& config, std::string_view text, int) {
  PlanterConfig_Planter* planter = config.mutable_planter();
  const std::string cleaned = cleaned_text(text, kExitRowsTextSize);
  // Starts as custom because a list such as "1,3,5" is not expected to match a name, and the
  // result of enum_value is not checked.
  PlanterConfig_ActiveRows rows = PlanterConfig::ACTIVE_ROWS_CUSTOM;
  enum_value(kActiveRowsNames, cleaned, &rows);
  if (Exit == 1) {
    planter->set_exit1_rows(rows);
  } else {
    planter->set_exit2_rows(rows);
  }
  // Runs after the new choice is stored, since it receives nothing but the configuration and can
  // learn the choice only from there.
  assign_exit_rows(config);
  if (rows != PlanterConfig::ACTIVE_ROWS_CUSTOM) return;
  auto* exits = planter->mutable_row_exit_location();
  for (int row = 0; row < exits->size(); ++row) {
    // Hands this exit's earlier rows back to exit 1 before the listed ones are set, so rows
    // dropped from the text do not linger. For exit 2, a list of 1,2,2,1 and the text "3" give
    // 1,1,1,1 here and 1,1,2,1 at the end. For exit 1 this step changes nothing.
    if (exits->Get(row) == Exit) exits->Set(row, 1);
  }
  for (const std::string_view piece : split_text(cleaned, ',')) {
    bool ok = false;
    const int32_t number = parse_int32(piece, &ok);
    // Row numbers in the text count from 1. Unreadable pieces, 0 and 55 are skipped without ending
    // the list.
    if (!ok || number < 1 || number > kGeometryRowCount) continue;
    while (exits->size() < number) exits->Add(1);
    // Rows added to reach this number start at exit 1: for exit 2, "3,5" on an empty list gives
    // 1,1,2,1,2. A repeated number just sets the same entry again.
    exits->Set(number - 1, Exit);
  }
}

// Mirrors read_exit_rows: a custom choice is printed as row numbers, a named one by its name.
// Choices ordered after custom in the enum print as an empty text.
template <int Exit>
std::string print_exit_rows(const PlanterConfig& config, int) {
  const PlanterConfig_Planter& planter = config.planter();
  const PlanterConfig_ActiveRows rows = Exit == 1 ? planter.exit1_rows() : planter.exit2_rows();
  if (rows == PlanterConfig::ACTIVE_ROWS_CUSTOM) {
    google::protobuf::RepeatedField<bool> flags;
    for (int row = 0; row < planter.row_exit_location_size() && row < kGeometryRowCount; ++row) {
      // Turns the exit number of each row into a yes/no flag for this exit, the form that
      // row_numbers_text takes.
      flags.Add(planter.row_exit_location(row) == Exit);
    }
    return row_numbers_text(flags);
  }
  return rows < PlanterConfig::ACTIVE_ROWS_CUSTOM ? enum_text(kActiveRowsNames, rows) : "";
}

// Replaces the whole table, so after reading it has exactly 54 entries, and rows the text does not
// reach are 0.
void read_row_offsets(PlanterConfig& config, std::string_view text, int) {
  PlanterConfig_Planter* planter = config.mutable_planter();
  std::string cleaned = cleaned_text(text, kRowOffsetsTextSize);
  const std::size_t mark = cleaned.find(kCustomOffsetsMark);
  if (mark != std::string::npos) {
    planter->set_row_y_offset_custom_table(true);
    // Removes the mark and whatever precedes it, so "Custom:1.5,2" leaves "1.5,2" for the split.
    cleaned.erase(0, mark + kCustomOffsetsMark.size());
  }
  auto* offsets = planter->mutable_row_y_offset();
  // Resize gives the fill value to new entries only; without the Clear, old offsets would survive
  // behind a shorter text.
  offsets->Clear();
  offsets->Resize(kGeometryRowCount, 0.0f);
  int row = 0;
  for (const std::string_view piece : split_text(cleaned, ',')) {
    if (row == kGeometryRowCount) break;
    // An unreadable piece still uses up its row, so the values after it stay on their own rows.
    offsets->Set(row, float_or(piece, 0.0f));
    ++row;
  }
}

// The mark is followed directly by the first value, without a comma, as the reader expects.
std::string print_row_offsets(const PlanterConfig& config, int) {
  const PlanterConfig_Planter& planter = config.planter();
  std::string text = planter.row_y_offset_custom_table() ? std::string(kCustomOffsetsMark) : std::string();
  for (int row = 0; row < planter.row_y_offset_size() && row < kGeometryRowCount; ++row) {
    if (row > 0) text += ',';
    text += fixed_text(planter.row_y_offset(row));
  }
  return text;
}

// Module is an index into a shared list. Setting module 1 on an empty list also adds module 0, as
// false. Only the exact text "Yes" stores true.
template <int Module>
void read_lintrel_expected(PlanterConfig& config, std::string_view text, int) {
  auto* expected = config.mutable_lintrel()->mutable_expected();
  while (expected->size() <= Module) expected->Add(false);
  expected->Set(Module, text == "Yes");
}

template <int Module>
std::string print_lintrel_expected(const PlanterConfig& config, int) {
  const auto& expected = config.lintrel().expected();
  // A module the list does not reach prints "No", and the size test keeps Get from reading past
  // the end.
  return Module < expected.size() && expected.Get(Module) ? "Yes" : "No";
}

// Free texts pass through cleaned_text and replace the field in any case. Enum keys write after a
// successful lookup, with tractor_make as the exception that keeps an unknown name.
const PlanterKeyOps kGeometryOps[] = {
    {"gps_make", [](PlanterConfig& c, std::string_view t, int) { c.mutable_gps()->set_make(cleaned_text(t)); },
     [](const PlanterConfig& c, int) { return c.gps().make(); }},
    {"gps_model", [](PlanterConfig& c, std::string_view t, int) { c.mutable_gps()->set_model(cleaned_text(t)); },
     [](const PlanterConfig& c, int) { return c.gps().model(); }},
    {"gps_accuracy", [](PlanterConfig& c, std::string_view t, int) { c.mutable_gps()->set_accuracy(cleaned_text(t)); },
     [](const PlanterConfig& c, int) { return c.gps().accuracy(); }},
    {"gps_mounting_location",
     [](PlanterConfig& c, std::string_view t, int) {
       Tractor::GpsMountingLocation location{};
       // mutable_tractor is called after the match, so an unknown name does not even create the
       // tractor message.
       if (enum_value(kGpsMountingLocationNames, t, &location))
         c.mutable_tractor()->set_gps_mounting_location(location);
     },
     [](const PlanterConfig& c, int) {
       return enum_text(kGpsMountingLocationNames, c.tractor().gps_mounting_location());
     }},
    {"tractor_make", read_tractor_make,
     [](const PlanterConfig& c, int) {
       // For an unlisted make the enum would lose the name, so the text kept by read_tractor_make
       // is printed instead.
       return c.tractor().make() == Tractor::TRACTOR_MAKE_OTHER ? c.tractor().make_name()
                                                                : enum_text(kTractorMakeNames, c.tractor().make());
     }},
    {"tractor_model",
     [](PlanterConfig& c, std::string_view t, int) { c.mutable_tractor()->set_model(cleaned_text(t)); },
     [](const PlanterConfig& c, int) { return c.tractor().model(); }},
    {"tractor_steering_type",
     [](PlanterConfig& c, std::string_view t, int) {
       Tractor::SteeringType steering{};
       if (enum_value(kSteeringTypeNames, t, &steering)) c.mutable_tractor()->set_steering_type(steering);
     },
     [](const PlanterConfig& c, int) { return enum_text(kSteeringTypeNames, c.tractor().steering_type()); }},
    OFFSET_KEY("tractor_pivot_offset", c.mutable_tractor()->mutable_pivot_offset(), c.tractor().pivot_offset()),
    OFFSET_KEY("tractor_rear_axle_offset", c.mutable_tractor()->mutable_rear_axle_offset(),
               c.tractor().rear_axle_offset()),
    OFFSET_KEY("tractor_gps_offset", c.mutable_tractor()->mutable_gps_offset(), c.tractor().gps_offset()),
    {"tractor_hitch_offset", read_hitch_offset,
     [](const PlanterConfig& c, int) { return offset_text(c.tractor().hitch_offset()); }},
    OFFSET_KEY("tractor_record_boundary_offset", c.mutable_tractor()->mutable_record_boundary_offset(),
               c.tractor().record_boundary_offset()),
    {"planter_hitch_type",
     [](PlanterConfig& c, std::string_view t, int mode) {
       Tractor::HitchType hitch{};
       // Returns before either mutable call, so an unknown name leaves both the sidedress and the
       // tractor settings untouched.
       if (!enum_value(kHitchTypeNames, t, &hitch)) return;
       if (mode == 1) {
         c.mutable_sidedress()->set_hitch_type(hitch);
       } else {
         c.mutable_tractor()->set_hitch_type(hitch);
       }
     },
     [](const PlanterConfig& c, int mode) {
       return enum_text(kHitchTypeNames, mode == 1 ? c.sidedress().hitch_type() : c.tractor().hitch_type());
     }},
    {"planter_frame_type",
     [](PlanterConfig& c, std::string_view t, int mode) {
       PlanterConfig_Planter::FrameType frame{};
       if (!enum_value(kFrameTypeNames, t, &frame)) return;
       // The same split as for the hitch type, except that the other modes store into the planter
       // and not the tractor.
       if (mode == 1) {
         c.mutable_sidedress()->set_frame_type(frame);
       } else {
         c.mutable_planter()->set_frame_type(frame);
       }
     },
     [](const PlanterConfig& c, int mode) {
       return enum_text(kFrameTypeNames, mode == 1 ? c.sidedress().frame_type() : c.planter().frame_type());
     }},
    OFFSET_KEY(
        "planter_offset",
        mode == 1 ? c.mutable_sidedress()->mutable_wheel_offset() : c.mutable_planter()->mutable_planter_offset(),
        mode == 1 ? c.sidedress().wheel_offset() : c.planter().planter_offset()),
    OFFSET_KEY("planter_exit1_offset",
               mode == 1 ? c.mutable_sidedress()->mutable_exit_offset() : c.mutable_planter()->mutable_exit1_offset(),
               mode == 1 ? c.sidedress().exit_offset() : c.planter().exit1_offset()),
    OFFSET_KEY("planter_exit2_offset", c.mutable_planter()->mutable_exit2_offset(), c.planter().exit2_offset()),
    {"planter_exit1_rows", read_exit_rows<1>, print_exit_rows<1>},
    {"planter_exit2_rows", read_exit_rows<2>, print_exit_rows<2>},
    {"planter_row_y_offset", read_row_offsets, print_row_offsets},
    {"incab_module_expected",
     [](PlanterConfig& c, std::string_view t, int) { c.mutable_advanced()->set_incab_module_expected(t == "Yes"); },
     [](const PlanterConfig& c, int) { return std::string(print_yes_no(c.advanced().incab_module_expected())); }},
    {"lnm0_expected", read_lintrel_expected<0>, print_lintrel_expected<0>},
    {"lnm1_expected", read_lintrel_expected<1>, print_lintrel_expected<1>},
    {"lintrel_primary_speed_source",
     [](PlanterConfig& c, std::string_view t, int) {
       PlanterConfig_GPS::PrimarySpeedSource source{};
       if (enum_value(kGpsPrimarySpeedSourceNames, t, &source)) c.mutable_gps()->set_primary_speed_source(source);
     },
     [](const PlanterConfig& c, int) {
       return enum_text(kGpsPrimarySpeedSourceNames, c.gps().primary_speed_source());
     }},
};

#undef OFFSET_KEY

}  // namespace

std::span<const PlanterKeyOps> geometry_key_ops() { return kGeometryOps; }

}  // namespace veltrin::config
