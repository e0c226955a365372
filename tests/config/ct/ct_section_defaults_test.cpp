// Every field of the sections from GPS to advanced: a value written and then
// cleared leaves the overlay without the field, and the wrapper and the
// overlay read exactly the field's default (floats as 32-bit values); a list
// reads the stored list again, a sub-message is no longer held.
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
namespace {

// Reads the default, then twice writes another value and clears it: through
// the field's descriptor, then through the wrapper's accessors. Each time the
// overlay (made by the write) no longer holds the field, stores the default
// again, and the descriptor yields no change.
template <class W, class V, class Stored>
const char* set_then_clear(const CTField* field, W& w, void (W::*set)(V), void (W::*clear)(), V (W::*get)() const,
                           bool (W::*has)() const, bool (W::M::*stored_has)() const, Stored stored,
                           std::type_identity_t<V> other, std::type_identity_t<V> expected) {
  using Value = std::conditional_t<std::is_enum_v<V>, int, V>;
  // This read comes before any write, so the expected default is confirmed on a tree nobody has
  // touched in this case. If it failed only after a clear, the fault would lie with the clear;
  // failing here, it lies with the default itself or with the tree's starting values. The
  // comparison is exact, without a tolerance, so a default of 0.1f has to come back as that very
  // float. The expected value is converted to V by the call, because type_identity_t keeps it out
  // of the deduction and leaves V to the accessors.
  if ((w.*get)() != expected) return "the untouched field reads another value";
  // Both passes run on the same wrapper, the descriptor's first. The second pass therefore starts
  // from the state the first one left, and the checks at the end of the loop body are what
  // guarantee that this state is cleared again. A new check that leaves a value behind would upset
  // the pass after it.
  for (bool by_descriptor : {true, false}) {
    // The flag selects the route for the write here and for the clear further down, so one pass
    // stays on one route. The checks in between are the same for both and read through the
    // wrapper's accessors, which lets a fault on the descriptor's side show up against an
    // independent reader.
    if (by_descriptor) {
      // An enum is cast to int first, since Value is int when V is an enum and V itself otherwise.
      // GPS_CORRECTION_MODE_ENABLED thus travels as an int, while 1.25f stays a float. The
      // descriptor takes its value in one general form for all field types, so an enum handed over
      // under its own type would be a different kind of value from the one this test means to
      // write.
      field->set(&w, make_field_value(static_cast<Value>(other)));
    } else {
      (w.*set)(other);
    }
    // This proves that there is something to clear; without it, a set that did nothing would pass
    // every check below. It also needs a case whose other value differs from the default. With
    // num_rows, 17 against a default of 16, the read shows that the value arrived, whereas writing
    // 16 would show only that the field is marked as held. Returning here also comes before the
    // first use of the overlay, which exists only once a write has made it.
    if (!(w.*has)() || (w.*get)() != other) return "the written value is not held";
    // The clear takes the same route as the write of this pass. Writing through the descriptor and
    // clearing through the accessor is not tried for these fields; the list and sub-message
    // helpers below do mix the two.
    if (by_descriptor) {
      field->clear(&w);
    } else {
      (w.*clear)();
    }
    // Two flags are asked, the wrapper's and the overlay's own, because the wrapper's answer can
    // be drawn from more than the overlay. For a plain field has_ must be false outright, so the
    // tree's stored configuration must not set the field either. write_then_clear is different:
    // there the wrapper's flag is compared with the stored configuration and may stay true.
    if ((w.*has)() || (w.overlay()->*stored_has)()) return "still held";
    // The same comparison as before the first write, now with a past write to forget. It catches a
    // clear that drops the mark but keeps the value: for row_spacing the read has to be 30.0f
    // again and not the 31.25f written a moment ago.
    if ((w.*get)() != expected) return "the cleared field reads another value";
    // The overlay is read directly although it no longer holds the field, because the wrapper may
    // take its answer from elsewhere and so hide a leftover. For num_rows the overlay must give 16
    // here, neither the 17 of the write nor a bare 0. Stored is a template parameter of its own,
    // so the overlay's accessor may return another type than the wrapper's as long as the two
    // compare.
    if ((w.overlay()->*stored)() != expected) return "the overlay stores another value";
    // A null pointer is how the descriptor says that the field carries no change. Code that
    // collects changes through get would otherwise pass on a field that was cleared, so a value
    // equal to the default is not good enough here; there must be no value at all.
    if (field->get(&w) != nullptr) return "the descriptor still yields a change";
  }
  // Null stands for success on both routes. On a fault the function stops at the first one, since
  // later checks would only report its consequences. The messages are string literals, so the
  // caller may keep the pointer for as long as it likes, even after the tree is gone.
  return nullptr;
}

// One entry of the table: which field it is about and how to try it out. The function is a lambda
// without captures, which is why it converts to a plain function pointer, and why a case can use
// nothing but its tree parameter and what the macro spells out. The expression for the node sits
// inside the lambda, so it is evaluated when the case runs, on the tree passed in; building the
// table needs no tree.
struct ClearCase {
  // The address serves as the field's identity: the coverage test compares these pointers with the
  // ones from the generated tables. It is also the source of the name and number in a failure
  // message. Nothing here owns or frees the descriptor. Cases for the same field of the same class
  // share one pointer, whichever node they run on.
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
// The overload for lists whose add_ takes no value and returns the new element, as lists of
// sub-messages do. The type of the member pointer alone decides between the two overloads, so the
// caller need not know which kind of list it has. The returned element is left as it was created,
// because the list checks count elements and do not look at their contents.
template <class W, class Element>
void add_one(W& w, Element* (W::*add)()) {
  (w.*add)();
}

// Runs the list check twice on one wrapper, first with the accessors alone, then with the
// descriptor's get, set and clear in between. Everything is judged by size, once through the
// wrapper and once on the overlay. Add is deduced as a whole type, so it accepts both shapes of
// add_ and leaves the choice to add_one. The price is that add_ must have a single signature,
// since an overloaded name gives the compiler nothing to deduce from.
template <class W, class Add>
const char* add_then_clear(const CTField* field, W& w, Add add, void (W::*clear)(), int (W::*size)() const,
                           int (W::M::*stored_size)() const) {
  // The starting size is measured, not assumed, so the check does not depend on how many elements
  // the tree stores. It has to be taken before the first add and holds for both passes. With one
  // stored element the wrapper's size goes 1, 2, 1 in the accessor pass, while the overlay's list
  // ends at 0.
  const int stored = (w.*size)();
  // The accessor pass comes first here, the reverse of set_then_clear. The second pass counts on
  // the first having restored the list: the same stored size is used again, so an element left
  // over would make the next add read stored + 2.
  for (bool by_descriptor : {false, true}) {
    // The element added is a default one, which is enough because only the count matters. The add
    // is repeated in each pass, as the clear of the pass before has taken the earlier element
    // away.
    add_one(w, add);
    // The first write to a list must keep the stored elements in view. With one stored element the
    // size has to be 2; a result of 1 would mean that the new element had replaced the stored list
    // instead of joining it.
    if ((w.*size)() != stored + 1) return "the added element is missing";
    // This branch checks a round trip: the change is taken out, the list is emptied, and the
    // change alone has to bring the added element back. get must run before the clear, since after
    // a clear it yields null, as the last check of the loop demands. The shared pointer keeps the
    // change alive while the wrapper is being cleared.
    if (by_descriptor) {
      // The change as the descriptor carries it, written back after a clear.
      const std::shared_ptr<CTFieldValueBase> change = field->get(&w);
      (w.*clear)();
      // The list was cleared just before, so whatever the next check finds has come from the
      // change. Without that clear the element from add_one would still be there, and a set that
      // did nothing would go unnoticed.
      field->set(&w, change);
      // The size must be exactly one more than stored. Starting from one stored element, 2 is
      // right; 1 would mean that the change brought nothing back, and 3 that an element came in
      // twice, for example by adding the change on top of what the list already reads.
      if ((w.*size)() != stored + 1) return "the descriptor's set loses the added element";
      // The second clear of this pass, this time through the descriptor. The accessor's clear
      // above only prepared the ground for set; this one is the clear whose result the checks
      // below judge.
      field->clear(&w);
    } else {
      (w.*clear)();
    }
    // Both routes meet here and have to leave the same state. Clearing a list does not make it
    // read as empty: the wrapper shows the stored elements again, so a list with one stored
    // element goes back to 1 and not to 0.
    if ((w.*size)() != stored) return "the cleared list does not read the stored one";
    // The wrapper's size cannot tell an empty overlay from one that holds a copy of the stored
    // list. With one stored element, a clear that removed only the added element would leave a
    // copy of size 1; the wrapper would read 1 and pass the check above, and only this direct look
    // at the overlay would find it.
    if ((w.overlay()->*stored_size)() != 0) return "the overlay still holds elements";
    // The list helper takes no has_ accessor, so an empty overlay list and a null change together
    // stand for "not held". The null also matters for the next pass, which begins with no change
    // pending.
    if (field->get(&w) != nullptr) return "the descriptor still yields a change";
  }
  // Reached only when both passes went through; as in set_then_clear, null means that no fault was
  // found.
  return nullptr;
}

// Needs no values, because add_one makes the element itself. The class name is pasted together
// with the field name, so PlanterConfig_CTPlanter and row_active give
// PlanterConfig_CTPlanter_row_active_fd. W must therefore be a single bare identifier, without a
// namespace or template arguments. The node has to be an lvalue of that class, and it may use the
// name t, which is the lambda's parameter.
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
  // In each pass the child is fetched anew through mutable_ and written as a whole by copying its
  // base into its overlay. That way the helper works for any child class without knowing one of
  // its fields, and what is tested is whether the parent notices a write made through the child.
  // The accessor pass comes first, as it does for lists.
  for (bool by_descriptor : {false, true}) {
    (w.*child)()->copy_base_to_overlay(true);
    // The question goes to the parent, though the write went through the child. If the two were
    // not connected, the child's data would exist without the parent holding it, and the clear
    // below would have nothing to remove.
    if (!(w.*has)()) return "the written sub-message is not held";
    // The same round trip as for lists, with the sub-message as the change. It is fetched while
    // the child's write is still in place, and the accessor's clear then removes that write, so
    // that set has to restore it from the change alone.
    if (by_descriptor) {
      // The change as the descriptor carries it, written back after a clear.
      const std::shared_ptr<CTFieldValueBase> change = field->get(&w);
      (w.*clear)();
      // Starts from a parent just cleared through its accessor. This makes the order of get, clear
      // and set essential: with the clear left out, the overlay would still hold the child's own
      // write and the next check would pass even if set did nothing.
      field->set(&w, change);
      // Here the overlay is asked and not the wrapper. The wrapper's has_ may be true because the
      // stored configuration holds the sub-message, and that would hide a set that wrote nothing;
      // the overlay's own flag can only come from the write.
      if (!(w.overlay()->*stored_has)()) return "the descriptor's set does not hold the sub-message";
      // Removes what set has just written back. With this the descriptor's three operations have
      // each been used once in the pass, and the check below judges the state they leave together.
      field->clear(&w);
    } else {
      (w.*clear)();
    }
    // Two conditions share one message. The overlay must have let go of the sub-message, and the
    // wrapper's has_ must agree with the stored configuration. If the base holds the sub-message,
    // has_ has to be true after the clear; if the base lacks it, false. Demanding false in both
    // cases, as set_then_clear does for plain fields, would fail wherever the stored configuration
    // includes the sub-message.
    if ((w.overlay()->*stored_has)() || (w.*has)() != (w.base().*stored_has)()) return "still held";
  }
  // No fault in either pass. The child's field values are not compared here; they have cases of
  // their own, which run on the child's node.
  return nullptr;
}

// For single sub-messages, whose mutable_ takes no argument and returns a pointer; the child's
// class is deduced from that pointer. A list of sub-messages belongs in CT_CLEAR_LIST_CASE
// instead, since its elements are reached with an index, as in mutable_tank(0). Only the parent's
// own field is covered by such a case: the fields inside the child need entries too, with the
// child as their node.
#define CT_CLEAR_CHILD_CASE(node, W, f)                                                                       \
  ClearCase {                                                                                                 \
    W##_##f##_fd::instance(), [](SectionsTree& t) {                                                           \
      return write_then_clear<W>(W##_##f##_fd::instance(), node, &W::mutable_##f, &W::clear_##f, &W::has_##f, \
                                 &W::M::has_##f);                                                             \
    }                                                                                                         \
  }

// The hand-written table that both tests read: one runs its cases, the other checks it against the
// generated tables. It is built anew on each call, which is cheap, as an entry is two pointers. A
// new field in one of these sections needs an entry here, or the coverage test names it as
// missing. Its last argument is the field's default, and the one before must be some other value.
std::vector<ClearCase> clear_cases() {
  // Numeric cases write the default plus 1 for integers and plus 1.25 for floating-point fields:
  // 16u becomes 17u, -200.0f becomes -198.75f, and the row override's planter_row goes from -1 to
  // 0. Booleans write the opposite of their default, so a field that defaults to true is written
  // with false. Fields inside list elements are reached at index 0, which needs a tree with at
  // least one element in those lists. The offset fields x, y and z are run on all eight nodes that
  // use the class, 24 cases for three descriptors.
  return {
      CT_CLEAR_CASE(*t.tractor.mutable_pivot_offset(), PlanterConfig_CTOffset, x, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.tractor.mutable_rear_axle_offset(), PlanterConfig_CTOffset, x, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.tractor.mutable_gps_offset(), PlanterConfig_CTOffset, x, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.tractor.mutable_hitch_offset(), PlanterConfig_CTOffset, x, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.tractor.mutable_record_boundary_offset(), PlanterConfig_CTOffset, x, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.planter.mutable_planter_offset(), PlanterConfig_CTOffset, x, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.planter.mutable_exit1_offset(), PlanterConfig_CTOffset, x, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.planter.mutable_exit2_offset(), PlanterConfig_CTOffset, x, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.tractor.mutable_pivot_offset(), PlanterConfig_CTOffset, y, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.tractor.mutable_rear_axle_offset(), PlanterConfig_CTOffset, y, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.tractor.mutable_gps_offset(), PlanterConfig_CTOffset, y, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.tractor.mutable_hitch_offset(), PlanterConfig_CTOffset, y, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.tractor.mutable_record_boundary_offset(), PlanterConfig_CTOffset, y, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.planter.mutable_planter_offset(), PlanterConfig_CTOffset, y, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.planter.mutable_exit1_offset(), PlanterConfig_CTOffset, y, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.planter.mutable_exit2_offset(), PlanterConfig_CTOffset, y, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.tractor.mutable_pivot_offset(), PlanterConfig_CTOffset, z, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.tractor.mutable_rear_axle_offset(), PlanterConfig_CTOffset, z, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.tractor.mutable_gps_offset(), PlanterConfig_CTOffset, z, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.tractor.mutable_hitch_offset(), PlanterConfig_CTOffset, z, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.tractor.mutable_record_boundary_offset(), PlanterConfig_CTOffset, z, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.planter.mutable_planter_offset(), PlanterConfig_CTOffset, z, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.planter.mutable_exit1_offset(), PlanterConfig_CTOffset, z, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.planter.mutable_exit2_offset(), PlanterConfig_CTOffset, z, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.gps, PlanterConfig_CTGPS, correction_mode, PlanterConfig_GPS::GPS_CORRECTION_MODE_ENABLED,
                    PlanterConfig_GPS::GPS_CORRECTION_MODE_GPS_SPEED),
      CT_CLEAR_CASE(t.gps, PlanterConfig_CTGPS, correction_level, PlanterConfig_GPS::GPS_CORRECTION_LEVEL_HIGH,
                    PlanterConfig_GPS::GPS_CORRECTION_LEVEL_NORMAL),
      CT_CLEAR_CASE(t.gps, PlanterConfig_CTGPS, heading_mode, PlanterConfig_GPS::GPS_HEADING_MODE_RAW,
                    PlanterConfig_GPS::GPS_HEADING_MODE_CALCULATED),
      CT_CLEAR_CASE(t.gps, PlanterConfig_CTGPS, primary_packet, PlanterConfig_GPS::GPS_PRIMARY_PACKET_FORCE_RMC,
                    PlanterConfig_GPS::GPS_PRIMARY_PACKET_NORMAL),
      CT_CLEAR_CASE(t.gps, PlanterConfig_CTGPS, primary_speed_source, PlanterConfig_GPS::PRIMARY_SPEED_SOURCE_RADAR,
                    PlanterConfig_GPS::PRIMARY_SPEED_SOURCE_GPS),
      CT_CLEAR_CASE(t.gps, PlanterConfig_CTGPS, make, std::string("x"), std::string()),
      CT_CLEAR_CASE(t.gps, PlanterConfig_CTGPS, model, std::string("x"), std::string()),
      CT_CLEAR_CASE(t.gps, PlanterConfig_CTGPS, accuracy, std::string("x"), std::string()),
      CT_CLEAR_CASE(t.tractor, PlanterConfig_CTTractor, make, PlanterConfig_Tractor::TRACTOR_MAKE_AGCO,
                    PlanterConfig_Tractor::TRACTOR_MAKE_DEERE),
      CT_CLEAR_CASE(t.tractor, PlanterConfig_CTTractor, make_name, std::string("x"), std::string()),
      CT_CLEAR_CASE(t.tractor, PlanterConfig_CTTractor, model, std::string("x"), std::string()),
      CT_CLEAR_CASE(t.tractor, PlanterConfig_CTTractor, steering_type, PlanterConfig_Tractor::STEERING_TYPE_ARTICULATED,
                    PlanterConfig_Tractor::STEERING_TYPE_FRONT),
      CT_CLEAR_CASE(t.tractor, PlanterConfig_CTTractor, hitch_type, PlanterConfig_Tractor::HITCH_TYPE_2POINT_PIVOT,
                    PlanterConfig_Tractor::HITCH_TYPE_DRAWN),
      CT_CLEAR_CHILD_CASE(t.tractor, PlanterConfig_CTTractor, pivot_offset),
      CT_CLEAR_CHILD_CASE(t.tractor, PlanterConfig_CTTractor, rear_axle_offset),
      CT_CLEAR_CHILD_CASE(t.tractor, PlanterConfig_CTTractor, gps_offset),
      CT_CLEAR_CHILD_CASE(t.tractor, PlanterConfig_CTTractor, hitch_offset),
      CT_CLEAR_CHILD_CASE(t.tractor, PlanterConfig_CTTractor, record_boundary_offset),
      CT_CLEAR_CASE(t.tractor, PlanterConfig_CTTractor, gps_mounting_location,
                    PlanterConfig_Tractor::GPS_MOUNTING_PLANTER, PlanterConfig_Tractor::GPS_MOUNTING_TRACTOR),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, make, PlanterConfig_Planter::PLANTER_MAKE_CNH,
                    PlanterConfig_Planter::PLANTER_MAKE_DEERE),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, frame_type, PlanterConfig_Planter::FRAME_TYPE_DUAL_FRONT,
                    PlanterConfig_Planter::FRAME_TYPE_SINGLE),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, type, PlanterConfig_Planter::PLANTER_TYPE_DB,
                    PlanterConfig_Planter::PLANTER_TYPE_STD),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, num_rows, 17u, 16u),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, row_spacing, 31.25f, 30.0f),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, active_rows, PlanterConfig::ACTIVE_ROWS_ODD,
                    PlanterConfig::ACTIVE_ROWS_ALL),
      CT_CLEAR_LIST_CASE(t.planter, PlanterConfig_CTPlanter, row_active),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, effective_row_spacing, 31.25f, 30.0f),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, effective_planter_width, 41.25f, 40.0f),
      CT_CLEAR_CHILD_CASE(t.planter, PlanterConfig_CTPlanter, planter_offset),
      CT_CLEAR_CHILD_CASE(t.planter, PlanterConfig_CTPlanter, exit1_offset),
      CT_CLEAR_CHILD_CASE(t.planter, PlanterConfig_CTPlanter, exit2_offset),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, exit1_rows, PlanterConfig::ACTIVE_ROWS_ODD,
                    PlanterConfig::ACTIVE_ROWS_ALL),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, exit2_rows, PlanterConfig::ACTIVE_ROWS_ALL,
                    PlanterConfig::ACTIVE_ROWS_NONE),
      CT_CLEAR_LIST_CASE(t.planter, PlanterConfig_CTPlanter, row_exit_location),
      CT_CLEAR_LIST_CASE(t.planter, PlanterConfig_CTPlanter, row_y_offset),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, row_y_offset_custom_table, true, false),
      CT_CLEAR_LIST_CASE(t.planter, PlanterConfig_CTPlanter, row_tk_output),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, meter_type, PlanterConfig_Planter::METER_TYPE_FINGER_JD,
                    PlanterConfig_Planter::METER_TYPE_OTHER),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, meter_type_name, std::string("x"), std::string()),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, drive_system, PlanterConfig_Planter::DRIVE_SYSTEM_GROUND,
                    PlanterConfig_Planter::DRIVE_SYSTEM_OTHER),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, drive_system_name, std::string("x"), std::string()),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, model, std::string("x"), std::string()),
      CT_CLEAR_CASE(t.planter, PlanterConfig_CTPlanter, feed_system,
                    PlanterConfig_Planter::FEED_TYPE_16_HOPPER_WITH_CCS,
                    PlanterConfig_Planter::FEED_TYPE_16_HOPPER_WITHOUT_CCS),
      CT_CLEAR_LIST_CASE(*t.population.mutable_row_list(0), PlanterConfig_Population_CTRowList, row_active),
      CT_CLEAR_CASE(t.population, PlanterConfig_CTPopulation, mode,
                    PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE,
                    PlanterConfig_Population::POPULATION_MODE_SINGLE_SETTING),
      CT_CLEAR_LIST_CASE(t.population, PlanterConfig_CTPopulation, set_point),
      CT_CLEAR_LIST_CASE(t.population, PlanterConfig_CTPopulation, liquid_rate),
      CT_CLEAR_LIST_CASE(t.population, PlanterConfig_CTPopulation, assigned_rows),
      CT_CLEAR_LIST_CASE(t.population, PlanterConfig_CTPopulation, row_list),
      CT_CLEAR_CASE(t.population, PlanterConfig_CTPopulation, singulation_adjustment_meter_revs, 16u, 15u),
      CT_CLEAR_LIST_CASE(t.variable_rate, PlanterConfig_CTVariableRate, planting_drive_section),
      CT_CLEAR_LIST_CASE(t.variable_rate, PlanterConfig_CTVariableRate, planting_serial_drive),
      CT_CLEAR_LIST_CASE(t.variable_rate, PlanterConfig_CTVariableRate, row_section),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, saved_seeding_mode,
                    PlanterConfig_VariableRate::VR_MODE_MASTER_PLANT_OFF,
                    PlanterConfig_VariableRate::VR_MODE_NOT_PRESENT),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, saved_liquid_mode,
                    PlanterConfig_VariableRate::VR_MODE_MASTER_PLANT_OFF,
                    PlanterConfig_VariableRate::VR_MODE_NOT_PRESENT),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, saved_liquid_manual_rate, 1.25, 0.0),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, vr_manual_mode,
                    PlanterConfig_VariableRate::VR_MANUAL_MODE_MULTIPLE,
                    PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, population_target_reduction_pct, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, autoload_max_rev_count, 2.75f, 1.5f),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, autoload_speed, 4.25f, 3.0f),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, gear_ratio_cal_status,
                    PlanterConfig::CAL_STATUS_CALIBRATED, PlanterConfig::CAL_STATUS_UNCALIBRATED),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, liquid_cal_status,
                    PlanterConfig::CAL_STATUS_CALIBRATED, PlanterConfig::CAL_STATUS_UNCALIBRATED),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, liquid_cal_revs, 11u, 10u),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, liquid_cal_rpm, 76u, 75u),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, liquid_quick_adjust_increment, 1.75f, 0.5f),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, liquid_prescription_scale, 2u, 1u),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, config_mode,
                    PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS, PlanterConfig_VariableRate::VR_CONFIG_PLANTING),
      CT_CLEAR_LIST_CASE(t.variable_rate, PlanterConfig_CTVariableRate, sidedress_drive_section),
      CT_CLEAR_LIST_CASE(t.variable_rate, PlanterConfig_CTVariableRate, sidedress_serial_drive),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, ksort_hybrid_mode,
                    PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE,
                    PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_DUAL),
      CT_CLEAR_CASE(t.variable_rate, PlanterConfig_CTVariableRate, ksort_hybrid_control_mode,
                    PlanterConfig_VariableRate::VR_KSORT_HYBRID_CONTROL_MODE_MANUAL,
                    PlanterConfig_VariableRate::VR_KSORT_HYBRID_CONTROL_MODE_VARIABLE),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                    state, PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING,
                    PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_DISABLED),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection, rows,
                    PlanterConfig::ACTIVE_ROWS_ALL, PlanterConfig::ACTIVE_ROWS_NONE),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                    brand, PlanterConfig_VariableRate_DriveSection::VR_DRIVE_BRAND_DEERE,
                    PlanterConfig_VariableRate_DriveSection::VR_DRIVE_BRAND_VELTRIN),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                    encoder_pulses_per_rev, 101u, 100u),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                    pwm_frequency, 151u, 150u),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                    seeds_per_revolution, 31u, 30u),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                    gear_ratio, 4.25f, 3.0f),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                    gear_ratio_recommendation, 0.25f, -1.0f),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                    start_delay, 1.75f, 0.5f),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                    start_delay_recommendation, 0.25f, -1.0f),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                    stop_delay, 1.75f, 0.5f),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                    stop_delay_recommendation, 0.25f, -1.0f),
      CT_CLEAR_LIST_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                         tank),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                    use_current_population, true, false),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                    pump_liquid_ratio, 1.35f, 0.1f),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0), PlanterConfig_VariableRate_CTDriveSection,
                    max_pump_rpm, 201u, 200u),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_serial_drive(0), PlanterConfig_VariableRate_CTSerialDrive, state,
                    PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED,
                    PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_DISABLED),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_serial_drive(0), PlanterConfig_VariableRate_CTSerialDrive, rows,
                    PlanterConfig::ACTIVE_ROWS_ALL, PlanterConfig::ACTIVE_ROWS_NONE),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_serial_drive(0), PlanterConfig_VariableRate_CTSerialDrive,
                    base_population, 32001.25, 32000.0),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_serial_drive(0), PlanterConfig_VariableRate_CTSerialDrive,
                    incremental_change, 5.25f, 4.0f),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_serial_drive(0), PlanterConfig_VariableRate_CTSerialDrive,
                    default_population, 32001.25, 32000.0),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_serial_drive(0), PlanterConfig_VariableRate_CTSerialDrive,
                    manual_population, 1.25, 0.0),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_serial_drive(0), PlanterConfig_VariableRate_CTSerialDrive,
                    use_current_population, true, false),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0)->mutable_tank(0),
                    PlanterConfig_VariableRate_DriveSection_CTTank, default_population, 1.25, 0.0),
      CT_CLEAR_CASE(*t.variable_rate.mutable_planting_drive_section(0)->mutable_tank(0),
                    PlanterConfig_VariableRate_DriveSection_CTTank, manual_population, 1.25, 0.0),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, control_style,
                    PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES, PlanterConfig_SwathControl::CONTROL_DISABLED),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, clutch_type,
                    PlanterConfig_SwathControl::CLUTCH_TYPE_AIR, PlanterConfig_SwathControl::CLUTCH_TYPE_DISABLED),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, section_count, 1u, 0u),
      CT_CLEAR_LIST_CASE(t.swath_control, PlanterConfig_CTSwathControl, row_swath_section),
      CT_CLEAR_LIST_CASE(t.swath_control, PlanterConfig_CTSwathControl, row_physical_output),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, coverage_pattern,
                    PlanterConfig_SwathControl::COVERAGE_PATTERN_UNDER_PLANT,
                    PlanterConfig_SwathControl::COVERAGE_PATTERN_SINGLE_ROWS),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, coverage_offset, 1u, 0u),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, control_plan_field_boundary, false, true),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, control_plan_inner_boundary, false, true),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, control_plan_map_coverage, false, true),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, control_plan_sim_headlands, false, true),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, simulated_headlands_width, 41.25f, 40.0f),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, liquid_swath_control_enabled, true, false),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, timing_cal_mode,
                    PlanterConfig_SwathControl::TIMING_CAL_MODE_PROMPT,
                    PlanterConfig_SwathControl::TIMING_CAL_MODE_DISABLED),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, clutch_cal_speed, 7.25f, 6.0f),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, start_delay, 1.75f, 0.5f),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, start_delay_recommendation, 0.25f, -1.0f),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, stop_delay, 1.75f, 0.5f),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, stop_delay_recommendation, 0.25f, -1.0f),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, stop_delay_variation, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, stop_delay_variation_recommendation, 0.25f, -1.0f),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, delay_cal_meter_rps, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.swath_control, PlanterConfig_CTSwathControl, delay_cal_meter_rps_recommendation, 0.25f, -1.0f),
      CT_CLEAR_CASE(*t.sensors.mutable_seed(), PlanterConfig_PlanterSensors_CTSeed, last_seed_mode,
                    PlanterConfig_PlanterSensors_Seed::SEED_MODE_SRM,
                    PlanterConfig_PlanterSensors_Seed::SEED_MODE_TESSIK_CONN),
      CT_CLEAR_CASE(*t.sensors.mutable_seed(), PlanterConfig_PlanterSensors_CTSeed, glimora_updates_enabled, false,
                    true),
      CT_CLEAR_CASE(*t.sensors.mutable_seed(), PlanterConfig_PlanterSensors_CTSeed, sdrm_expected, true, false),
      CT_CLEAR_CASE(*t.sensors.mutable_radar(), PlanterConfig_PlanterSensors_CTRadar, cal_status,
                    PlanterConfig::CAL_STATUS_CALIBRATED, PlanterConfig::CAL_STATUS_UNCALIBRATED),
      CT_CLEAR_CASE(*t.sensors.mutable_radar(), PlanterConfig_PlanterSensors_CTRadar, pulses_per_foot, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.sensors.mutable_radar(), PlanterConfig_PlanterSensors_CTRadar, min_speed, 1.35f, 0.1f),
      CT_CLEAR_CASE(*t.sensors.mutable_gyro(), PlanterConfig_PlanterSensors_CTGyro, zero_offset, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.sensors.mutable_lift(), PlanterConfig_PlanterSensors_CTLiftSwitch, cal_status,
                    PlanterConfig::CAL_STATUS_CALIBRATED, PlanterConfig::CAL_STATUS_UNCALIBRATED),
      CT_CLEAR_CASE(*t.sensors.mutable_lift(), PlanterConfig_PlanterSensors_CTLiftSwitch, lowered_percentage, 1.25f,
                    0.0f),
      CT_CLEAR_CASE(*t.sensors.mutable_lift(), PlanterConfig_PlanterSensors_CTLiftSwitch, lifted_percentage, 1.25f,
                    0.0f),
      CT_CLEAR_CASE(*t.sensors.mutable_lift(), PlanterConfig_PlanterSensors_CTLiftSwitch, planting_percentage, 1.25f,
                    0.0f),
      CT_CLEAR_LIST_CASE(*t.sensors.mutable_load(), PlanterConfig_PlanterSensors_CTLoad, row),
      CT_CLEAR_CASE(*t.sensors.mutable_load(), PlanterConfig_PlanterSensors_CTLoad, auto_zero_mode,
                    PlanterConfig_PlanterSensors_Load::AUTO_ZERO_MODE_DISABLED,
                    PlanterConfig_PlanterSensors_Load::AUTO_ZERO_MODE_ENABLED),
      CT_CLEAR_CASE(*t.sensors.mutable_load(), PlanterConfig_PlanterSensors_CTLoad, diag_mode,
                    PlanterConfig_PlanterSensors_Load::DIAG_MODE_DISABLED,
                    PlanterConfig_PlanterSensors_Load::DIAG_MODE_ENABLED),
      CT_CLEAR_CASE(*t.sensors.mutable_load(), PlanterConfig_PlanterSensors_CTLoad, ground_contact_lost_lbs_threshold,
                    21u, 20u),
      CT_CLEAR_CASE(*t.sensors.mutable_load(), PlanterConfig_PlanterSensors_CTLoad, ground_contact_lost_msec_threshold,
                    81u, 80u),
      CT_CLEAR_CASE(*t.sensors.mutable_load()->mutable_row(0), PlanterConfig_PlanterSensors_Load_CTRow, enabled, false,
                    true),
      CT_CLEAR_CASE(*t.sensors.mutable_load()->mutable_row(0), PlanterConfig_PlanterSensors_Load_CTRow, gain, 1.315f,
                    0.065f),
      CT_CLEAR_CASE(*t.sensors.mutable_load()->mutable_row(0), PlanterConfig_PlanterSensors_Load_CTRow, zero_offset,
                    32001, 32000),
      CT_CLEAR_CASE(*t.sensors.mutable_liquid(), PlanterConfig_PlanterSensors_CTLiquid, flow_cal_factor, 143.75f,
                    142.5f),
      CT_CLEAR_CASE(*t.sensors.mutable_liquid(), PlanterConfig_PlanterSensors_CTLiquid, flow_rate_avg_window, 4u, 3u),
      CT_CLEAR_CASE(*t.sensors.mutable_liquid(), PlanterConfig_PlanterSensors_CTLiquid, pressure_max_psi, 201.25f,
                    200.0f),
      CT_CLEAR_CASE(*t.sensors.mutable_liquid(), PlanterConfig_PlanterSensors_CTLiquid, pressure_avg_window, 4u, 3u),
      CT_CLEAR_LIST_CASE(*t.sensors.mutable_depth(), PlanterConfig_PlanterSensors_CTDepth, row),
      CT_CLEAR_LIST_CASE(*t.sensors.mutable_firmer(), PlanterConfig_PlanterSensors_CTFirmer, row),
      CT_CLEAR_LIST_CASE(*t.sensors.mutable_retrovel(), PlanterConfig_PlanterSensors_CTRetrovel, row),
      CT_CLEAR_CASE(*t.sensors.mutable_depth()->mutable_row(0), PlanterConfig_PlanterSensors_Depth_CTRow, planter_row,
                    1, 0),
      CT_CLEAR_CASE(*t.sensors.mutable_firmer()->mutable_row(0), PlanterConfig_PlanterSensors_Firmer_CTRow, enabled,
                    true, false),
      CT_CLEAR_CASE(*t.sensors.mutable_firmer()->mutable_row(0), PlanterConfig_PlanterSensors_Firmer_CTRow, aux1_gain,
                    1u, 0u),
      CT_CLEAR_CASE(*t.sensors.mutable_firmer()->mutable_row(0), PlanterConfig_PlanterSensors_Firmer_CTRow, aux1_offset,
                    1, 0),
      CT_CLEAR_CASE(*t.sensors.mutable_firmer()->mutable_row(0), PlanterConfig_PlanterSensors_Firmer_CTRow, aux2_gain,
                    1u, 0u),
      CT_CLEAR_CASE(*t.sensors.mutable_firmer()->mutable_row(0), PlanterConfig_PlanterSensors_Firmer_CTRow, aux2_offset,
                    1, 0),
      CT_CLEAR_CASE(*t.sensors.mutable_firmer()->mutable_row(0), PlanterConfig_PlanterSensors_Firmer_CTRow, aux3_gain,
                    1u, 0u),
      CT_CLEAR_CASE(*t.sensors.mutable_firmer()->mutable_row(0), PlanterConfig_PlanterSensors_Firmer_CTRow, aux3_offset,
                    1, 0),
      CT_CLEAR_CASE(*t.sensors.mutable_retrovel()->mutable_row(0), PlanterConfig_PlanterSensors_Retrovel_CTRow, enabled,
                    true, false),
      CT_CLEAR_CASE(*t.sensors.mutable_retrovel()->mutable_row(0), PlanterConfig_PlanterSensors_Retrovel_CTRow,
                    strain_top_gain_lbpv, 2.79f, 1.54f),
      CT_CLEAR_CASE(*t.sensors.mutable_retrovel()->mutable_row(0), PlanterConfig_PlanterSensors_Retrovel_CTRow,
                    strain_bottom_gain_lbpv, 2.79f, 1.54f),
      CT_CLEAR_CASE(*t.sensors.mutable_retrovel()->mutable_row(0), PlanterConfig_PlanterSensors_Retrovel_CTRow,
                    strain_top_offset_lb, 2.85f, 1.6f),
      CT_CLEAR_CASE(*t.sensors.mutable_retrovel()->mutable_row(0), PlanterConfig_PlanterSensors_Retrovel_CTRow,
                    strain_bottom_offset_lb, 2.85f, 1.6f),
      CT_CLEAR_CHILD_CASE(t.sensors, PlanterConfig_CTPlanterSensors, seed),
      CT_CLEAR_CHILD_CASE(t.sensors, PlanterConfig_CTPlanterSensors, radar),
      CT_CLEAR_CHILD_CASE(t.sensors, PlanterConfig_CTPlanterSensors, gyro),
      CT_CLEAR_CHILD_CASE(t.sensors, PlanterConfig_CTPlanterSensors, lift),
      CT_CLEAR_CHILD_CASE(t.sensors, PlanterConfig_CTPlanterSensors, load),
      CT_CLEAR_CHILD_CASE(t.sensors, PlanterConfig_CTPlanterSensors, liquid),
      CT_CLEAR_CHILD_CASE(t.sensors, PlanterConfig_CTPlanterSensors, depth),
      CT_CLEAR_CHILD_CASE(t.sensors, PlanterConfig_CTPlanterSensors, firmer),
      CT_CLEAR_CHILD_CASE(t.sensors, PlanterConfig_CTPlanterSensors, retrovel),
      CT_CLEAR_CASE(t.pdm, PlanterConfig_CTPDM, pdm_mounting_location, PlanterConfig_PDM::PDM_MOUNT_BELOW_BAR,
                    PlanterConfig_PDM::PDM_MOUNT_ABOVE_BAR),
      CT_CLEAR_CASE(t.pdm, PlanterConfig_CTPDM, pdm_mounting_orientation, PlanterConfig_PDM::PDM_MOUNT_FUSES_FORWARD,
                    PlanterConfig_PDM::PDM_MOUNT_UNSPECIFIED),
      CT_CLEAR_CASE(t.srm, PlanterConfig_CTSRM, turn_rate_source, PlanterConfig_SRM::TURN_RATE_SOURCE_GYRO_THEN_GPS,
                    PlanterConfig_SRM::TURN_RATE_SOURCE_GYRO_ONLY),
      CT_CLEAR_CASE(t.srm, PlanterConfig_CTSRM, turning_rate_comp_mode,
                    PlanterConfig_SRM::TURNING_RATE_COMP_CONTROL_ONLY, PlanterConfig_SRM::TURNING_RATE_COMP_ON),
      CT_CLEAR_CASE(t.srm, PlanterConfig_CTSRM, radar_speed_filtering, 1.9f, 0.65f),
      CT_CLEAR_CASE(t.srm, PlanterConfig_CTSRM, forward_acceleration_planting_threshold, 1.275f, 0.025f),
      CT_CLEAR_CASE(t.srm, PlanterConfig_CTSRM, alternator_active_override, false, true),
      CT_CLEAR_CASE(t.srm, PlanterConfig_CTSRM, disable_event_popups, true, false),
      CT_CLEAR_CASE(t.srm, PlanterConfig_CTSRM, gm_updates_enabled, true, false),
      CT_CLEAR_LIST_CASE(t.lintrel, PlanterConfig_CTLintrel, expected),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, orientation,
                    PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_UP_LEFT,
                    PlanterConfig_Lintrel::LNM_ORIENTATION_UNDEFINED),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, adjust_control_by_radius, true, false),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, ignore_lnm_events, true, false),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, min_accel_to_use_radar_speed, 2.75f, 1.5f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, start_vrd_speed, 2.35f, 1.1f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, stop_vrd_speed, 2.05f, 0.8f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, min_motor_rev_per_sec, 1.5f, 0.25f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, pwm_per_rps, 9.75f, 8.5f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, pwm_min_duty_cycle, 16.25f, 15.0f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, pwm_max_duty_cycle, 91.25f, 90.0f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, proportional_constant, 1.55f, 0.3f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, integral_constant, 1.35f, 0.1f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, differential_constant, 1.325f, 0.075f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, early_start_velocity, 1.75f, 0.5f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, early_start_min_active_time, 4.25f, 3.0f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, disable_early_start_vel_min_time, 2.25f, 1.0f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, at_speed_accel_threshold, 2.75f, 1.5f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, max_stop_vrd_accel_speed, 5.75f, 4.5f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, seed_spike_filtering, 6.25f, 5.0f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, wait_for_velocity_time, 5.25f, 4.0f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, velocity_only_start_time, 3.25f, 2.0f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, clutch_active_duty_cycle, 101.25f, 100.0f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, accel_integral_threshold, 51, 50),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, startup_pwm_bump_pct, 41.25f, 40.0f),
      CT_CLEAR_CASE(t.lintrel, PlanterConfig_CTLintrel, startup_pwm_hold_pct, 41.25f, 40.0f),
      CT_CLEAR_CASE(t.krotor, PlanterConfig_CTKRotor, auto_unjam_enabled, false, true),
      CT_CLEAR_CASE(t.krotor, PlanterConfig_CTKRotor, start_seeding_offset_old, 1, 0),
      CT_CLEAR_CASE(t.krotor, PlanterConfig_CTKRotor, stop_seeding_offset_old, 1, 0),
      CT_CLEAR_CASE(t.krotor, PlanterConfig_CTKRotor, swath_output_mode,
                    PlanterConfig_KRotor::SWATH_OUTPUT_MODE_ON_WHILE_PLANTING,
                    PlanterConfig_KRotor::SWATH_OUTPUT_MODE_OFF_WHILE_PLANTING),
      CT_CLEAR_CASE(t.krotor, PlanterConfig_CTKRotor, flowreducer_mode, PlanterConfig_KRotor::FLOWREDUCER_MODE_OPEN,
                    PlanterConfig_KRotor::FLOWREDUCER_MODE_AUTOMATIC),
      CT_CLEAR_CASE(t.krotor, PlanterConfig_CTKRotor, flowreducer_offset, 1, 0),
      CT_CLEAR_CASE(t.krotor, PlanterConfig_CTKRotor, section_based_vr_enabled, true, false),
      CT_CLEAR_CASE(t.krotor, PlanterConfig_CTKRotor, quick_start_delay, 3u, 2u),
      CT_CLEAR_CASE(t.krotor, PlanterConfig_CTKRotor, blowercontrol_mode,
                    PlanterConfig_KRotor::BLOWERCONTROL_MODE_FAN_ON,
                    PlanterConfig_KRotor::BLOWERCONTROL_MODE_AUTOMATIC),
      CT_CLEAR_CASE(t.krotor, PlanterConfig_CTKRotor, start_seeding_offset, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.krotor, PlanterConfig_CTKRotor, stop_seeding_offset, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, down_force_system,
                    PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_AIRBAGS,
                    PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_OTHER),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, down_force_system_name, std::string("x"), std::string()),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, lift_force_system,
                    PlanterConfig_DownForce::LIFT_FORCE_SYSTEM_VT_AIRBAGS,
                    PlanterConfig_DownForce::LIFT_FORCE_SYSTEM_NONE),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, lift_force_system_name, std::string("x"), std::string()),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, applied_force_units,
                    PlanterConfig_DownForce::APPLIED_FORCE_UNITS_PSI, PlanterConfig_DownForce::APPLIED_FORCE_UNITS_LBS),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, control_mode, PlanterConfig_DownForce::CONTROL_MODE_LIGHT,
                    PlanterConfig_DownForce::CONTROL_MODE_STANDARD),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, control_auto_hold,
                    PlanterConfig_DownForce::CONTROL_AUTO_HOLD_DISABLED,
                    PlanterConfig_DownForce::CONTROL_AUTO_HOLD_ENABLED),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, control_hold_time, 6u, 5u),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, control_gain, PlanterConfig_DownForce::CONTROL_GAIN_STABLE,
                    PlanterConfig_DownForce::CONTROL_GAIN_MODERATE),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, custom_control_gain,
                    PlanterConfig_DownForce::CONTROL_GAIN_STABLE, PlanterConfig_DownForce::CONTROL_GAIN_MODERATE),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, margin_target, 61.25f, 60.0f),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, custom_margin_target, 31.25f, 30.0f),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, ground_contact_target, 101, 100),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, custom_ground_contact_target, 101, 100),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, down_pressure_target, 41.25f, 40.0f),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, lift_pressure_target, 11.25f, 10.0f),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, lift_override_force, 101.25f, 100.0f),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, log_kv_only, true, false),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, system_enabled, true, false),
      CT_CLEAR_CASE(t.down_force, PlanterConfig_CTDownForce, sensor_type,
                    PlanterConfig_DownForce::SENSOR_TYPE_CNH_1200_LOAD_SENSOR,
                    PlanterConfig_DownForce::SENSOR_TYPE_CUSTOM),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, expected, true, false),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, compressor_type,
                    PlanterConfig_Nimbrel::COMPRESSOR_TYPE_ELECTRIC, PlanterConfig_Nimbrel::COMPRESSOR_TYPE_HYDRAULIC),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, compressor_max_duty_cycle, 101.25f, 100.0f),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, air_spring_type,
                    PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY, PlanterConfig_Nimbrel::AIR_SPRING_TYPE_NONE),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, down_airbag_count, 2u, 1u),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, tank_pressure_target, 151.25f, 150.0f),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, tank_pressure_sensor_gain, 1.45f, 0.2f),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, tank_pressure_zero_offset, 1, 0),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, down_pressure_sensor_gain, 1.45f, 0.2f),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, down_pressure_zero_offset, 1, 0),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, lift_pressure_sensor_gain, 1.45f, 0.2f),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, lift_pressure_zero_offset, 1, 0),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, control_min_force, -198.75f, -200.0f),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, control_max_force, 401.25f, 400.0f),
      CT_CLEAR_LIST_CASE(t.nimbrel, PlanterConfig_CTNimbrel, control_factors),
      CT_CLEAR_CASE(t.nimbrel, PlanterConfig_CTNimbrel, disable_events, true, false),
      CT_CLEAR_CASE(*t.nimbrel.mutable_control_factors(0), PlanterConfig_Nimbrel_CTControlFactors, integral_down, 6u,
                    5u),
      CT_CLEAR_CASE(*t.nimbrel.mutable_control_factors(0), PlanterConfig_Nimbrel_CTControlFactors, integral_lift, 2u,
                    1u),
      CT_CLEAR_CASE(*t.nimbrel.mutable_control_factors(0), PlanterConfig_Nimbrel_CTControlFactors, ground_contact, 21u,
                    20u),
      CT_CLEAR_CASE(*t.nimbrel.mutable_control_factors(0), PlanterConfig_Nimbrel_CTControlFactors, proportional, 16u,
                    15u),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, response_mode, PlanterConfig_Kalvorn::RESPONSE_MODE_RELAXED,
                    PlanterConfig_Kalvorn::RESPONSE_MODE_NORMAL),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, lift_override_mode,
                    PlanterConfig_Kalvorn::LIFT_OVERRIDE_MODE_MANUAL, PlanterConfig_Kalvorn::LIFT_OVERRIDE_MODE_AUTO),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, row_control_mode,
                    PlanterConfig_Kalvorn::ROW_CONTROL_MODE_PLANTER_WIDE,
                    PlanterConfig_Kalvorn::ROW_CONTROL_MODE_ROW_BY_ROW),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, enabled_rows, PlanterConfig::ACTIVE_ROWS_ODD,
                    PlanterConfig::ACTIVE_ROWS_ALL),
      CT_CLEAR_LIST_CASE(t.kalvorn, PlanterConfig_CTKalvorn, row_enabled),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, cylinder_mech_advantage, 1.45f, 0.2f),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, cylinder_rod_diameter, 1.875f, 0.625f),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, cylinder_head_diameter, 2.5f, 1.25f),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, applied_force_min, -448.75f, -450.0f),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, applied_force_max, 651.25f, 650.0f),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, enable_time, 1.45f, 0.2f),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, disable_time, 2.25f, 1.0f),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, snapshot_delay_time, 4.25f, 3.0f),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, integrator_fast_limit, 151.25f, 150.0f),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, integrator_slow_gain, 2.25f, 1.0f),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, integrator_fast_gain, 2.25f, 1.0f),
      CT_CLEAR_CHILD_CASE(t.kalvorn, PlanterConfig_CTKalvorn, applied_force_test),
      CT_CLEAR_CHILD_CASE(t.kalvorn, PlanterConfig_CTKalvorn, air_purge_test),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, disable_applied_force_diagnostics, false, true),
      CT_CLEAR_CASE(t.kalvorn, PlanterConfig_CTKalvorn, disable_low_supply_pressure_popup, true, false),
      CT_CLEAR_CASE(*t.kalvorn.mutable_applied_force_test(), PlanterConfig_Kalvorn_CTAppliedForceTest, hold_pressure,
                    3101.25f, 3100.0f),
      CT_CLEAR_CASE(*t.kalvorn.mutable_applied_force_test(), PlanterConfig_Kalvorn_CTAppliedForceTest, lift_delay_time,
                    4.25f, 3.0f),
      CT_CLEAR_CASE(*t.kalvorn.mutable_applied_force_test(), PlanterConfig_Kalvorn_CTAppliedForceTest, ramp_time,
                    11.25f, 10.0f),
      CT_CLEAR_CASE(*t.kalvorn.mutable_applied_force_test(), PlanterConfig_Kalvorn_CTAppliedForceTest, row_delay_time,
                    4.25f, 3.0f),
      CT_CLEAR_CASE(*t.kalvorn.mutable_applied_force_test(), PlanterConfig_Kalvorn_CTAppliedForceTest,
                    advanced_test_ramp_time, 6.25f, 5.0f),
      CT_CLEAR_CASE(*t.kalvorn.mutable_air_purge_test(), PlanterConfig_Kalvorn_CTAirPurgeTest, hold_pressure, 1001.25f,
                    1000.0f),
      CT_CLEAR_CASE(*t.kalvorn.mutable_air_purge_test(), PlanterConfig_Kalvorn_CTAirPurgeTest, hold_time, 11.25f,
                    10.0f),
      CT_CLEAR_CASE(*t.kalvorn.mutable_air_purge_test(), PlanterConfig_Kalvorn_CTAirPurgeTest, ramp_time, 6.25f, 5.0f),
      CT_CLEAR_CASE(t.vellox, PlanterConfig_CTVellox, ground_speed_min, 1.75f, 0.5f),
      CT_CLEAR_CASE(t.vellox, PlanterConfig_CTVellox, ground_speed_offset, -2.303f, -3.553f),
      CT_CLEAR_CASE(t.vellox, PlanterConfig_CTVellox, ground_speed_gain, 10.406f, 9.156f),
      CT_CLEAR_CASE(t.vellox, PlanterConfig_CTVellox, stop_when_lifted, true, false),
      CT_CLEAR_CASE(t.vellox, PlanterConfig_CTVellox, auto_unjam_enabled, false, true),
      CT_CLEAR_LIST_CASE(t.vellox, PlanterConfig_CTVellox, row_override),
      CT_CLEAR_CASE(t.vellox, PlanterConfig_CTVellox, seed_detection_algorithm,
                    PlanterConfig_Vellox::SEED_ALGORITHM_CORN2, PlanterConfig_Vellox::SEED_ALGORITHM_CORN1),
      CT_CLEAR_CASE(t.vellox, PlanterConfig_CTVellox, soy_seeds_per_pound, 2351u, 2350u),
      CT_CLEAR_CASE(t.vellox, PlanterConfig_CTVellox, overspeed_flights_per_seed_min, 3.35f, 2.1f),
      CT_CLEAR_CASE(t.vellox, PlanterConfig_CTVellox, overspeed_belt_enable, true, false),
      CT_CLEAR_CASE(*t.vellox.mutable_row_override(0), PlanterConfig_Vellox_CTRowOverride, planter_row, 0, -1),
      CT_CLEAR_CASE(*t.vellox.mutable_row_override(0), PlanterConfig_Vellox_CTRowOverride, ground_speed_min, 1.75f,
                    0.5f),
      CT_CLEAR_CASE(*t.vellox.mutable_row_override(0), PlanterConfig_Vellox_CTRowOverride, ground_speed_offset, -2.303f,
                    -3.553f),
      CT_CLEAR_CASE(*t.vellox.mutable_row_override(0), PlanterConfig_Vellox_CTRowOverride, ground_speed_gain, 10.406f,
                    9.156f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, control_enabled, false, true),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, auto_mode_enabled, false, true),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, hitch_mode,
                    PlanterConfig_WeightManagement::HITCH_MODE_SEMI_AUTO,
                    PlanterConfig_WeightManagement::HITCH_MODE_FULL_AUTO_A),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, left_wing_force_cal_offset, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, left_center_force_cal_offset, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, right_center_force_cal_offset, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, right_wing_force_cal_offset, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, left_wing_force_cal_gain, 2.25f, 1.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, left_center_force_cal_gain, 2.25f, 1.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, right_center_force_cal_gain, 2.25f, 1.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, right_wing_force_cal_gain, 2.25f, 1.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, hitch_cyl_rod_diameter, 3.0f, 1.75f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, hitch_cyl_head_diameter, 5.25f, 4.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, hitch_mech_adv, 5.25f, 4.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, hitch_max_down_pressure, 3001.25f, 3000.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, hitch_max_lift_pressure, 3001.25f, 3000.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, wing_cyl_rod_diameter, 2.75f, 1.5f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, wing_cyl_head_diameter, 5.25f, 4.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, wing_mech_adv, 11.35f, 10.1f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, wing_max_down_pressure, 3001.25f, 3000.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, wing_max_lift_pressure, 3001.25f, 3000.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, wing_percent_target, 51u, 50u),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, left_wing_cyl_manual_command, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, right_wing_cyl_manual_command, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, hitch_cyl_manual_command, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, center_free_weight, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.weight_management, PlanterConfig_CTWeightManagement, max_force_off_planter, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.planter_control, PlanterConfig_CTPlanterControl, pcs_expected, true, false),
      CT_CLEAR_CASE(t.planter_control, PlanterConfig_CTPlanterControl, cpm_expected, true, false),
      CT_CLEAR_CASE(t.planter_control, PlanterConfig_CTPlanterControl, vacuum_control_enabled, false, true),
      CT_CLEAR_CASE(t.planter_control, PlanterConfig_CTPlanterControl, vacuum_control_mode,
                    PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_MANUAL,
                    PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_AUTO),
      CT_CLEAR_CASE(t.planter_control, PlanterConfig_CTPlanterControl, vacuum_control_target,
                    PlanterConfig_PlanterControl::VACUUM_CONTROL_TARGET_AVG,
                    PlanterConfig_PlanterControl::VACUUM_CONTROL_TARGET_MIN),
      CT_CLEAR_CASE(t.planter_control, PlanterConfig_CTPlanterControl, vacuum1_control_manual_pct, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.planter_control, PlanterConfig_CTPlanterControl, vacuum2_control_manual_pct, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.planter_control, PlanterConfig_CTPlanterControl, vacuum_control_auto_target, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.planter_control, PlanterConfig_CTPlanterControl, pressure_control_enabled, false, true),
      CT_CLEAR_CASE(t.planter_control, PlanterConfig_CTPlanterControl, pressure_control_mode,
                    PlanterConfig_PlanterControl::PRESSURE_CONTROL_MODE_MANUAL,
                    PlanterConfig_PlanterControl::PRESSURE_CONTROL_MODE_AUTO),
      CT_CLEAR_CASE(t.planter_control, PlanterConfig_CTPlanterControl, pressure_control_manual_pct, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.planter_control, PlanterConfig_CTPlanterControl, pressure_control_auto_target, 1.25f, 0.0f),
      CT_CLEAR_CASE(t.advanced, PlanterConfig_CTAdvanced, incab_module_expected, true, false),
      CT_CLEAR_CASE(t.advanced, PlanterConfig_CTAdvanced, planting_season_start_month, 2u, 1u),
      CT_CLEAR_CASE(t.advanced, PlanterConfig_CTAdvanced, pass_closure_mode,
                    PlanterConfig_Advanced::PASS_CLOSURE_MODE_ENHANCED,
                    PlanterConfig_Advanced::PASS_CLOSURE_MODE_NORMAL),
  };
}

// Runs the whole table, each case on its own tree. The helpers return their finding as text
// instead of asserting themselves, so the reporting, with the name of the field, is done in this
// one place.
TEST(CTSectionDefaults, ClearedFieldReadsExactlyItsDefault) {
  // The table is a temporary, but the loop keeps it alive until its end, so the reference to the
  // case stays valid throughout the body.
  for (const ClearCase& c : clear_cases()) {
    // The helpers' messages do not say which field they are about, so the trace adds the message
    // name and field number to a failure inside this iteration. It ends with the iteration and
    // cannot label the next case. For the offset fields the text is the same on all eight nodes,
    // because they share their descriptors; there the position in the table tells the node.
    SCOPED_TRACE(c.field->message_name + " field " + std::to_string(c.field->field_number));
    // A fresh tree for each case, because running a case writes to its tree and makes overlays in
    // it. With a shared tree the first check of set_then_clear could meet traces of an earlier
    // case, and the result would depend on the order of the table. One element per list gives the
    // nodes at index 0, such as the first tank of the first drive section, something to refer to.
    SectionsTree tree(one_element_per_list());
    // The lambda first walks to its node with the mutable_ calls written in the table and then
    // hands it to the matching helper. The tree has to outlive this call only; what comes back is
    // null or a string literal and does not point into it.
    const char* fault = c.run(tree);
    // An EXPECT and not an ASSERT, so a faulty field does not keep the remaining cases from
    // running, and one run lists all the fields at fault. Streaming the pointer is fine although
    // it is null on success: the right-hand side is evaluated only when the expectation fails, and
    // then there is a text.
    EXPECT_TRUE(fault == nullptr) << fault;
  }
}

// Gathers the descriptors of a message and of everything nested in it, depth first, into a set the
// caller provides. The set is added to and not emptied, so calls for several sections build up one
// result, and a message class used in several places counts once. The recursion ends at fields
// without a child table; a message that contained itself, directly or through others, would never
// end it.
void collect_descriptors(const CTMessageTable& table, std::set<const CTField*>& out) {
  // Goes through the fields the generated table lists for this one message. Lists and single
  // sub-messages are treated alike: a table describes a kind of element once, no matter how many
  // elements a configuration holds.
  for (const CTFieldInfo& field : table.fields) {
    // The descriptor is fetched by a call and has to be the same object that instance() returns in
    // the case macros, because the test compares addresses and not names or numbers. It is
    // inserted before looking at the child, so a sub-message field counts as a field in its own
    // right.
    out.insert(field.descriptor());
    // A field with a child asks for two sorts of cases. For the tractor's pivot_offset that means
    // one CT_CLEAR_CHILD_CASE for the field itself and cases for x, y and z of the offset class.
    // Leaving out this step would let cases for nested fields look superfluous to the size
    // comparison at the end.
    if (field.child != nullptr) collect_descriptors(*field.child, out);
  }
}

// Root fields 1 to 18: the sections from GPS to advanced.
TEST(CTSectionDefaults, CasesCoverEveryFieldOfTheSections) {
  // What should be covered comes from the generated tables, and what is covered from the
  // hand-written cases. Keeping the two sources apart is what gives the test its force: a field
  // added to the tables turns up here without anyone touching the test.
  std::set<const CTField*> expected;
  // The walk starts one level below the root. The root's own fields, which stand for whole
  // sections, are not put into the set, because no case clears a section as a whole. Calling
  // collect_descriptors on the root table would demand cases for them, and for the later sections
  // too.
  for (const CTFieldInfo& section : CTPlanterConfig_table.fields) {
    // The limit goes by field number, so the order of the root table does not matter. The child is
    // used without a null check: each root field up to this number has to be a sub-message, and a
    // plain field placed in that range would break this line. Sections with higher numbers are
    // left out, and cases for them do not belong in the table above.
    if (section.number <= PlanterConfig::kAdvancedFieldNumber) collect_descriptors(*section.child, expected);
  }
  // A set as well, so that its size can be compared with the expected one. The repeated cases for
  // the offset class collapse here: x, y and z on eight nodes add three entries and not 24.
  std::set<const CTField*> covered;
  // Only the field pointer of each case is read. Nothing is run, so no tree is needed, and
  // coverage is judged even if cases fail in the other test.
  for (const ClearCase& c : clear_cases()) covered.insert(c.field);
  // Goes field by field, where comparing the two sets at once would only say that they differ.
  // Each field without a case is reported on its own, which tells a maintainer exactly what to
  // add.
  for (const CTField* field : expected) {
    // In a set the count is 0 or 1, so this asks whether there is at least one case for the field.
    // It does not ask for a case on every node that uses the class: for the offset fields a single
    // node would satisfy it, and the other seven are there by choice of the table. The message
    // gives the same name and number as the trace in the first test.
    EXPECT_TRUE(covered.count(field) == 1) << field->message_name << " field " << field->field_number;
  }
  // The loop above finds fields without a case; this finds the reverse. Once every expected field
  // is covered, equal sizes leave no room for an extra one. A case for a field of a section beyond
  // the limit would make the covered set one larger and fail here. One missing and one extra field
  // would balance out in the sizes, but then the loop has already reported the missing one.
  EXPECT_EQ(covered.size(), expected.size());
}

}  // namespace
}  // namespace veltrin::config
