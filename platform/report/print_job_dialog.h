#pragma once
// Asking the user where to print a report and which of its pages: Qt's print
// dialog on the process's printer, which offers the printers CUPS knows,
// printing to a PDF file, and every page, a range of pages or the page being
// looked at.
#include <QString>

class QPrinter;
class QWidget;

namespace kv::ini {
class INICLASS;
}

namespace kv::report {

// The INI section that keeps the dialog's position.
inline const QString kAskPagesSection = QStringLiteral("_PreviewAskPagesWindow_");

// Opens the dialog over parent, which takes no input meanwhile, for a report
// of pageCount pages. The dialog opens with open(), never exec(): the calling
// logical thread waits through the scheduler and the other windows go on.
// Call it on a logical thread. With ini, the dialog reopens where the user
// last left it. True when the user chose to print; the choice is then on
// printer. When the user cancels, the dialog changes nothing on printer.
//
// Printing to a PDF file offers a file of the report's own, never another
// report's: fileName ("Invoice 4567"; empty: the print job's name, the
// printer's document name) with ".pdf", in the folder a report was last
// printed to a file in (at first the current folder where it lies in the
// user's home, else the home folder). Qt's dialog asks before it replaces a
// file; a symbolic link at the name is never followed, not even to try it.
bool askForPrintJob(QPrinter& printer, int pageCount, QWidget* parent, ini::INICLASS* ini,
                    const QString& fileName);

}  // namespace kv::report
