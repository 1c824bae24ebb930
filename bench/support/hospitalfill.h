#pragma once

#include "data/connection.h"

// A hospital's data as the typing benchmark meets them, the same on every run (fixed seeds), for
// `rows` patients: as many admissions and slips, a tenth as many birth, death and discharge
// certificates, and registers of a hospital's size (300 doctors and 40 panel doctors, 2,000
// employees, 40 service heads of 50 tests each). Names from Names (names.h). Codes as the program
// makes them ("PAT-", "DC-" and "DIS-" with the key, so in key order); registration numbers and slip
// references from numbers() (half in key order, half not). Certificate i is of admission
// 10 i + i mod 10, so their registration numbers are shared out as the admissions' are. Each
// table is written as an import writes it, a transaction every 10,000 rows.
namespace wbbench {

void fillHospital(wb::Connection& con, int rows);

} // namespace wbbench
