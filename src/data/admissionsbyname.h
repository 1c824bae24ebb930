#pragma once

#include <QString>
#include <QVariantList>

namespace wb {

class Connection;

// The admissions' list by their patients' names (`Addmission_by_name`: each admission's key with its
// patient's name and key, Null where the patient row is missing, and its registration number, kept
// in step with both tables). Its indexes give the admissions in their patients' name order, in the
// admission list's order (registration number, newest first) and in key order, each with the name
// it is searched by; so every list of admissions searched by patient name is one walk of it.
namespace AdmissionsByName {

// The list `n` with each listed admission `a` read by its key (on the server written so, since its
// guess of a filter's share could have it read every admission to join them).
QString from(Connection& con);

// "the admission's patient's name (n.Pat_name) contains the text", as TextSearch::contains matches it;
// its parameters are appended to `params`. Where many patients hold the text, a test of each row
// that a walk of one of the list's orders passes; otherwise the admissions are found through the
// list's name index, one look-up for each name that holds the text, and then put in order (in key
// order without sorting them). `reach` as TextSearch::manyListed's: a list in another order than the
// key's sorts what it finds, and is walked further first where the walk's test is cheap (the
// embedded engine).
QString nameContains(Connection& con, const QString& text, QVariantList& params, double reach = 1);

} // namespace AdmissionsByName

} // namespace wb
