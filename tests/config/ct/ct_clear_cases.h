// Cases of a field written and then cleared through its wrapper and its
// descriptor, over a root and its sections (SectionsTree); each case names
// the fault it found, or null.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "config/ct/ct_field_value.h"
#include "config/ct/ct_sections_tree.h"
#include "ct_generated/ct_field_tables.h"

namespace veltrin::config {

// Reads the default, then twice writes another value and clears it: through
// the field's descriptor, then through the wrapper's accessors. Each time the
// overlay (made by the write) no longer holds the field, stores the default
// again, and the descriptor yields no change.
template <class W, class V, class Stored>
const char* set_then_clear(const CTField* field, W& w, void (W::*set)(V), void (W::*clear)(), V (W::*get)() const,
                           bool (W::*has)() const, bool (W::M::*stored_has)() const, Stored stored,
                           std::type_identity_t<V> other, std::type_identity_t<V> expected) {
  using Value = std::conditional_t<std::is_enum_v<V>, int, V>;
  if ((w.*get)() != expected) return "the untouched field reads another value";
  for (bool by_descriptor : {true, false}) {
    if (by_descriptor) {
      field->set(&w, make_field_value(static_cast<Value>(other)));
    } else {
      (w.*set)(other);
    }
    if (!(w.*has)() || (w.*get)() != other) return "the written value is not held";
    if (field_value_or_default<Value>(field->get(&w)) != static_cast<Value>(other)) {
      return "the descriptor yields another value";
    }
    if (by_descriptor) {
      field->clear(&w);
    } else {
      (w.*clear)();
    }
    if ((w.*has)() || (w.overlay()->*stored_has)()) return "still held";
    if ((w.*get)() != expected) return "the cleared field reads another value";
    if ((w.overlay()->*stored)() != expected) return "the overlay stores another value";
    if (field->get(&w) != nullptr) return "the descriptor still yields a change";
  }
  return nullptr;
}

struct ClearCase {
  const CTField* field;
  // The fault found, or null.
  const char* (*run)(SectionsTree&);
};

// One case: the wrapper (an expression over the tree t), its class, the
// field, a value other than the default, and the default.
#define CT_CLEAR_CASE(node, W, f, other, expected)                                                             \
  ClearCase {                                                                                                  \
    W##_##f##_fd::instance(), [](SectionsTree& t) {                                                            \
      return set_then_clear<W>(W##_##f##_fd::instance(), node, &W::set_##f, &W::clear_##f, &W::f, &W::has_##f, \
                               &W::M::has_##f, &W::M::f, other, expected);                                     \
    }                                                                                                          \
  }

// A list: one element more than it stores; cleared through the accessor, or
// carried out by the descriptor's get, written back by its set and cleared
// by its clear, it reads the stored list again, the overlay's list is empty
// and the descriptor yields no change.
template <class W, class T>
void add_one(W& w, void (W::*add)(T)) {
  (w.*add)(T{});
}
template <class W, class Element>
void add_one(W& w, Element* (W::*add)()) {
  (w.*add)();
}

template <class W, class Add>
const char* add_then_clear(const CTField* field, W& w, Add add, void (W::*clear)(), int (W::*size)() const,
                           int (W::M::*stored_size)() const) {
  const int stored = (w.*size)();
  for (bool by_descriptor : {false, true}) {
    add_one(w, add);
    if ((w.*size)() != stored + 1) return "the added element is missing";
    if (by_descriptor) {
      // The change as the descriptor carries it, written back after a clear.
      const std::shared_ptr<CTFieldValueBase> change = field->get(&w);
      (w.*clear)();
      field->set(&w, change);
      if ((w.*size)() != stored + 1) return "the descriptor's set loses the added element";
      field->clear(&w);
    } else {
      (w.*clear)();
    }
    if ((w.*size)() != stored) return "the cleared list does not read the stored one";
    if ((w.overlay()->*stored_size)() != 0) return "the overlay still holds elements";
    if (field->get(&w) != nullptr) return "the descriptor still yields a change";
  }
  return nullptr;
}

#define CT_CLEAR_LIST_CASE(node, W, f)                                                                   \
  ClearCase {                                                                                            \
    W##_##f##_fd::instance(), [](SectionsTree& t) {                                                      \
      return add_then_clear<W>(W##_##f##_fd::instance(), node, &W::add_##f, &W::clear_##f, &W::f##_size, \
                               &W::M::f##_size);                                                         \
    }                                                                                                    \
  }

// A sub-message: written through its child, then cleared through the
// accessor, or carried by the descriptor's get, written back by its set and
// cleared by its clear: the overlay no longer holds it and has_ follows the
// stored configuration.
template <class W, class Child>
const char* write_then_clear(const CTField* field, W& w, Child* (W::*child)(), void (W::*clear)(),
                             bool (W::*has)() const, bool (W::M::*stored_has)() const) {
  for (bool by_descriptor : {false, true}) {
    (w.*child)()->copy_base_to_overlay(true);
    if (!(w.*has)()) return "the written sub-message is not held";
    if (by_descriptor) {
      // The change as the descriptor carries it, written back after a clear.
      const std::shared_ptr<CTFieldValueBase> change = field->get(&w);
      (w.*clear)();
      field->set(&w, change);
      if (!(w.overlay()->*stored_has)()) return "the descriptor's set does not hold the sub-message";
      field->clear(&w);
    } else {
      (w.*clear)();
    }
    if ((w.overlay()->*stored_has)() || (w.*has)() != (w.base().*stored_has)()) return "still held";
  }
  return nullptr;
}

#define CT_CLEAR_CHILD_CASE(node, W, f)                                                                       \
  ClearCase {                                                                                                 \
    W##_##f##_fd::instance(), [](SectionsTree& t) {                                                           \
      return write_then_clear<W>(W##_##f##_fd::instance(), node, &W::mutable_##f, &W::clear_##f, &W::has_##f, \
                                 &W::M::has_##f);                                                             \
    }                                                                                                         \
  }

// Runs each case over a new tree of the stored configuration.
inline void expect_no_fault(const std::vector<ClearCase>& cases, const PlanterConfig& stored) {
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.field->message_name + " field " + std::to_string(c.field->field_number));
    SectionsTree tree(stored);
    const char* fault = c.run(tree);
    EXPECT_TRUE(fault == nullptr) << fault;
  }
}

inline void collect_descriptors(const CTMessageTable& table, std::set<const CTField*>& out) {
  for (const CTFieldInfo& field : table.fields) {
    out.insert(field.descriptor());
    if (field.child != nullptr) collect_descriptors(*field.child, out);
  }
}

}  // namespace veltrin::config
