/*
 * Fills a hospital's tables for the benchmarks with rows that come out the same on every run.
 * fillHospital writes the patients first, then the registers through fillRegisters, then
 * admissions, the three kinds of certificates and the slips, each through insertRows. Later tables
 * reach earlier rows through vectors filled while those rows are made: the patients' names and
 * sexes, and the patient of each admission. The order of the inserts is therefore required. Every
 * random value comes from fixed-seed generators drawn in a fixed order, and braced lists evaluate
 * their elements left to right, so the draws within a row keep their order too.
 */
#include "hospitalfill.h"

#include "names.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QTime>
#include <random>

namespace wbbench {

namespace {

// Doctor numbers given to admissions, certificates and slips are drawn from 1 to Doctors, so the
// panel doctors (rows Doctors + 1 on) are never picked there.
constexpr int Doctors = 300, Panels = 40, Employees = 2000, Heads = 40, TestsPerHead = 50;

// Rate_List cycles through these with i % 10, so the list must hold exactly ten.
const char* const Tests[] = {"BLOOD CP", "X-RAY CHEST", "ULTRASOUND", "ECG",   "URINE RE",
                             "LFT",      "RFT",         "LIPID",      "HBA1C", "CT SCAN"};
// Employees cycle through these with i % 6, so the list must hold exactly six.
const char* const Designations[] = {"NURSE", "WARD BOY", "RECEPTIONIST", "CASHIER", "TECHNICIAN", "GUARD"};

// The registers of a hospital's size: doctors and panel doctors, service heads and their tests,
// employees.
void fillRegisters(wb::Connection& con, Names& names) {
    // Row keys run from 1 to 340; the first 300 rows are marked Doctor and the rest Panel, and
    // clinics cycle 1 to 12 and blocks 1 to 5 (i = 13 gives CLINIC 2, BLOCK 4).
    insertRows(con, QStringLiteral("doc"),
               {"Row_no", "doc_code", "doc_name", "doc_des", "doc_tel", "doc_clinic", "doc_loca", "Status"},
               Doctors + Panels, [&](int i) {
                   return QVariantList{i + 1,
                                       QStringLiteral("DOC-%1").arg(i + 1),
                                       QStringLiteral("DR ") + names.next(),
                                       QStringLiteral("CONSULTANT"),
                                       names.phone(),
                                       QStringLiteral("CLINIC %1").arg(i % 12 + 1),
                                       QStringLiteral("BLOCK %1").arg(i % 5 + 1),
                                       i < Doctors ? "Doctor" : "Panel"};
               });
    // The heads are given no Row_no, so the database assigns their keys, which are read back
    // below.
    insertRows(con, QStringLiteral("Services"), {"S_name", "S_code"}, Heads, [](int i) {
        return QVariantList{QStringLiteral("DEPARTMENT %1").arg(i + 1), "CAT-"};
    });
    QVector<qint64> heads;
    // The heads' keys in key order, so that test i belongs to head number i / 50 whatever keys the
    // database gave.
    QSqlQuery q = con.query(QStringLiteral("select Row_no from Services order by Row_no"));
    while (q.next())
        heads << q.value(0).toLongLong();
    // Ends the select before the same connection is written to again.
    q.finish();
    insertRows(con, QStringLiteral("Rate_List"), {"S_code", "Cata", "Rate", "Status"},
               static_cast<int>(heads.size()) * TestsPerHead, [&](int i) {
                   // Tests 0 to 49 go to the first head, 50 to 99 to the second, and so on; i = 23
                   // is named "ECG 24" and priced 100 + 23 * 50 = 1250, and prices range from 100
                   // to 1900 as i % 37 cycles.
                   return QVariantList{heads[i / TestsPerHead],
                                       QStringLiteral("%1 %2").arg(QLatin1String(Tests[i % 10])).arg(i + 1),
                                       100 + i % 37 * 50, "Y"};
               });
    insertRows(con, QStringLiteral("Employees"), {"Row_no", "Emp_no", "Emp_name", "Designation", "Relation"},
               Employees, [&](int i) {
                   return QVariantList{i + 1, QStringLiteral("EMP-%1").arg(i + 1), names.next(),
                                       QLatin1String(Designations[i % 6]), "Self"};
               });
}

} // namespace

void fillHospital(wb::Connection& con, int rows) {
    const int n = rows;
    // Each kind of certificate gets a tenth as many rows as there are patients: 1,000 patients
    // give 100 birth, 100 death and 100 discharge certificates.
    const int certificates = n / 10;
    const QDate today(2026, 12, 8);
    Names names;
    // This second stream supplies fathers, phones, addresses and the registers, so the patients'
    // own names come from `names` alone.
    Names others(31); // fathers, doctors, employees
    // The one generator for every other random value; its draws follow the order of the inserts
    // below.
    std::mt19937 random(3);
    const auto uniform = [&](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    // Turns minutes past midnight into a time: 0 to 1439 cover the day, and 615 gives 10:15.
    const auto at = [&](int minutes) { return QTime(0, 0).addSecs(60 * minutes); };
    // Filled while the patients are written and read by later tables; the index is the patient's
    // row number minus one.
    QVector<QString> patientNames(n);
    QVector<bool> men(n);
    insertRows(con, QStringLiteral("Patient_Slips"),
               {"Row_no", "Code_no", "Pat_name", "Fat_name", "Sex", "Pat_date", "Tel_no", "Addr"}, n,
               [&](int i) {
                   bool male = false;
                   // next() reports the sex of the name it returns, so Sex agrees with Pat_name.
                   patientNames[i] = names.next(&male);
                   men[i] = male;
                   // Dates step back one day per row from the fixed day and repeat every 3,000
                   // rows.
                   return QVariantList{i + 1,
                                       QStringLiteral("PAT-%1").arg(i + 1),
                                       patientNames[i],
                                       others.next(),
                                       male ? "M" : "F",
                                       today.addDays(-(i % 3000)),
                                       others.phone(),
                                       others.address()};
               });
    // Runs after the patients, so it continues the `others` stream where the fathers' names left
    // it, the same way on every run.
    fillRegisters(con, others);
    // Admission i is of a patient registered at random.
    const QVector<int> regs = numbers(n, 2);
    // The 1-based patient row of each admission; the certificates use it to find that patient's
    // name and sex.
    QVector<int> admitted(n);
    insertRows(con, QStringLiteral("Addmission"),
               {"Row_no", "Ipd_code", "Reg_no", "admdate", "Pat_row_id", "Age", "Yr", "Room_no", "Tel_no",
                "Addr", "consultant", "duty_doc", "reff_doc", "Shift", "admtime"},
               n, [&](int i) {
                   // Drawn before the row is built so it can be recorded. Several admissions may
                   // share a patient, and some patients have none.
                   admitted[i] = uniform(1, n);
                   // The consultant, duty and referring doctors are drawn separately; every third
                   // admission (i % 3 == 0) is on shift N and the rest on M.
                   return QVariantList{i + 1,
                                       QStringLiteral("IPD-%1").arg(i + 1),
                                       QStringLiteral("R-%1").arg(regs[i]),
                                       today.addDays(-(i % 3000)),
                                       admitted[i],
                                       uniform(1, 90),
                                       "Y",
                                       QStringLiteral("ROOM %1").arg(uniform(1, 120)),
                                       others.phone(),
                                       others.address(),
                                       uniform(1, Doctors),
                                       uniform(1, Doctors),
                                       uniform(1, Doctors),
                                       i % 3 == 0 ? "N" : "M",
                                       at(uniform(0, 1439))};
               });
    // Gives the admission behind certificate i. Because certificates = n / 10, the value 10 i + i
    // % 10 stays below n and the modulo never wraps: at n = 1,000, i = 37 gives 377 and i = 99
    // gives 999.
    const auto admission = [&](int i) { return (10 * i + i % 10) % n; };
    const auto reg = [&](int i) { return QStringLiteral("R-%1").arg(regs[admission(i)]); };
    // admitted holds 1-based rows while men is indexed from 0, hence the minus one.
    const auto sex = [&](int i) { return men[admitted[admission(i)] - 1] ? "M" : "F"; };
    // A third stream used only for mothers, so all of them get women's names.
    Names mothers(37);
    insertRows(con, QStringLiteral("Brith_Certificate"),
               {"row_no", "serial_no", "reg_no", "delivery_no", "mother_name", "father_name", "sex", "weight",
                "date_brith", "time_brith", "address", "duty_doc", "issu_date", "issu_time", "shift"},
               certificates, [&](int i) {
                   // Weights run from 2.5 to 4.0 in steps of 0.001; the child's sex is drawn
                   // independently of any patient.
                   return QVariantList{i + 1,
                                       QStringLiteral("Brith-%1").arg(i + 1),
                                       reg(i),
                                       QStringLiteral("DEL-%1").arg(i + 1),
                                       mothers.woman(),
                                       others.next(),
                                       uniform(0, 1) ? "MALE" : "FEMALE",
                                       2.5 + uniform(0, 1500) / 1000.0,
                                       today.addDays(-(i % 3000)),
                                       at(uniform(0, 1439)),
                                       others.address(),
                                       uniform(1, Doctors),
                                       today.addDays(-(i % 3000)),
                                       at(uniform(0, 1439)),
                                       "M"};
               });
    insertRows(con, QStringLiteral("Death_Certificate"),
               {"Row_no", "Ser_no", "Add_no", "Date_of_Death", "Place_of_death", "Consultant", "Sex", "Age",
                "Duty_doc", "Issu_date", "Issu_time"},
               certificates, [&](int i) {
                   // Uses the same registration number as the birth certificate with the same i,
                   // and the sex of the admitted patient.
                   return QVariantList{i + 1,
                                       QStringLiteral("DC-%1").arg(i + 1),
                                       reg(i),
                                       today.addDays(-(i % 3000)),
                                       "WARD",
                                       uniform(1, Doctors),
                                       sex(i),
                                       uniform(40, 95),
                                       uniform(1, Doctors),
                                       today.addDays(-(i % 3000)),
                                       at(uniform(0, 1439))};
               });
    insertRows(con, QStringLiteral("Discharge_Certificate"),
               {"Row_no", "Ser_No", "Reg_No", "Date_of_Addmision", "Pat_name", "Sex", "Age", "Consul",
                "Issu_date", "Issu_time"},
               certificates, [&](int i) {
                   // Takes the name of the admitted patient, found through the same admission as
                   // the registration number.
                   return QVariantList{i + 1,
                                       QStringLiteral("DIS-%1").arg(i + 1),
                                       reg(i),
                                       today.addDays(-(i % 3000)),
                                       patientNames[admitted[admission(i)] - 1],
                                       sex(i),
                                       uniform(1, 90),
                                       uniform(1, Doctors),
                                       today.addDays(-(i % 3000)),
                                       at(uniform(0, 1439))};
               });
    // Slip i is of a patient registered at random, under its patient's name.
    const QVector<int> references = numbers(n, 5);
    // Each slip draws its patient from 0 to n - 1, which is already an index into the vectors. The
    // amount is 100 to 5,000 in hundreds, with no discount or balance, and every fifth slip is
    // IPD.
    insertRows(con, QStringLiteral("SLIPS_MASTER"),
               {"Row_no", "Slip_code", "Slip_date", "Slip_Time", "User_Name", "Shift", "p_name", "Sex",
                "opd_doc", "r_doc", "status", "amount", "discount", "n_amou", "Cash_rece", "Bal"},
               n, [&](int i) {
                   const int patient = uniform(0, n - 1);
                   const QDate day = today.addDays(-(i % 3000));
                   const int amount = 100 * uniform(1, 50);
                   return QVariantList{i + 1,
                                       QStringLiteral("S-%1").arg(references[i]),
                                       day,
                                       QDateTime(day, at(uniform(0, 1439))),
                                       QStringLiteral("CASHIER %1").arg(i % 7 + 1),
                                       i % 3 == 0 ? "N" : "M",
                                       patientNames[patient],
                                       men[patient] ? "M" : "F",
                                       uniform(1, Doctors),
                                       uniform(1, Doctors),
                                       i % 5 == 0 ? "IPD" : "OPD",
                                       amount,
                                       0,
                                       amount,
                                       amount,
                                       0};
               });
    // Gathers statistics for the embedded engine's query planner once every table is full.
    if (con.engine() == wb::Engine::Sqlite)
        con.Execute(QStringLiteral("analyze"));
}

} // namespace wbbench
