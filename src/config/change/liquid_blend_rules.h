// The saved tank mixes of the fertility section, kept sorted by name: the
// name order, the sort, the copy of a mix into a tracked blend, and the
// storing of a mix into the change set's list.
#pragma once

#include "config/change_set.h"
#include "config/validation_result.h"

namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace veltrin::config {

template <class W>
class CTRepeatedMessage;
class CTLiquidProduct;
class CTPlanterConfig;
class LiquidProduct;

inline constexpr char kInvalidMixNameText[] = "Invalid mix name";

// Byte order of blend_name; a name sorts before every longer name it begins.
bool blend_name_less(const LiquidProduct& a, const LiquidProduct& b);

// Sorts the saved mixes by blend_name; equal names keep their order (the
// tracked list by insertion, rewritten only when the order changes).
void sort_liquid_blends(google::protobuf::RepeatedPtrField<LiquidProduct>* blends);
void sort_liquid_blends(CTRepeatedMessage<CTLiquidProduct>* blends);

// Makes the tracked blend equal to source, every field written into the
// change with its presence bit: name, quantity and units, then the
// ingredients (extra ones removed from the end, missing ones appended), each
// with its catalogue product and company (message defaults where the source
// has none), quantity and units.
void copy_liquid_blend(const LiquidProduct& source, CTLiquidProduct& blend);

// Stores the mix in the change set's saved mixes: the first blend of the
// same name (byte for byte) is overwritten in place; without one the mix is
// appended and the list sorted. A mix without a name writes nothing and
// gives the failure "Invalid mix name" (translated), for the caller to
// validate with.
ValidationResult store_liquid_blend(ChangeSet<CTPlanterConfig> handle, const LiquidProduct& mix);

}  // namespace veltrin::config
