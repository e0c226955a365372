/*
 * Supplies the translated label of the unavailable mode and a strict order that puts higher
 * priorities first.
 */
#include "mapping/terravo/model/rx_prod.h"

#include "i18n/language.h"

namespace terravo::model {

std::string RxProdUnavailMode::get_label() const { return translate("Not Available"); }

bool compare_by_priority(const RxProdMode* a, const RxProdMode* b) { return a->get_priority() > b->get_priority(); }

}  // namespace terravo::model
