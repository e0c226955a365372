// Texts about the planter for screens and checks: the joining of a row
// list's last two items with "and", the warning about rows no population
// set point covers, the planter model's display name, translatable formats
// with one number, and small yes/no and count queries. None changes the
// configuration; a null text receives nothing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

typedef struct _GString GString;
struct TextSpec;

namespace veltrin::config {

class PlanterConfig;

inline constexpr std::size_t kPlanterMakeNameSize = 16;

// Replaces the last ',' by the translation of " and" when it lies after the
// first and before the last character: "1-3, 5, 7-8" -> "1-3, 5 and 7-8".
void replace_last_comma_with_and(GString* text);

// The row list of the entries of marks that are 1, its last comma made
// "and": "1-3 and 5".
std::string marked_rows_with_and(std::span<const int32_t> marks);

// Replaces text by sentence (a translated text with one "%s") filled with
// marked_rows_with_and of marks.
void write_rows_sentence(GString* text, std::span<const int32_t> marks, const char* sentence);

// In specific-rows population mode, the sentence naming the switched-on
// rows that no population set point covers; otherwise empty.
void unassigned_population_rows_text(GString* text, const PlanterConfig& config);

// The model name of the planter: the row count for a custom make, else the
// translated name of the first table model of its type and row count, else
// the translated "Unknown".
std::string planter_model_name(const PlanterConfig& config);

// Replaces text by the translated format filled with argument; the English
// format when the translation does not take one integer, and the English
// text unformatted when that does not either.
void printf_translatable(GString* text, const TextSpec& format, int argument);

// The largest number of rows assigned to one swath section (0..53).
int max_rows_per_swath_section(const PlanterConfig& config);

// Whether a drive section of the active list carries a liquid or granular product.
bool has_liquid_drive_section(const PlanterConfig& config);

// The untranslated name of make ("Unknown" for an unknown make), at most 15
// characters and always terminated.
void planter_make_name_copy(int make, std::span<char, kPlanterMakeNameSize> buffer);

bool has_electric_drive_system(const PlanterConfig& config);
bool is_kalvorn_down_force(const PlanterConfig& config);

// Whether name equals the translated name of the corn, seed corn or sweet
// corn crop type.
bool is_corn_type_name(const std::string& name);

// The crop type whose translated display name equals the text exactly;
// false, *type untouched, when none does.
bool crop_type_from_name(const std::string& text, int32_t* type);

// Writes the calling thread's current configuration, binary encoded, to the
// file's descriptor; nothing for a null file.
void write_current_planter_config(std::FILE* file);

}  // namespace veltrin::config
