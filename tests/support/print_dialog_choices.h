#pragma once
// Qt's print dialog filled in as a user does, whatever printers the machine
// has: a printer of its list chosen by name, or "Print to File (PDF)" with a
// file name typed in, then OK; and which of its names a user reads whole.
#include <QString>
#include <QStringList>

class QPrintDialog;

namespace kv::test {

// Chooses the printer (a CUPS queue) from the dialog's list; false when the
// list has no such printer.
bool choosePrinter(QPrintDialog& dialog, const QString& name);

// Chooses printing to a PDF file and types path as the file's name.
void choosePdfFile(QPrintDialog& dialog, const QString& path);

// The PDF file's name as the dialog shows it.
QString pdfFileShown(const QPrintDialog& dialog);

// Whether the file field shows its whole name: the name does not scroll
// as the cursor goes from its first letter to past its last.
bool fileNameShownWhole(QPrintDialog& dialog);

// The entries of the printer list that the list, once the entry is
// chosen, would show cut short.
QStringList printersCutShort(const QPrintDialog& dialog);

// Presses the dialog's OK button (Print, or OK in the printer setup).
void pressOk(QPrintDialog& dialog);

}  // namespace kv::test
