// The typed steps of one field, as the generated validation tables name
// them: the five checks (optional scalar or string, optional message,
// repeated scalar, repeated message), the descents and the walker's part.
// The generator picks the template and the accessors; the behaviour is here.
#pragma once

#include <type_traits>

#include "config/limits/value_limits.h"
#include "config/validation/ct_accessor_callback.h"
#include "config/validation/ct_validation_table.h"
#include "config/validation/field_limits.h"
#include "config/validation/validation_context.h"

namespace veltrin::config {

// The field step after the count: the field is pushed on the recorder while
// its limits are built and the check runs; a failure names this message and
// field; the limits are dropped last.
template <class FD, class T, class Check>
void ct_run_field_step(CTMessage& wrapper, ValidationContext& context, const ValidationPlace& place, Check check) {
  const CTField* field = FD::instance();
  CTAccessorCallback* recorder = wrapper.accessor_callback().get();
  if (recorder != nullptr) recorder->push_field(field);
  const ValueLimits<T> limits = ct_field_limits<FD, T>(context, place);
  check(limits);
  if (recorder != nullptr) recorder->pop_field(field);
  if (!context.result.ok) {
    context.failed_message = &wrapper;
    context.failed_field = field;
  }
}

// An optional number, bool, enum, string or bytes field: the presence test
// and the read each report once; an absent field leaves the result alone.
template <class FD, class W, class T, auto Has, auto Get>
void ct_check_optional(CTMessage& wrapper, ValidationContext& context, const ValidationPlace& place) {
  auto& message = static_cast<W&>(wrapper);
  ct_run_field_step<FD, T>(wrapper, context, place, [&](const ValueLimits<T>& limits) {
    if ((message.*Has)()) context.result = limits.validate((message.*Get)());
  });
}

// An optional message field: one report (the presence test); the child is
// taken without another.
template <class FD, class W, class C, auto Has, auto Child>
void ct_check_child(CTMessage& wrapper, ValidationContext& context, const ValidationPlace& place) {
  auto& message = static_cast<W&>(wrapper);
  ct_run_field_step<FD, C>(wrapper, context, place, [&](const ValueLimits<C>& limits) {
    if ((message.*Has)()) context.result = limits.validate(*(message.*Child)());
  });
}

// A repeated scalar field: no presence test and no report; reading the list
// makes the overlay list a copy of the stored one the first time. An enum
// list stores int elements, checked as the enum.
template <class FD, class W, class T, auto List>
void ct_check_list(CTMessage& wrapper, ValidationContext& context, const ValidationPlace& place) {
  auto& message = static_cast<W&>(wrapper);
  ct_run_field_step<FD, T>(wrapper, context, place, [&](const ValueLimits<T>& limits) {
    auto& list = *(message.*List)();
    const auto* end = list.mutable_end();
    for (const auto* element = list.mutable_begin(); element != end; ++element) {
      context.result = limits.validate(static_cast<T>(*element));
      if (!context.result.ok) return;
    }
  });
}

// A repeated message field: each element wrapper in order, no report.
template <class FD, class W, class C, auto List>
void ct_check_elements(CTMessage& wrapper, ValidationContext& context, const ValidationPlace& place) {
  auto& message = static_cast<W&>(wrapper);
  ct_run_field_step<FD, C>(wrapper, context, place, [&](const ValueLimits<C>& limits) {
    for (const auto& element : *(message.*List)()) {
      context.result = limits.validate(*element);
      if (!context.result.ok) return;
    }
  });
}

// The place of a message held by the field FD of a message at `place`.
template <class FD>
ValidationPlace ct_child_place(const ValidationPlace& place) {
  return ValidationPlace{place.in_crop, FD::instance()};
}

// The descent of an optional message field: a report and the presence test,
// then the child's visitor. A crop's own configuration is the configuration
// in scope while it is visited, and its sections are at the crop place.
template <class FD, class W, class C, auto Has, auto Child>
void ct_descend_child(CTMessage& wrapper, ValidationContext& context, const ValidationPlace& place) {
  auto& message = static_cast<W&>(wrapper);
  if (!(message.*Has)()) return;
  C* child = (message.*Child)();
  if constexpr (std::is_same_v<C, CTPlanterConfig>) {
    CTPlanterConfig* outer = context.config;
    context.config = child;
    child->validate_2(context);
    context.config = outer;
  } else {
    child->validate(context, ct_child_place<FD>(place));
  }
}

// The descent of a repeated message field: each element's visitor in order,
// no report, up to the first failure.
template <class FD, class W, auto List>
void ct_descend_elements(CTMessage& wrapper, ValidationContext& context, const ValidationPlace& place) {
  auto& message = static_cast<W&>(wrapper);
  const ValidationPlace element_place = ct_child_place<FD>(place);
  for (const auto& element : *(message.*List)()) {
    element->validate(context, element_place);
    if (!context.result.ok) return;
  }
}

// The walker below an optional message field the overlay holds: a report
// and the presence test, then the child's walker.
template <class W, auto Has, auto Child>
void ct_collect_child(CTMessage& wrapper, ValidationContext& context) {
  auto& message = static_cast<W&>(wrapper);
  if ((message.*Has)()) (message.*Child)()->collect_set_fields(context);
}

// A list is added when the overlay's list holds elements, and only then are
// a message list's elements walked, in order and without a report.
template <class W, auto OverlaySize>
bool ct_overlay_list_holds_elements(const CTMessage& wrapper) {
  const auto* overlay = static_cast<const W&>(wrapper).overlay();
  return overlay != nullptr && (overlay->*OverlaySize)() > 0;
}

template <class FD, class W, auto OverlaySize>
void ct_collect_list(CTMessage& wrapper, ValidationContext& context) {
  if (ct_overlay_list_holds_elements<W, OverlaySize>(wrapper)) ct_add_changed_field(context, FD::instance());
}

template <class FD, class W, auto OverlaySize, auto List>
void ct_collect_elements(CTMessage& wrapper, ValidationContext& context) {
  if (!ct_overlay_list_holds_elements<W, OverlaySize>(wrapper)) return;
  ct_add_changed_field(context, FD::instance());
  for (const auto& element : *(static_cast<W&>(wrapper).*List)()) element->collect_set_fields(context);
}

// The wrappers below a message, reached without a report.
template <class W, auto Child>
CTMessage* ct_child_at(CTMessage& wrapper, int) {
  return (static_cast<W&>(wrapper).*Child)();
}

template <class W, auto List>
CTMessage* ct_element_at(CTMessage& wrapper, int index) {
  auto& list = *(static_cast<W&>(wrapper).*List)();
  return index >= 0 && index < list.size() ? list.mutable_get(index) : nullptr;
}

}  // namespace veltrin::config
