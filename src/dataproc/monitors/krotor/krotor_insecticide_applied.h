// The kRotor insecticide meters as the field summary reads what a planting
// step applied: per planter row the rate its section commands (the row's
// current variable-rate target, pounds per acre) and whether its meter
// applies it.
#pragma once

#include <array>

#include "dataproc/field_summary/product_step.h"
#include "packets/krotor_insecticide_status.h"

// A row applies while its meter is active and its rate is above 0.
void krotor_insecticide_applied_rows(const KRotorInsecticideStatus& status,
                                     std::array<InsecticideRowStatus, kProductRows>& rows);
