#include "platform/report/print_job_dialog.h"

#include "platform/threads/logical_thread.h"
#include "platform/window/placement.h"

#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <memory>

namespace kv::report {
namespace {

struct Answer {
    bool given = false;
    bool accepted = false;
};

// The dialog's free-text page list is filtered by the CUPS server alone: a
// PDF file would get every page. Its ranges from..to serve every output.
void hideServerSidePageList(QPrintDialog& dialog) {
    for (const char* name : {"pagesRadioButton", "pagesLineEdit"})
        if (auto* widget = dialog.findChild<QWidget*>(QLatin1String(name))) widget->hide();
}

}  // namespace

bool askForPrintJob(QPrinter& printer, int pageCount, QWidget* parent, ini::INICLASS* ini) {
    const int thread = threads::currentThread().number();
    auto* dialog = new QPrintDialog(&printer, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                       QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize |
                       QAbstractPrintDialog::PrintCurrentPage);
    dialog->setMinMax(1, std::max(1, pageCount));
    hideServerSidePageList(*dialog);
    dialog->adjustSize();
    if (ini) window::FETCH(*ini, kAskPagesSection, *dialog, false);

    auto answer = std::make_shared<Answer>();
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer, ini, thread](int result) {
        if (ini) window::UPDATE(*ini, kAskPagesSection, *dialog, false);
        answer->accepted = result == QDialog::Accepted;
        answer->given = true;
        threads::wake(thread);
    });
    dialog->open();
    threads::waitUntil([answer] { return answer->given; });
    return answer->accepted;
}

}  // namespace kv::report
