#include "frmViewer.h"

#include "reportviewer.h"
#include "ui_frmViewer.h"

#include <QResizeEvent>
#include <QWindow>

frmViewer::frmViewer() : wb::ui::Form(nullptr), ui(std::make_unique<Ui::frmViewer>()) {
    ui->setupUi(this);
    CRViewer91 = ui->CRViewer91;
    setWindowTitle(QString());
}

frmViewer::~frmViewer() = default;

void frmViewer::Form_Load() {
    Form_Resize();
}

void frmViewer::Form_Resize() {
    CRViewer91->setGeometry(0, 0, width(), height());
}

void frmViewer::resizeEvent(QResizeEvent* event) {
    wb::ui::Form::resizeEvent(event);
    Form_Resize();
}

bool frmViewer::event(QEvent* event) {
    const bool done = wb::ui::Form::event(event);
    // The window system shows the program's name for an empty title: an empty caption is shown as
    // a blank one.
    const auto type = event->type();
    if ((type == QEvent::WindowTitleChange || type == QEvent::Show) && windowTitle().isEmpty() &&
        windowHandle())
        windowHandle()->setTitle(QStringLiteral(" "));
    return done;
}
