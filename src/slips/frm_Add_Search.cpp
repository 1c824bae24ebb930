/*
 * A search form that lists admissions with their patients' details and refills the list as the
 * search box changes. Enter or a double click on a row stores that row's admission key in
 * Module1::SelAdmissionId, answers the picker that opened the form and closes it. FillGrid builds
 * the query through AdmissionsByName; setGrid then labels and sizes the columns. Closing the form
 * clears Module1::PickMode.
 */
#include "frm_Add_Search.h"

#include "common/picker.h"
#include "data/admissionsbyname.h"
#include "session/module1.h"
#include "ui/flexgrid.h"
#include "ui/guard.h"
#include "ui/keyfilters.h"
#include "ui_frm_Add_Search.h"

using namespace wb;
using Module1::Con;
using Module1::Rs;

frm_Add_Search::frm_Add_Search() : ui_(std::make_unique<Ui::frm_Add_Search>()) {
    ui_->setupUi(this);
    Msh = ui_->Msh;
    // The search box keeps its text in upper case, and Up or Down moves into the grid, so a row
    // can be chosen without the mouse.
    ui::keys::enterToTab(ui_->txt_s_val);
    ui::keys::upperCase(ui_->txt_s_val);
    ui::keys::onUpDown(ui_->txt_s_val, [this] { Msh->setFocus(); });
    connect(ui_->txt_s_val, &QLineEdit::textChanged, this, ui::handler([this] { FillGrid(); }));
    connect(Msh, &ui::FlexGrid::DblClick, this, ui::handler([this] { Msh_DblClick(); }));
    // 13 is the carriage return's code, so Enter on a row picks it just as a double click does.
    connect(Msh, &ui::FlexGrid::KeyPress, this, [this](int key) {
        if (key == 13)
            ui::guarded([this] { Msh_DblClick(); });
    });
    connect(ui_->Cmd_Exit, &QPushButton::clicked, this, ui::handler([this] { Cmd_Exit_Click(); }));
}

frm_Add_Search::~frm_Add_Search() = default;

void frm_Add_Search::FillGrid() {
    // Admissions whose patient row is missing are not listed, whatever the search text. The list has
    // no order of its own; the grid reads it a page at a time, so it is kept in the key's order: the
    // admissions' list by name is walked in that order, or found by the names that hold the text.
    QVariantList params;
    // nameContains returns the where clause and appends its bound values to params, which
    // bindQuery passes along with the query text.
    const QString filter = AdmissionsByName::nameContains(*Con, ui_->txt_s_val->text(), params);
    Msh->setRedraw(false);
    Msh->bindQuery(*Con,
                   QStringLiteral("select a.Row_no,a.Ipd_code,a.Reg_no,a.Age,a.Yr,%1 as adm_date,"
                                  "b.Pat_name,b.Fat_name,b.Sex,b.Tel_no,b.Card_no "
                                  "from %2 left join Patient_Slips b on b.Row_no = a.Pat_row_id "
                                  "where %3 order by n.Row_no")
                       .arg(Con->dialect().dateAsDdMmYyyy(QStringLiteral("a.admdate")),
                            AdmissionsByName::from(*Con), filter),
                   params);
    Msh->setRedraw(true);
    // Headings and widths are applied after every bind, not once at construction.
    setGrid();
}

void frm_Add_Search::setGrid() {
    static const QList<std::pair<QString, int>> columns = {
        {QStringLiteral("Row No"), 0},          {QStringLiteral("IPD Code"), 1100},
        {QStringLiteral("Reg No"), 1100},       {QStringLiteral("Age"), 500},
        {QStringLiteral("Year"), 500},          {QStringLiteral("Adm Date"), 1100},
        {QStringLiteral("Patient Name"), 4000}, {QStringLiteral("Father Name"), 3000},
        {QStringLiteral("Sex"), 500},           {QStringLiteral("TelePhone No"), 4000},
        {QStringLiteral("Card No"), 1500}};
    // Stops at whichever is fewer, the eleven headings or the grid's columns. Column 0 gets width
    // 0; it holds Row_no, which Msh_DblClick reads as the admission key.
    for (int c = 0; c < columns.size() && c < Msh->Cols(); ++c) {
        Msh->setTextMatrix(0, c, columns[c].first);
        Msh->setColWidth(c, columns[c].second);
    }
}

void frm_Add_Search::Form_Activate() {
    FillGrid();
    ui_->txt_s_val->setFocus();
}

void frm_Add_Search::Form_Unload() {
    Module1::PickMode = false;
}

void frm_Add_Search::Msh_DblClick() {
    const int row = Msh->Row();
    // Row 0 is the heading row, and a row with no key in column 0 is ignored.
    if (row < 1 || Msh->TextMatrix(row, 0).isEmpty())
        return;
    // toLong gives 0 for text that is not a number.
    Module1::SelAdmissionId = Msh->TextMatrix(row, 0).toLong();
    common::picks::answer(this);
    unload();
}

void frm_Add_Search::Cmd_Exit_Click() {
    unload();
}
