/*
 * Fills the placeholders in an event's text, in place, from the values of its record.
 * syslog_expand_placeholders runs the expanders one after another over the same string; each looks
 * for its own marker, leaves the text alone when it is absent and replaces at most one occurrence.
 * Rows, motors and SRMs count from 0 in the record and are shown from 1. Fixed wording goes
 * through tr or phrase to be translated, and the configuration serves only to name products.
 */
#include "syslog/event_placeholders.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "PlanterConfig.pb.h"
#include "i18n/catalogue.h"
#include "i18n/text_arg.h"
#include "syslog/component_index.h"
#include "util/format_check.h"
#include "util/row_list_text.h"
#include "util/string_printf.h"

namespace {

constexpr int32_t kTessikSystemId = 3;
constexpr int32_t kLastMotor = 9;
constexpr int32_t kLastKDoseSrm = 54;
constexpr std::size_t kRowFlags = kComponentLastRow + 1;

// One entry per value, listing the conversions that a translation may use for it; the list must
// match the values passed to phrase.
const PrintfArgConversions kOneNumber = {{"d", "i"}};
const PrintfArgConversions kTwoNumbers = {{"d", "i"}, {"d", "i"}};
const PrintfArgConversions kTextAndNumber = {{"s"}, {"d", "i"}};

const char* tr(const char* phrase) { return translate_chars(phrase); }

// A translated format filled in; the English one when the translation's
// conversions do not fit the values.
template <typename... Values>
std::string phrase(const char* english, const PrintfArgConversions& accepted, Values... values) {
  const char* translated = tr(english);
  // Printing a number with %s would be undefined behaviour, so a translation is used only after
  // its conversions have been checked against the accepted ones.
  const char* format = check_printf_args(nullptr, accepted, TextArg(translated)) ? translated : english;
  std::string out;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  string_printf(&out, format, values...);
#pragma GCC diagnostic pop
  return out;
}

// The first of the forms present in the text: its position and the form.
struct Found {
  // npos means that no form was found. Callers must test for it before replace or replace_tail,
  // where such a position would throw.
  std::size_t at = std::string::npos;
  std::string_view form;
};

// The order of the forms decides, not their position in the text: with "row __" listed first, "Row
// __ and row __" gives position 11. The returned view refers to the caller's literal, so it stays
// valid after the list is gone.
Found find_first(const std::string& text, std::initializer_list<std::string_view> forms) {
  for (std::string_view form : forms) {
    const std::size_t at = text.find(form);
    if (at != std::string::npos) return {at, form};
  }
  return {};
}

void replace(std::string& text, const Found& found, const std::string& with) {
  text.replace(found.at, found.form.size(), with);
}

// Replaces the trailing `count` characters of the found form.
void replace_tail(std::string& text, const Found& found, std::size_t count, const std::string& with) {
  text.replace(found.at + found.form.size() - count, count, with);
}

std::string number(int32_t value) { return std::to_string(value); }

bool row_in_range(int32_t row) { return row >= 0 && row <= kComponentLastRow; }

void expand_tessik(std::string& text, const SyslogEventRecord& record) {
  if (record.system_id != kTessikSystemId) return;
  const Found found = find_first(text, {"TK__"});
  if (found.at == std::string::npos) return;
  static const char* const kDesignations[] = {"1A", "1B", "2A", "2B"};
  const int32_t index = record.component_index;
  // Index 2 turns TK__ into TK2A; an index outside 0 to 3 just drops the two underscores.
  replace_tail(text, found, 2, index >= 0 && index <= 3 ? tr(kDesignations[index]) : "");
}

void expand_rows(std::string& text, const SyslogEventRecord& record) {
  const Found found = find_first(text, {"row __", "Row __"});
  if (found.at == std::string::npos) return;
  // The rows of a combined event take precedence over component_index, which is read here as a
  // plain row index without flag bits.
  if (!record.combined_component_indexes.empty()) {
    std::vector<int32_t> flags(kRowFlags, 0);
    for (int32_t row : record.combined_component_indexes) {
      // Rows out of range are skipped, as they would write outside flags; a repeated row sets the
      // same flag again and counts once.
      if (row_in_range(row)) flags[static_cast<std::size_t>(row)] = 1;
    }
    GString* list = g_string_new(nullptr);
    const int32_t rows = row_list_text(list, flags, 1);
    // Three characters go, the blank included, so that the plural s can join the word: "row __"
    // becomes "rows " and the list, or "row " and the list when there is just one.
    replace_tail(text, found, 3, std::string(rows > 1 ? tr("s ") : " ") + list->str);
    g_string_free(list, TRUE);
  } else if (row_in_range(record.component_index)) {
    replace_tail(text, found, 2, number(record.component_index + 1));
  }
}

void expand_digit(std::string& text, const SyslogEventRecord& record, std::initializer_list<std::string_view> forms) {
  const Found found = find_first(text, forms);
  const int32_t index = record.component_index;
  if (found.at == std::string::npos || index < 0 || index > 3) return;
  // The single underscore takes a single digit, so 0 to 3 become 1 to 4; any other index has
  // already left the text as it is.
  text[found.at + found.form.size() - 1] = static_cast<char>('1' + index);
}

void expand_lintrel(std::string& text, const SyslogEventRecord& record) {
  const Found found = find_first(text, {"LNM__:"});
  if (found.at == std::string::npos) return;
  replace(text, found, record.component_index == 1 ? tr("Secondary LNM:  ") : "");
}

void expand_motor(std::string& text, const SyslogEventRecord& record) {
  const Found found = find_first(text, {"motor __", "Motor __", "drive __", "Drive __"});
  const int32_t index = record.component_index;
  if (found.at == std::string::npos || index < 0 || index > kLastMotor) return;
  replace_tail(text, found, 2, number(index + 1));
}

void expand_daisy_chain(std::string& text, const SyslogEventRecord& record) {
  const Found found = find_first(text, {"DAISYWHERE__"});
  if (found.at == std::string::npos) return;
  const int32_t index = record.component_index;
  // The row names the link that leads to it: row 5, counted from 0, gives "between rows 5 and 6",
  // and row 0 the link from the PDM.
  const int32_t row = syslog_component_row(index);
  std::string where;
  // Tested before the row: the sign bit marks the PDM, and -1 has the row flag set as well, so its
  // row bits must not be used.
  if (index < 0) {
    where = tr("in the PDM");
  } else if (row == 0) {
    where = tr("between the PDM and row 1");
  } else if (row_in_range(row)) {
    where = phrase("between rows %d and %d", kTwoNumbers, row, row + 1);
  } else {
    where = tr("at an unknown location");
  }
  replace(text, found, where);
}

void expand_row_or_srm(std::string& text, const SyslogEventRecord& record) {
  const Found found = find_first(text, {"ROWORSRM __"});
  if (found.at == std::string::npos) return;
  const int32_t index = record.component_index;
  const int32_t row = syslog_component_row(index);
  std::string where;
  if (index < 0) {
    where = tr("PDM");
  } else if (row_in_range(row)) {
    // After a blank the phrase stands within a sentence and reads "row 5"; at the start of the
    // text or after another character it reads "Row 5".
    const bool after_blank = found.at > 0 && text[found.at - 1] == ' ';
    where = phrase(after_blank ? "row %d" : "Row %d", kOneNumber, row + 1);
  } else {
    where = tr("an unknown SRM");
  }
  replace(text, found, where);
}

void expand_srm(std::string& text, const SyslogEventRecord& record, std::string_view form) {
  const Found found = find_first(text, {form});
  if (found.at == std::string::npos) return;
  const int32_t index = record.component_index;
  const int32_t row = syslog_component_row(index);
  std::string where;
  if (index < 0) {
    where = tr("SRM in the PDM");
  } else if (row_in_range(row)) {
    where = phrase("SRM on row %d", kOneNumber, row + 1);
  } else {
    where = tr("an unknown SRM");
  }
  replace(text, found, where);
}

void expand_fendrix(std::string& text, const SyslogEventRecord& record) {
  const Found found = find_first(text, {"Fendrix ___"});
  if (found.at == std::string::npos) return;
  replace_tail(text, found, 3, record.text);
}

const char* tank_name(int32_t tank) {
  switch (tank) {
    case 0: return tr("Orange");
    case 1: return tr("Blue");
    default: return tr("Unknown");
  }
}

void expand_krotor(std::string& text, const SyslogEventRecord& record) {
  const Found found = find_first(text, {"KROTORONROW __"});
  if (found.at == std::string::npos) return;
  const int32_t index = record.component_index;
  const int32_t row = syslog_component_row(index);
  const int32_t tank = syslog_component_tank(index);
  std::string what;
  if (index < 0) {
    what = tr("Flow Reducer kRotor");
  } else if (!row_in_range(row)) {
    what = tr("an unknown kRotor");
  } else if (tank == 2) {
    // Tank 2 means insecticide with or without the two-tank flag, so it is tested first. Row index
    // 3, tank 1 and the flag give "kPrism Select Blue tank on row 4"; without the flag the result
    // is "kRotor on row 4".
    what = phrase("kRotor Insecticide on row %d", kOneNumber, row + 1);
  } else if (syslog_component_two_tank_drive(index) && (tank == 0 || tank == 1)) {
    what = phrase("kPrism Select %s tank on row %d", kTextAndNumber, tank_name(tank), row + 1);
  } else {
    what = phrase("kRotor on row %d", kOneNumber, row + 1);
  }
  replace(text, found, what);
}

void expand_vellox(std::string& text, const SyslogEventRecord& record) {
  const Found found = find_first(text, {"VELLOXONROW __"});
  if (found.at == std::string::npos) return;
  const int32_t row = syslog_component_row(record.component_index);
  replace(text, found, row_in_range(row) ? phrase("Vellox on row %d", kOneNumber, row + 1) : tr("an unknown Vellox"));
}

std::string product_prefix(int32_t product, const veltrin::config::PlanterConfig& config) {
  const auto& products = config.fertility().product();
  // Covers both -1, for no product, and an index beyond the configured products, which Get must
  // not receive.
  if (product < 0 || product >= products.size()) return "";
  const std::string& name = products.Get(product).blend_name();
  // The trailing blank joins the prefix to what follows: product 0 without a blend name and SRM
  // index 7 give "Product 1 kDose in SRM 8".
  return (name.empty() ? phrase("Product %d", kOneNumber, product + 1) : name) + " ";
}

void expand_kdose(std::string& text, const SyslogEventRecord& record, const veltrin::config::PlanterConfig& config) {
  const Found found = find_first(text, {"KDOSEON __"});
  if (found.at == std::string::npos) return;
  const int32_t index = record.component_index;
  const int32_t row = syslog_component_row(index);
  const int32_t srm = syslog_component_srm(index);
  std::string where;
  if (index < 0) {
    where = tr("kDose in the PDM");
  } else if (row_in_range(row)) {
    where = phrase("kDose HD for row %d", kOneNumber, row + 1);
  } else if (srm >= 0 && srm <= kLastKDoseSrm) {
    where = phrase("kDose in SRM %d", kOneNumber, srm + 1);
  } else {
    // Replaces and returns here, so that an unknown kDose gets no product name in front.
    replace(text, found, tr("an unknown kDose"));
    return;
  }
  replace(text, found, product_prefix(syslog_component_product(index), config) + where);
}

}  // namespace

void syslog_expand_placeholders(std::string& text, const SyslogEventRecord& record,
                                const veltrin::config::ConfigRef& config) {
  expand_tessik(text, record);
  expand_rows(text, record);
  expand_digit(text, record, {"drive system _", "Drive system _", "Drive System _"});
  expand_digit(text, record, {"hex shaft _", "Hex shaft _", "Hex Shaft _"});
  expand_lintrel(text, record);
  expand_motor(text, record);
  expand_daisy_chain(text, record);
  // Must run before the plain SRM marker is looked for: "ROWORSRM __" contains "SRM __", and the
  // other order would replace only the tail of the marker and leave "ROWOR" in the text.
  expand_row_or_srm(text, record);
  expand_srm(text, record, "SRMONROW __");
  expand_srm(text, record, "SRM __");
  expand_fendrix(text, record);
  expand_krotor(text, record);
  expand_vellox(text, record);
  expand_kdose(text, record, config.config());
}
