/*
 * Seeds the doctor, service head and rate list tables through the shared connection, plays the
 * values each pick list leaves in Module1 before the slip screen takes them, and reads back what a
 * save stored. doctor, head and test insert rows and return their keys. The pick helpers set
 * Module1's selection fields inside answerFind for the matching find button. fillSlip seeds once
 * per fixture, caching the keys in opd, referrer, lab and tests, then fills a slip ready to save.
 * stored and storedLines reuse Module1::Rs, so any later OpenRs replaces the recordset they read.
 */
#include "slipfixture.h"

#include "registers/frm_Doc_Infor.h"
#include "registers/frm_Rate_List.h"
#include "registers/frm_patient_detail.h"
#include "ui/flexgrid.h"

using namespace wb;

qint64 SlipTest::doctor(const QString& name, const QString& status) {
    // The key is one past the largest Row_no, and coalesce makes it 1 on an empty table: with
    // doctors 1 and 2 stored, the next one gets 3.
    const qint64 key =
        Module1::Con->scalar(QStringLiteral("select coalesce(max(Row_no),0)+1 from doc")).toLongLong();
    Module1::Con->Execute(QStringLiteral("insert into doc (Row_no, doc_name, Status) values (?, ?, ?)"),
                          {key, name, status});
    return key;
}

qint64 SlipTest::head(const QString& name) {
    // The new key is read back as the largest Row_no, which is this row only while nothing else
    // inserts between the two statements.
    Module1::Con->Execute(QStringLiteral("insert into Services (S_name, S_code) values (?, 'CAT-')"), {name});
    return Module1::Con->scalar(QStringLiteral("select max(Row_no) from Services")).toLongLong();
}

qint64 SlipTest::test(qint64 headKey, const QString& name, double rate) {
    // The head's key goes into S_code, which ties the test to its head; the status text is stored
    // exactly as written here.
    Module1::Con->Execute(
        QStringLiteral("insert into Rate_List (S_code, Cata, Rate, Status) values (?, ?, ?, 'Rountine')"),
        {headKey, name, rate});
    return Module1::Con->scalar(QStringLiteral("select max(Row_no) from Rate_List")).toLongLong();
}

void SlipTest::pickDoctor(frm_Test_Slips& w, const QString& box, qint64 id, const QString& name,
                          const QString& status) {
    // "O" chooses the OPD doctor's find button; any other string chooses the referring doctor's.
    QAbstractButton* find = box == QLatin1String("O") ? w.ui()->cmd_find_opd_doc : w.ui()->cmd_find_Reff_doc;
    wbtest::answerFind<frm_Doc_Infor>(w, find, [&] {
        Module1::SelDocId = id;
        Module1::SelDocName = name;
        Module1::PickedPanelStatus = status;
    });
}

void SlipTest::pickTest(frm_Test_Slips& w, qint64 headKey, const QString& headName, qint64 testKey,
                        const QString& testName, double rate) {
    wbtest::answerFind<frm_Rate_List>(w, w.ui()->cmd_Rate_List, [&] {
        Module1::SelServiceId = headKey;
        Module1::SelServiceName = headName;
        Module1::SelRateId = testKey;
        Module1::SelRateTest = testName;
        Module1::SelRateAmount = rate;
    });
}

void SlipTest::pickPatient(frm_Test_Slips& w, const QString& name, const QString& father,
                           const QString& sex) {
    wbtest::answerFind<frm_patient_detail>(w, w.ui()->Find_Pat_Detail, [&] {
        // The patient id, telephone and card are fixed whatever name is passed, so cases can only
        // tell patients apart by name, father and sex.
        Module1::SelPatId = 7;
        Module1::SelPatName = name;
        Module1::SelPatFather = father;
        Module1::SelPatSex = sex;
        Module1::SelPatTel = QStringLiteral("0300-1234567");
        Module1::SelPatCard = QStringLiteral("C-9");
    });
}

void SlipTest::addTest(frm_Test_Slips& w, qint64 headKey, const QString& headName, qint64 testKey,
                       const QString& testName, double rate) {
    pickTest(w, headKey, headName, testKey, testName, rate);
    // The add handler is called directly, after the pick has filled the line's boxes.
    w.cmd_ADD_1_Click();
}

void SlipTest::fillSlip(frm_Test_Slips& w, const QString& patient, int count) {
    // Keys from doctor start at 1, so opd == 0 means this fixture has not seeded yet, and later
    // calls reuse the same rows.
    if (opd == 0) {
        opd = doctor(QStringLiteral("DR. AHMED"));
        referrer = doctor(QStringLiteral("DR. BUTT"));
        lab = head(QStringLiteral("LABORATORY"));
        // Seeds TEST 1 to TEST 4 at 100, 200, 300 and 400, so fillSlip can add at most four lines.
        for (int i = 1; i <= 4; ++i)
            tests.append(test(lab, QStringLiteral("TEST %1").arg(i), 100.0 * i));
    }
    if (w.ui()->Find_Pat_Detail->isEnabled()) // an in-patient comes with the admission
        pickPatient(w, patient, QStringLiteral("FATHER OF ") + patient);
    w.ui()->txt_age->setText(QStringLiteral("30"));
    pickDoctor(w, QStringLiteral("O"), opd, QStringLiteral("DR. AHMED"));
    pickDoctor(w, QStringLiteral("R"), referrer, QStringLiteral("DR. BUTT"));
    // Line i is TEST i+1 at 100*(i+1), matching the seeded rates. The default count of 2 gives 100
    // + 200 = 300.
    for (int i = 0; i < count; ++i)
        addTest(w, lab, QStringLiteral("LABORATORY"), tests[i], QStringLiteral("TEST %1").arg(i + 1),
                100.0 * (i + 1));
    if (w.ui()->txt_cash_rece->text().isEmpty())
        w.ui()->txt_cash_rece->setText(QStringLiteral("0")); // a free slip, unless the case types the cash
}

QVariant SlipTest::stored(qint64 key, const QString& column) {
    Module1::OpenRs(QStringLiteral("select * from SLIPS_MASTER where Row_no = ?"), {key});
    // A key that matches no slip gives a null QVariant, which callers can test with isNull.
    if (Module1::Rs->RecordCount() < 1)
        return {};
    Module1::Rs->MoveFirst();
    return Module1::Rs->Fields(column);
}

QStringList SlipTest::storedLines(qint64 key) {
    Module1::OpenRs(
        QStringLiteral("select service, rate_list, test_rate, slip_date from SLIP_DETAIL where Row_no = ? "
                       "order by Line_no"),
        {key});
    QStringList out;
    // Rows come in Line_no order. Each row gives "service:rate_list:test_rate", for example
    // "5:12:100". slip_date is selected but is not part of the text.
    for (int r = 0; r < Module1::Rs->RecordCount(); ++r) {
        Module1::Rs->Move(r);
        out << QStringLiteral("%1:%2:%3")
                   .arg(Module1::Rs->text(QStringLiteral("service")),
                        Module1::Rs->text(QStringLiteral("rate_list")),
                        Module1::Rs->text(QStringLiteral("test_rate")));
    }
    return out;
}

int SlipTest::slipCount() {
    // Counts every header row, cancelled slips included.
    return Module1::Con->scalar(QStringLiteral("select count(*) from SLIPS_MASTER")).toInt();
}

QStringList SlipTest::lineTexts(frm_Test_Slips& w, int col) {
    // Reads one column of the entry grid, which holds the lines being billed.
    return wbtest::gridColumn(*w.ui()->MshEntry, col);
}
