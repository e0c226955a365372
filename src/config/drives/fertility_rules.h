// Rules of the liquid fertility section: the two
// products, their rate lists, row flags and swath sections, and the order
// of the saved tank mixes.
#pragma once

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
class PlanterConfig;
class PlanterConfig_Fertility;

inline constexpr int kFertilityProductCount = 2;
inline constexpr int kLiquidRateCount = 8;

// Makes the fertility section when missing and appends default products
// until there are two; pads every product's liquid_rate with zeros to eight
// entries. With kDose HD, kDose or Meridox, products 0 and 1 then get
// row_enabled from enabled_rows and num_rows and, unless their
// control_style is DISABLED or their swath_control_style is CUSTOM, one
// section per row: section_count = min(num_rows, 54), row_section 0, 1, ...
// The tree form writes an appended product whole into its overlay.
void update_fertility_sections(PlanterConfig& config);
void update_fertility_sections(CTPlanterConfig& config);

// Whether the section names a liquid application system: kDose HD, kDose or
// Meridox as the system or as some product's control style.
bool liquid_application_configured(const PlanterConfig_Fertility& fertility);

// Whether row modules pump the liquid: kDose HD or kDose as the system or as
// some product's control style.
bool fertility_has_srm_liquid(const PlanterConfig_Fertility& fertility);

// Meridox, or kDose HD, as the system or as some product's control style.
bool has_meridox_system(const PlanterConfig_Fertility& fertility);
bool has_kdose_hd_system(const PlanterConfig_Fertility& fertility);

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

}  // namespace veltrin::config
