/*
 * Keeps each printer's offset in the INI manager given to keepPrinterOffsetsIn, in a section named
 * "Printer " plus the printer's key, and turns it into device units for printing. Every value read
 * or written passes through snappedOffset, so only whole steps within the limits are used, and
 * stored text is parsed by millimetresIn.
 */
#include "platform/window/printer_offset.h"

#include "platform/ini/ini_class.h"

#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace kv::window {
namespace {

constexpr double kMmPerInch = 25.4;
const QString kXKey = QStringLiteral("XOffset");
const QString kYKey = QStringLiteral("YOffset");

ini::INICLASS* offsetsIni = nullptr;  // not owned

QString sectionOf(const QString& key) { return QStringLiteral("Printer ") + key; }

double readMm(ini::INICLASS& ini, const QString& section, const QString& key) {
    // A missing key reads as no number, so that direction's offset is 0.
    const std::optional<double> mm = millimetresIn(ini.fetch(section, key).value_or(QString()));
    return mm ? snappedOffset(*mm) : 0.0;
}

}  // namespace

void keepPrinterOffsetsIn(ini::INICLASS* ini) { offsetsIni = ini; }

QString offsetKey(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) return kPdfFilePrinter;
    return printer.printerName();
}

PrinterOffset printerOffset(const QString& key) {
    ini::INICLASS* ini = offsetsIni;
    if (!ini || key.isEmpty()) return {};
    const QString section = sectionOf(key);
    return {readMm(*ini, section, kXKey), readMm(*ini, section, kYKey)};
}

bool keepPrinterOffset(const QString& key, const PrinterOffset& offset) {
    ini::INICLASS* ini = offsetsIni;
    if (!ini || key.isEmpty()) return false;
    // Both in one change: a printout started meanwhile, or another copy of
    // the program, never reads the new x beside the old y.
    return ini->update(sectionOf(key), {{kXKey, QString::number(snappedOffset(offset.xMm), 'f', 1)},
                                        {kYKey, QString::number(snappedOffset(offset.yMm), 'f', 1)}});
}

QPointF offsetOnDevice(const QPrinter& printer) {
    const PrinterOffset offset = printerOffset(offsetKey(printer));
    // Millimetres become device units through the printer's resolution: 1.5 mm at 600 dpi is 1.5 ×
    // 600 / 25.4 ≈ 35.4.
    return {offset.xMm * printer.logicalDpiX() / kMmPerInch, offset.yMm * printer.logicalDpiY() / kMmPerInch};
}

double snappedOffset(double mm) {
    const double stepped = std::round(mm / kOffsetStepMm) * kOffsetStepMm;
    // Example: -0.2 rounds to -0 steps, which stays -0.0 until 0.0 is added.
    return std::clamp(stepped, -kOffsetLimitMm, kOffsetLimitMm) + 0.0;  // + 0.0: never "-0.0"
}

std::optional<double> millimetresIn(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*([-+\u2212]?)(\\d*)(?:[.,](\\d*))?\\s*$"));
    const QRegularExpressionMatch parts = number.match(text);
    if (!parts.hasMatch() || (parts.capturedLength(2) == 0 && parts.capturedLength(3) == 0)) return std::nullopt;
    bool ok = false;
    // The appended zero keeps a digit after the point without changing the value: "5," becomes
    // "5.0" and ",5" becomes ".50".
    const double mm = (parts.captured(2) + QLatin1Char('.') + parts.captured(3) + QLatin1Char('0')).toDouble(&ok);
    if (!ok || !std::isfinite(mm)) return std::nullopt;
    // Any sign but "+", the hyphen or the minus sign, makes the value negative: "−0,5" gives -0.5.
    const bool negative = parts.capturedLength(1) > 0 && parts.captured(1) != QLatin1String("+");
    return negative ? -mm : mm;
}

}  // namespace kv::window
