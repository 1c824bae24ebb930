// Every keystroke of typing, as a user types it, in every search window, on data shaped like a
// hospital's (bench/support/hospitalfill.h: WARDBOOK_BENCH_ROWS patients, admissions and slips,
// default 1,000,000, a tenth as many birth, death and discharge certificates). Each window is typed
// one text of each shape: a name no one holds, a full name one patient in 20,000 holds (through a first
// name 0.5% hold), a common full name (through a word a quarter hold), a first name with the common
// surname; codes and numbers whose prefixes, typed a key at a time, are held by 50%, 10%, 1%, 0.1%
// and 0.01% of the rows, in key order and out of it, and one held by none. Besides: every list
// window's opening, scrolling the observation grid to row 50,000, and the memory with every window
// open and after they close. On the embedded database and (when WARDBOOK_TEST_PG names a server) on
// PostgreSQL; the rows are written once, as an import writes them, and kept between runs (the
// embedded file in the temporary folder, brought to the program's newest schema when reused).
// `Shares/<engine>` counts, by a plain scan, how many rows each prefix of each text matches.
#include "certificates/Brith_Certificate.h"
#include "certificates/frm_Death_Cer.h"
#include "certificates/frm_Discharge_Cer.h"
#include "data/dialect.h"
#include "inpatient/frm_Addmission.h"
#include "inpatient/frm_Observation.h"
#include "registers/frm_Doc_Infor.h"
#include "registers/frm_Employee.h"
#include "registers/frm_Rate_List.h"
#include "registers/frm_patient_detail.h"
#include "session/module1.h"
#include "slips/frm_Add_Search.h"
#include "slips/frm_Test_Slips.h"
#include "ui/flexgrid.h"
#include "ui_Brith_Certificate.h"
#include "ui_frm_Add_Search.h"
#include "ui_frm_Addmission.h"
#include "ui_frm_Death_Cer.h"
#include "ui_frm_Discharge_Cer.h"
#include "ui_frm_Doc_Infor.h"
#include "ui_frm_Employee.h"
#include "ui_frm_Observation.h"
#include "ui_frm_Rate_List.h"
#include "ui_frm_Test_Slips.h"
#include "ui_frm_patient_detail.h"

#include "benchdb.h"
#include "benchmain.h"
#include "hospitalfill.h"
#include "memory.h"
#include "typing.h"

#include <QApplication>
#include <QDir>
#include <QSet>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

namespace {

int rows() {
    const int n = qEnvironmentVariableIntValue("WARDBOOK_BENCH_ROWS");
    return n > 0 ? n : 1000000;
}

// The data's shape is part of the names: a catalogue or file of an older shape is never reused.
bool connect(benchmark::State& state, wb::Engine engine) {
    return wbbench::openShared(
        state, engine,
        {.postgresDatabase = QStringLiteral("wb_bench_typing3_%1").arg(rows()),
         .sqliteFile = QDir::temp().filePath(QStringLiteral("wardbook-typing3-%1.sqlite").arg(rows())),
         .countQuery = QStringLiteral("select count(*) from SLIPS_MASTER"),
         .rows = rows(),
         .emptied = {"SLIPS_MASTER", "Discharge_Certificate", "Death_Certificate", "Brith_Certificate",
                     "Addmission", "Employees", "Rate_List", "Services", "doc", "Patient_Slips"},
         .imported = true,
         .fill = [](wb::Connection& con) { wbbench::fillHospital(con, rows()); }});
}

// A window as a user meets it: loaded, shown, on its search page where it has one, painted.
template <class W> std::unique_ptr<W> shown() {
    auto w = std::make_unique<W>();
    w->Form_Load();
    w->resize(1000, 600);
    w->show();
    if constexpr (requires { w->ui()->SSTab1; })
        w->ui()->SSTab1->setCurrentIndex(1);
    return w;
}

template <class W> QLineEdit* searchBox(W* w) {
    if constexpr (requires { w->ui()->txt_s_value; })
        return w->ui()->txt_s_value;
    else
        return w->ui()->txt_s_val;
}

// `criterion` is the position of the criterion in the window's list (none for a window without one).
template <class W>
void typing(benchmark::State& state, wb::Engine engine, int criterion, const QString& text) {
    if (!connect(state, engine))
        return;
    {
        std::unique_ptr<W> w;
        wbbench::settle(nullptr, [&] { w = shown<W>(); });
        if constexpr (requires { w->ui()->cmb_s_cri; })
            wbbench::settle(w.get(), [&] { w->ui()->cmb_s_cri->setCurrentIndex(criterion); });
        wbbench::timeTyping(state, searchBox(w.get()), text);
    }
    wbbench::closeShared();
}

// The window opened, loaded, on its search page and painted (until it has painted for the last time).
template <class W> void opening(benchmark::State& state, wb::Engine engine) {
    if (!connect(state, engine))
        return;
    QVector<double> times;
    for (auto _ : state) {
        std::unique_ptr<W> w;
        const double ms = wbbench::settle(nullptr, [&] { w = shown<W>(); });
        times << ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["first_ms"] = times.value(0);
    state.counters["median_ms"] = wbbench::percentile(times.mid(1), 0.5);
    wbbench::memoryCounters(state);
    wbbench::closeShared();
}

void observationScrolling(benchmark::State& state, wb::Engine engine) {
    if (!connect(state, engine))
        return;
    {
        std::unique_ptr<frm_Observation> w;
        wbbench::settle(nullptr, [&] { w = shown<frm_Observation>(); });
        w->ui()->cmb_s_cri->setCurrentText(QStringLiteral("Date"));
        wbbench::timeScrolling(state, w->Msh, std::min(50000, rows() - 1), [&] { w->FillGird(); });
        state.counters["scrolled_MiB"] = wbbench::memoryMiB("VmRSS"); // the grid at row 50,000
    }
    wbbench::closeShared();
}

// Every window of these lists opened once, then closed again: run it in a process of its own
// (--benchmark_filter=EveryWindow) for figures that earlier runs do not colour.
void everyWindow(benchmark::State& state, wb::Engine engine) {
    if (!connect(state, engine))
        return;
    const double idle = wbbench::memoryMiB("VmRSS");
    double open = 0;
    double closed = 0;
    double trimmed = 0;
    for (auto _ : state) {
        {
            std::unique_ptr<frm_patient_detail> a;
            std::unique_ptr<frm_Addmission> b;
            std::unique_ptr<frm_Observation> c;
            std::unique_ptr<frm_Death_Cer> d;
            std::unique_ptr<frm_Discharge_Cer> e;
            wbbench::settle(nullptr, [&] {
                a = shown<frm_patient_detail>();
                b = shown<frm_Addmission>();
                c = shown<frm_Observation>();
                d = shown<frm_Death_Cer>();
                e = shown<frm_Discharge_Cer>();
            });
            open = wbbench::memoryMiB("VmRSS");
        }
        wbbench::settle(nullptr, [] {});
        closed = wbbench::memoryMiB("VmRSS");
        malloc_trim(0); // what is still held, apart from what the allocator keeps for reuse
        trimmed = wbbench::memoryMiB("VmRSS");
    }
    state.counters["idle_MiB"] = idle;
    state.counters["open_MiB"] = open;
    state.counters["closed_MiB"] = closed;
    state.counters["closed_trimmed_MiB"] = trimmed;
    state.counters["peak_MiB"] = wbbench::memoryMiB("VmHWM");
    wbbench::closeShared();
}

using Typing = void (*)(benchmark::State&, wb::Engine, int, const QString&);

// One text typed in one window under one criterion; `table` and `column` are what the criterion
// searches, for the count of the rows each prefix matches.
struct Typed {
    const char* window;
    Typing run;
    const char* criterion;
    int index;
    const char* table;
    const char* column;
    const char* text;
};

// The texts of each shape (the shares at 1,000,000 rows). Names: none; "NOREEN" 0.5%, "NOREEN KAZMI"
// 0.005%; "MUHAMMAD" 24%, "MUHAMMAD ALI KHAN" 0.9%; "ZAINAB" 0.9%, "ZAINAB KHAN" 0.14%.
// Registration numbers and slip references (numbers()): "R-14999" through 50%, 10%, 1%, 0.1% and 0.01%
// out of key order, "R-99999" through 10% to 0.001% in key order, "R-3" none. Codes made from the key:
// "PAT-12345" and "DC-12345" through 11% to 0.001%, "PAT-0" none.
const Typed Texts[] = {
    {"Patient", typing<frm_patient_detail>, "Patient Name", 0, "Patient_Slips", "Pat_name", "QXZ"},
    {"Patient", typing<frm_patient_detail>, "Patient Name", 0, "Patient_Slips", "Pat_name", "NOREEN KAZMI"},
    {"Patient", typing<frm_patient_detail>, "Patient Name", 0, "Patient_Slips", "Pat_name",
     "MUHAMMAD ALI KHAN"},
    {"Patient", typing<frm_patient_detail>, "Patient Name", 0, "Patient_Slips", "Pat_name", "ZAINAB KHAN"},
    {"Patient", typing<frm_patient_detail>, "Patient Code", 1, "Patient_Slips", "Code_no", "PAT-0"},
    {"Patient", typing<frm_patient_detail>, "Patient Code", 1, "Patient_Slips", "Code_no", "PAT-12345"},
    {"Doctor", typing<frm_Doc_Infor>, "Doctor Name", 0, "doc", "doc_name", "QXZ"},
    {"Doctor", typing<frm_Doc_Infor>, "Doctor Name", 0, "doc", "doc_name", "MUHAMMAD ALI KHAN"},
    {"RateList", typing<frm_Rate_List>, "Test", -1, "Rate_List", "Cata", "QXZ"},
    {"RateList", typing<frm_Rate_List>, "Test", -1, "Rate_List", "Cata", "BLOOD CP 1"},
    {"Employee", typing<frm_Employee>, "Employee Name", 0, "Employees", "Emp_name", "QXZ"},
    {"Employee", typing<frm_Employee>, "Employee Name", 0, "Employees", "Emp_name", "MUHAMMAD ALI KHAN"},
    {"Employee", typing<frm_Employee>, "Employee Code", 1, "Employees", "Emp_no", "EMP-123"},
    {"Slips", typing<frm_Test_Slips>, "Patient Name", 0, "SLIPS_MASTER", "p_name", "QXZ"},
    {"Slips", typing<frm_Test_Slips>, "Patient Name", 0, "SLIPS_MASTER", "p_name", "NOREEN KAZMI"},
    {"Slips", typing<frm_Test_Slips>, "Patient Name", 0, "SLIPS_MASTER", "p_name", "MUHAMMAD ALI KHAN"},
    {"Slips", typing<frm_Test_Slips>, "Patient Name", 0, "SLIPS_MASTER", "p_name", "ZAINAB KHAN"},
    {"Slips", typing<frm_Test_Slips>, "Slip Code", 1, "SLIPS_MASTER", "Slip_code", "S-3"},
    {"Slips", typing<frm_Test_Slips>, "Slip Code", 1, "SLIPS_MASTER", "Slip_code", "S-14999"},
    {"Slips", typing<frm_Test_Slips>, "Slip Code", 1, "SLIPS_MASTER", "Slip_code", "S-99999"},
    {"Admission", typing<frm_Addmission>, "Reg No", 0, "Addmission", "Reg_no", "R-3"},
    {"Admission", typing<frm_Addmission>, "Reg No", 0, "Addmission", "Reg_no", "R-14999"},
    {"Admission", typing<frm_Addmission>, "Reg No", 0, "Addmission", "Reg_no", "R-99999"},
    {"Admission", typing<frm_Addmission>, "Patient Name", 1, "Patient_Slips", "Pat_name", "QXZ"},
    {"Admission", typing<frm_Addmission>, "Patient Name", 1, "Patient_Slips", "Pat_name", "NOREEN KAZMI"},
    {"Admission", typing<frm_Addmission>, "Patient Name", 1, "Patient_Slips", "Pat_name",
     "MUHAMMAD ALI KHAN"},
    {"Admission", typing<frm_Addmission>, "Patient Name", 1, "Patient_Slips", "Pat_name", "ZAINAB KHAN"},
    {"AdmissionSearch", typing<frm_Add_Search>, "Patient Name", -1, "Patient_Slips", "Pat_name", "QXZ"},
    {"AdmissionSearch", typing<frm_Add_Search>, "Patient Name", -1, "Patient_Slips", "Pat_name",
     "NOREEN KAZMI"},
    {"AdmissionSearch", typing<frm_Add_Search>, "Patient Name", -1, "Patient_Slips", "Pat_name",
     "MUHAMMAD ALI KHAN"},
    {"AdmissionSearch", typing<frm_Add_Search>, "Patient Name", -1, "Patient_Slips", "Pat_name",
     "ZAINAB KHAN"},
    {"Observation", typing<frm_Observation>, "Reg No", 0, "Addmission", "Reg_no", "R-3"},
    {"Observation", typing<frm_Observation>, "Reg No", 0, "Addmission", "Reg_no", "R-14999"},
    {"Observation", typing<frm_Observation>, "Reg No", 0, "Addmission", "Reg_no", "R-99999"},
    {"Observation", typing<frm_Observation>, "Patient Name", 1, "Patient_Slips", "Pat_name", "QXZ"},
    {"Observation", typing<frm_Observation>, "Patient Name", 1, "Patient_Slips", "Pat_name", "NOREEN KAZMI"},
    {"Observation", typing<frm_Observation>, "Patient Name", 1, "Patient_Slips", "Pat_name",
     "MUHAMMAD ALI KHAN"},
    {"Observation", typing<frm_Observation>, "Patient Name", 1, "Patient_Slips", "Pat_name", "ZAINAB KHAN"},
    {"Birth", typing<Brith_Certificate>, "Mother Name", 0, "Brith_Certificate", "mother_name", "QXZ"},
    {"Birth", typing<Brith_Certificate>, "Mother Name", 0, "Brith_Certificate", "mother_name",
     "NOREEN KAZMI"},
    {"Birth", typing<Brith_Certificate>, "Mother Name", 0, "Brith_Certificate", "mother_name", "ZAINAB KHAN"},
    {"Birth", typing<Brith_Certificate>, "Reg No", 1, "Brith_Certificate", "reg_no", "R-14999"},
    {"Death", typing<frm_Death_Cer>, "Serial No", 0, "Death_Certificate", "Ser_no", "DC-0"},
    {"Death", typing<frm_Death_Cer>, "Serial No", 0, "Death_Certificate", "Ser_no", "DC-12345"},
    {"Death", typing<frm_Death_Cer>, "Addmission No", 2, "Death_Certificate", "Add_no", "R-14999"},
    {"Discharge", typing<frm_Discharge_Cer>, "Serial No", 0, "Discharge_Certificate", "Ser_No", "DIS-0"},
    {"Discharge", typing<frm_Discharge_Cer>, "Serial No", 0, "Discharge_Certificate", "Ser_No", "DIS-12345"},
    {"Discharge", typing<frm_Discharge_Cer>, "Reg No", 1, "Discharge_Certificate", "Reg_No", "R-14999"},
};

// How many rows each prefix of each text matches (a plain scan), as the label: "R-1:50.0% | ...".
void shares(benchmark::State& state, wb::Engine engine) {
    if (!connect(state, engine))
        return;
    wb::Connection& con = *Module1::Con;
    for (auto _ : state) {
        QStringList label;
        QSet<QString> counted;
        for (const Typed& t : Texts) {
            const QString what = QStringLiteral("%1.%2 \"%3\"").arg(t.table, t.column, t.text);
            if (counted.contains(what))
                continue;
            counted.insert(what);
            const double all = con.scalar(QStringLiteral("select count(*) from %1").arg(t.table)).toDouble();
            QStringList prefixes;
            const QString text = QString::fromUtf8(t.text);
            for (qsizetype i = 1; i <= text.size(); ++i) {
                const double n = con.scalar(QStringLiteral("select count(*) from %1 where %2")
                                                .arg(t.table, con.dialect().containsCI(t.column)),
                                            {wb::likeContains(text.left(i))})
                                     .toDouble();
                prefixes
                    << QStringLiteral("%1 %2 (%3%)").arg(text.left(i)).arg(n).arg(100 * n / all, 0, 'g', 3);
            }
            label << what + QStringLiteral(": ") + prefixes.join(QStringLiteral(", "));
        }
        state.SetLabel(label.join(QStringLiteral(" | ")).toStdString());
    }
    wbbench::closeShared();
}

template <class W> void registerOpening(const char* window) {
    for (const auto& [name, engine] :
         {std::pair{"Sqlite", wb::Engine::Sqlite}, {"Postgres", wb::Engine::Postgres}})
        benchmark::RegisterBenchmark(QStringLiteral("Open/%1/%2").arg(name, window).toUtf8().constData(),
                                     opening<W>, engine)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
}

// Names: Typing/<engine>/<window>/<criterion>/<text>, Open/<engine>/<window>, Scroll/<engine>,
// EveryWindow/<engine>, Shares/<engine>.
const bool registered = [] {
    for (const auto& [name, engine] :
         {std::pair{"Sqlite", wb::Engine::Sqlite}, {"Postgres", wb::Engine::Postgres}}) {
        for (const Typed& t : Texts)
            benchmark::RegisterBenchmark(QStringLiteral("Typing/%1/%2/%3/%4")
                                             .arg(name, t.window, t.criterion, t.text)
                                             .toUtf8()
                                             .constData(),
                                         t.run, engine, t.index, QString::fromUtf8(t.text))
                ->UseManualTime()
                ->Iterations(4)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(QStringLiteral("Scroll/%1/Observation").arg(name).toUtf8().constData(),
                                     observationScrolling, engine)
            ->UseManualTime()
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(QStringLiteral("EveryWindow/%1").arg(name).toUtf8().constData(),
                                     everyWindow, engine)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(QStringLiteral("Shares/%1").arg(name).toUtf8().constData(), shares,
                                     engine)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    registerOpening<frm_patient_detail>("Patient");
    registerOpening<frm_Addmission>("Admission");
    registerOpening<frm_Observation>("Observation");
    registerOpening<frm_Test_Slips>("Slips");
    registerOpening<Brith_Certificate>("Birth");
    registerOpening<frm_Death_Cer>("Death");
    registerOpening<frm_Discharge_Cer>("Discharge");
    return true;
}();

} // namespace

WARDBOOK_BENCHMARK_MAIN()
