/*
 * Appends the text for the configuration's unassigned rows to the caller's string through a
 * scratch GString freed here; a null text is left alone.
 */
#include "config/cff/operations/cff_activation_warnings.h"

#include <glib.h>

#include "config/crops/seed_hybrid_rows.h"

namespace FieldConfig {

void cff_activation_warnings(GString* text, const veltrin::config::PlanterConfig& config) {
  if (text == nullptr) return;
  GString* rows = g_string_new(nullptr);
  veltrin::config::unassigned_rows_text(rows, config);
  g_string_append_len(text, rows->str, static_cast<gssize>(rows->len));
  g_string_free(rows, TRUE);
}

}  // namespace FieldConfig
