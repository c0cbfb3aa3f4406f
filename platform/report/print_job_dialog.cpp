#include "platform/report/print_job_dialog.h"

#include "platform/report/file_replacement.h"
#include "platform/threads/logical_thread.h"
#include "platform/window/owned_window.h"
#include "platform/window/placement.h"
#include "platform/window/print_dialog_width.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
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

// The folder a report was last printed to a PDF file in; empty until one is.
QString lastPdfFolder;

// The dialog's free-text page list is filtered by the CUPS server alone: a
// PDF file would get every page. Its ranges from..to serve every output.
void hideServerSidePageList(QPrintDialog& dialog) {
    for (const char* name : {"pagesRadioButton", "pagesLineEdit"})
        if (auto* widget = dialog.findChild<QWidget*>(QLatin1String(name))) widget->hide();
}

// The printer's own file comes from the last print to a file or from the
// printer setup, whichever was later. A folder removed since is not offered.
QString pdfFolder(const QPrinter& printer) {
    const QString printersFile = printer.outputFileName();
    const QString printersFolder = printersFile.isEmpty() ? QString() : QFileInfo(printersFile).absolutePath();
    for (const QString& used : {printersFolder, lastPdfFolder})
        if (!used.isEmpty() && QFileInfo(used).isDir()) return used;
    const QString home = QDir::homePath();
    const QString current = QDir::currentPath();
    return current == home || current.startsWith(home + QLatin1Char('/')) ? current : home;
}

// Taken before the dialog opens: opening it may switch printer to the
// default printer, which forgets its file.
QString offeredPdfFile(const QPrinter& printer, const QString& fileName) {
    QString name = fileName.isEmpty() ? printer.docName() : fileName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));  // a name in the folder, never a path
    return QDir(pdfFolder(printer)).filePath(name + QStringLiteral(".pdf"));
}

// Qt's dialog offers the printer's file, another report's, if nothing else.
void offerPdfFile(QPrintDialog& dialog, const QString& file) {
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) name->setText(file);
}

// Qt's dialog tries the chosen file by opening it as the user presses OK,
// which follows a symbolic link: one that points nowhere would leave an
// empty file where it points. For such a link the dialog tries a free name
// beside it instead; the printer is then given the chosen name, and the
// printout replaces the link itself (FileReplacement).
void tryWithoutFollowingLinks(QPrintDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!buttons || !name) return;
    auto link = std::make_shared<QString>();  // the name chosen, while a name beside it is tried
    // A button's click comes before the dialog's own check of the file.
    QObject::connect(buttons, &QDialogButtonBox::clicked, &dialog, [buttons, name, link](QAbstractButton* button) {
        link->clear();
        const QFileInfo file(name->text());
        if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole || !name->isEnabled() || !file.isSymLink() ||
            file.exists())
            return;
        *link = name->text();
        name->setText(nameBeside(*link));
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, name, link] {
        if (link->isEmpty()) return;
        name->setText(*link);
        if (dialog.result() == QDialog::Accepted) dialog.printer()->setOutputFileName(*link);
    });
}

}  // namespace

bool askForPrintJob(QPrinter& printer, int pageCount, QWidget* parent, ini::INICLASS* ini,
                    const QString& fileName) {
    const int thread = threads::currentThread().number();
    const QString offeredFile = offeredPdfFile(printer, fileName);
    auto* dialog = new QPrintDialog(&printer, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    window::makeDialog(*dialog, nullptr);
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                       QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize |
                       QAbstractPrintDialog::PrintCurrentPage);
    dialog->setMinMax(1, std::max(1, pageCount));
    hideServerSidePageList(*dialog);
    offerPdfFile(*dialog, offeredFile);
    tryWithoutFollowingLinks(*dialog);
    window::widenForNames(*dialog);
    dialog->adjustSize();
    if (ini) window::FETCH(*ini, kAskPagesSection, *dialog, false);

    auto answer = std::make_shared<Answer>();
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer, ini, thread, &printer](int result) {
        if (ini) window::UPDATE(*ini, kAskPagesSection, *dialog, false);
        answer->accepted = result == QDialog::Accepted;
        if (answer->accepted && !printer.outputFileName().isEmpty())
            lastPdfFolder = QFileInfo(printer.outputFileName()).absolutePath();
        answer->given = true;
        threads::wake(thread);
    });
    dialog->open();
    threads::waitUntil([answer] { return answer->given; });
    return answer->accepted;
}

}  // namespace kv::report
