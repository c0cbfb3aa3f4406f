#pragma once
// A printer's own offset: printers feed the sheet a millimetre or two off, so
// an office shifts everything it prints on that printer onto the blank's
// lines. Each printer keeps its offset in the INI file, in a section named
// after it:
//
//     [Printer HP_LaserJet_1020]
//     XOffset=1.5
//     YOffset=-2.0
//
// The printer setup edits it; printing onto the printer applies it; the
// preview shows the sheet as laid out, unshifted.
#include <QPointF>
#include <QString>
#include <optional>

class QPrinter;

namespace kv::ini {
class INICLASS;
}

namespace kv::window {

// Millimetres: x to the right, y downwards.
struct PrinterOffset {
    double xMm = 0;
    double yMm = 0;
    friend bool operator==(const PrinterOffset&, const PrinterOffset&) = default;
};

// What an offset may be, in millimetres, either way.
inline constexpr double kOffsetLimitMm = 10.0;
inline constexpr double kOffsetStepMm = 0.5;

// The name printing to a PDF file keeps its offset under; no printer's name
// holds a space.
inline const QString kPdfFilePrinter = QStringLiteral("PDF file");

// The INI manager that keeps the offsets (nullptr: none is kept, and every
// printer prints unshifted). Not owned; it must outlive its use here.
void keepPrinterOffsetsIn(ini::INICLASS* ini);

// The name a printer's offset is kept under: the printer's own, or
// kPdfFilePrinter while it prints to a PDF file; empty for no printer.
QString offsetKey(const QPrinter& printer);

// The offset kept for the printer of that name, read afresh: within the
// limits, in steps of kOffsetStepMm (a value written by hand between two
// steps or past a limit is read as the nearest one), with a decimal point
// or a decimal comma; 0 where none is kept or it is no number.
PrinterOffset printerOffset(const QString& key);

// Keeps the offset for the printer of that name, both directions at once.
// False when it could not be written (no INI manager, or the file cannot be
// written), and then the file keeps the offset it held before, whole.
bool keepPrinterOffset(const QString& key, const PrinterOffset& offset);

// The offset of the printer printer prints on, in its device's units, for a
// painter on it to translate by.
QPointF offsetOnDevice(const QPrinter& printer);

// The nearest value an offset may take: within the limits, in whole steps.
double snappedOffset(double mm);

// A number of millimetres as people write it: digits with a decimal point
// or a decimal comma, and a sign, the minus sign included ("1.5", "-2,0",
// "−0,5"); nullopt for anything else.
std::optional<double> millimetresIn(const QString& text);

}  // namespace kv::window
