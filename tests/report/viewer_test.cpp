/*
 * Covers the name proposed for a saved PDF and the viewer window that printRecord opens. The name
 * test needs no database. ViewerWindow fills an SQLite database with 120 users, so the users
 * listing runs over several pages. Each test then prints through a shown owner widget and inspects
 * the single frmViewer and its CRViewer91 control. The owner keeps one PrintJob holding the
 * application object and the report the viewer shows. A later print either replaces that report
 * or, when it fails, leaves the shown document untouched.
 */
#include "report/frmViewer.h"
#include "report/pdfname.h"
#include "report/print.h"
#include "report/reportviewer.h"
#include "reportsupport.h"
#include "shell/module1.h"
#include "support/messages.h"
#include "support/testdb.h"
#include "ui/guard.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace wb::report;

namespace {

// The users template every viewer test prints.
const QString kUsers = QStringLiteral("rpt_User_Name.rpt");

// The name is title, then optional record key, then the date as yyyy-MM-dd, placed in the
// Documents folder.
TEST(PdfNameTest, SaveAsPdfProposesTheDocumentsFolderAndTheTitleWithTheDate) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = proposedPdfPath(QStringLiteral("Doctors List"), QDate(2026, 12, 8));
    EXPECT_EQ(path, QDir(documents).filePath(QStringLiteral("Doctors List 2026-12-08.pdf")));
    EXPECT_TRUE(QDir(documents).exists()) << "the folder is there for the dialog to open";
    // Saving must not default to the process's working directory.
    EXPECT_NE(QFileInfo(path).absolutePath(), QDir::currentPath());
    // Characters a file name cannot hold, and a report without a title.
    EXPECT_EQ(QFileInfo(proposedPdfPath(QStringLiteral("Slips 01/12 : A/B"), QDate(2026, 1, 2))).fileName(),
              QStringLiteral("Slips 01-12 - A-B 2026-01-02.pdf"));
    EXPECT_EQ(QFileInfo(proposedPdfPath(QString(), QDate(2026, 1, 2))).fileName(),
              QStringLiteral("Report 2026-01-02.pdf"));
    // One record's paper carries its key: two slips saved the same day get two names.
    EXPECT_EQ(
        QFileInfo(proposedPdfPath(QStringLiteral("Patient Slip"), QDate(2026, 12, 9), QStringLiteral("123")))
            .fileName(),
        QStringLiteral("Patient Slip 123 2026-12-09.pdf"));
}

// Always SQLite, with exactly 120 users so the full listing needs at least two pages. owner_
// stands for the window that prints.
class ViewerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<wbtest::TestDatabase>(wb::Engine::Sqlite);
        wbtest::openShared(*db_);
        // Clears any existing rows first, so the count is exactly 120 and "USER 120" is the last.
        Module1::Con->Execute(QStringLiteral("DELETE FROM User_Information"));
        for (int row = 1; row <= 120; ++row) {
            Module1::Con->Execute(
                QStringLiteral("INSERT INTO User_Information (Row_No, User_Code, User_Name, "
                               "Designation, PassWard, Status) VALUES (?, ?, ?, ?, ?, 'U')"),
                {row, QStringLiteral("UC-%1").arg(row), QStringLiteral("USER %1").arg(row),
                 QStringLiteral("STAFF"), QStringLiteral("SECRET")});
        }
        setTemplateFolder(reporttest::sourceTemplates());
        owner_ = std::make_unique<QWidget>();
        owner_->show();
    }

    // The owner goes first, taking its PrintJob child with it. Forms are unloaded and deferred
    // deletes flushed, so the viewer is gone before the recordset and connection close.
    void TearDown() override {
        owner_.reset();
        wb::ui::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setTemplateFolder(QString());
        Module1::Rs->Close();
        Module1::Con->Close();
        db_.reset();
    }

    // Null when no viewer is loaded, which the first test's ASSERT guards against.
    frmViewer* viewer() const { return wb::ui::Forms::loaded<frmViewer>(); }
    ReportViewer* control() const { return viewer()->CRViewer91; }
    template <class T> T* child(const char* name) const {
        return control()->findChild<T*>(QString::fromLatin1(name));
    }
    // currentPage is counted from 1, pageTexts from 0.
    QStringList shownTexts() const { return control()->document()->pageTexts(control()->currentPage() - 1); }

    std::unique_ptr<wbtest::TestDatabase> db_;
    std::unique_ptr<QWidget> owner_;
};

} // namespace

TEST_F(ViewerWindow, PrintShowsTheReportInATopLevelViewerWithoutWaiting) {
    // printRecord returns while the viewer stays open; nothing waits for it to close.
    printRecord(owner_.get(), kUsers, QStringLiteral("{User_Information.Row_No} = 12"));
    ASSERT_NE(viewer(), nullptr);
    EXPECT_TRUE(viewer()->isVisible());
    // A window of its own (it keeps the program running after the main window closes).
    EXPECT_TRUE(viewer()->isWindow());
    EXPECT_EQ(viewer()->parentWidget(), nullptr);
    EXPECT_EQ(viewer()->subWindow(), nullptr);
    EXPECT_TRUE(viewer()->windowTitle().isEmpty());
    // The title the window system is given: for an empty one it would show the program's name.
    EXPECT_EQ(viewer()->windowHandle()->title(), QStringLiteral(" "));
    EXPECT_EQ(viewer()->objectName(), QStringLiteral("frmViewer"));
    EXPECT_EQ(control()->objectName(), QStringLiteral("CRViewer91"));
    EXPECT_EQ(control()->pageCount(), 1);
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("USER 12")));
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("USER 13")));
    EXPECT_EQ(child<QLabel>("lblPageOf")->text(), QStringLiteral("Page 1 of 1"));
    // The window that printed keeps its print job: the application object and the report shown.
    PrintJob* job = PrintJob::of(owner_.get());
    ASSERT_NE(job, nullptr);
    EXPECT_NE(job->application, nullptr);
    EXPECT_EQ(job->report, control()->reportSource());
    // The report's table reports the user it logs on with.
    EXPECT_EQ(job->report->databaseTable(1).logOnUser(), QStringLiteral("ADMIN"));
}

TEST_F(ViewerWindow, OneRecordsPrintHandsItsKeyToThePaperAndAListingNone) {
    // The fourth argument is the record key. It reaches the document and from there the proposed
    // file name.
    printRecord(owner_.get(), kUsers, QStringLiteral("{User_Information.Row_No} = 12"), QStringLiteral("12"));
    EXPECT_EQ(control()->document()->record, QStringLiteral("12"));
    EXPECT_EQ(QFileInfo(proposedPdfPath(control()->document()->title, QDate(2026, 12, 9),
                                        control()->document()->record))
                  .fileName(),
              QStringLiteral("Users List 12 2026-12-09.pdf"));
    // Without a key the same window's next document has an empty record.
    printRecord(owner_.get(), kUsers, QString());
    EXPECT_TRUE(control()->document()->record.isEmpty());
}

TEST_F(ViewerWindow, ASecondPrintReusesTheViewerAndEmptiesItsCaption) {
    printRecord(owner_.get(), kUsers, QStringLiteral("{User_Information.Row_No} = 12"));
    frmViewer* first = viewer();
    const std::shared_ptr<Report> firstReport = PrintJob::of(owner_.get())->report;
    // A caption set by hand; the next print must clear it.
    first->setWindowTitle(QStringLiteral("left over"));

    printRecord(owner_.get(), kUsers, QString()); // no key: every user
    EXPECT_EQ(viewer(), first);
    EXPECT_TRUE(viewer()->windowTitle().isEmpty());
    EXPECT_EQ(viewer()->windowHandle()->title(), QStringLiteral(" "));
    EXPECT_GE(control()->pageCount(), 2);
    // Two prints leave one PrintJob on the owner, with a new report that the viewer now shows.
    EXPECT_EQ(owner_->findChildren<PrintJob*>().size(), 1);
    EXPECT_NE(PrintJob::of(owner_.get())->report, firstReport);
    EXPECT_EQ(control()->reportSource(), PrintJob::of(owner_.get())->report);
}

TEST_F(ViewerWindow, TheViewerFillsTheWindowOnEveryResize) {
    printRecord(owner_.get(), kUsers, QString());
    // Widths and heights both shrink and grow, so the control must follow in every direction.
    for (const QSize size : {QSize(700, 500), QSize(1020, 380), QSize(320, 900)}) {
        viewer()->resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(control()->geometry(), QRect(QPoint(0, 0), viewer()->size())) << size.width();
        EXPECT_EQ(viewer()->size(), size);
    }
}

TEST_F(ViewerWindow, PagesAreTurnedAndZoomed) {
    printRecord(owner_.get(), kUsers, QString());
    const int pages = control()->pageCount();
    ASSERT_GE(pages, 2);
    auto* next = child<QToolButton>("cmdNextPage");
    auto* previous = child<QToolButton>("cmdPreviousPage");
    auto* first = child<QToolButton>("cmdFirstPage");
    auto* last = child<QToolButton>("cmdLastPage");
    auto* label = child<QLabel>("lblPageOf");
    // On page 1 the backward buttons are disabled.
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(previous->isEnabled());

    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(control()->currentPage(), 2);
    EXPECT_EQ(label->text(), QStringLiteral("Page 2 of %1").arg(pages));
    // The page footer text matches the label, so the viewer shows the rendered page itself.
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Page 2 of %1").arg(pages)));
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_EQ(control()->currentPage(), pages);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("USER 120")));
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(control()->currentPage(), pages - 1);
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(control()->currentPage(), 1);
    QTest::keyClick(control()->pageView(), Qt::Key_PageDown);
    EXPECT_EQ(control()->currentPage(), 2);

    auto* zoom = child<QComboBox>("cboZoom");
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("200%")));
    // setCurrentIndex alone does not emit activated, which is what the viewer reacts to, so the
    // test emits it.
    emit zoom->activated(zoom->currentIndex());
    EXPECT_DOUBLE_EQ(control()->zoom(), 2.0);
    control()->setZoomPercent(50);
    EXPECT_DOUBLE_EQ(control()->zoom(), 0.5);
    control()->fitWholePage();
    const double whole = control()->zoom();
    control()->fitPageWidth();
    EXPECT_GT(control()->zoom(), whole); // a portrait page is fitted to the width at a larger scale
    control()->grab();                   // paints the page without failing
}

TEST_F(ViewerWindow, ErrorsAreShownAndTheViewerKeepsItsReport) {
    // Records message boxes instead of showing them. guarded returns false when the call throws
    // and shows its error.
    wbtest::ScriptedMessages messages;
    printRecord(owner_.get(), kUsers, QStringLiteral("{User_Information.Row_No} = 12"));
    const auto shown = control()->document();

    EXPECT_FALSE(
        wb::ui::guarded([&] { printRecord(owner_.get(), QStringLiteral("rpt_Nothing.rpt"), QString()); }));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(
        messages.last().text.contains(QStringLiteral("The report template rpt_Nothing.rpt cannot be found")));
    EXPECT_EQ(messages.last().style, wb::ui::vbCritical);

    EXPECT_FALSE(wb::ui::guarded([&] {
        printRecord(owner_.get(), kUsers, QStringLiteral("{User_Information.Row_No} = 12 or drop"));
    }));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("unknown word 'drop' at character 35")));
    EXPECT_FALSE(wb::ui::guarded(
        [&] { printRecord(owner_.get(), kUsers, QStringLiteral("{User_Information.PassWord} = 'x'")); }));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("has no field PassWord")));

    // A report that fails while it is drawn leaves the viewer as it was.
    const auto source = control()->reportSource();
    // With the connection closed, the next render fails partway, after the viewer already shows a
    // document.
    Module1::Con->Close();
    EXPECT_FALSE(wb::ui::guarded([&] { printRecord(owner_.get(), kUsers, QString()); }));
    EXPECT_EQ(control()->document(), shown);
    EXPECT_EQ(control()->reportSource(), source);
    EXPECT_TRUE(viewer()->isVisible());
    EXPECT_TRUE(owner_->isEnabled());
}

// The saved file must hold the last page's footer and last user. Printing to a PDF printer must
// hold the first page.
TEST_F(ViewerWindow, PrintAndSaveAsPdfWriteEveryPage) {
    printRecord(owner_.get(), kUsers, QString());
    const int pages = control()->pageCount();
    QTemporaryDir dir;

    const QString saved = dir.filePath(QStringLiteral("users.pdf"));
    control()->saveAsPdf(saved);
    const QString savedText = reporttest::pdfText(saved);
    EXPECT_TRUE(savedText.contains(QStringLiteral("Page %1 of %1").arg(pages)));
    EXPECT_TRUE(savedText.contains(QStringLiteral("USER 120")));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    control()->printTo(printer);
    const QString printed = reporttest::pdfText(dir.filePath(QStringLiteral("printed.pdf")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Page 1 of %1").arg(pages)));
    // The trailing space keeps "USER 12" and its like from matching.
    EXPECT_TRUE(printed.contains(QStringLiteral("USER 1 ")));

    // A folder that does not exist makes saving throw ReportError.
    EXPECT_THROW(control()->saveAsPdf(dir.filePath(QStringLiteral("no/such/folder/x.pdf"))), ReportError);
}
