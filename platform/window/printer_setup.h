#pragma once
// The process's one printer and its setup dialog.
class QPrinter;
class QWidget;

namespace kv::window {

// The printer every printout uses; created on first use, lives as long as the process.
QPrinter& printer();

// Opens the printer setup, "Настройки принтера", over parent (nullptr: the
// active window). The dialog opens with open(), never exec, and its OK
// applies the user's choice (printer, paper, output file) to printer(),
// which every printout then uses; the caller does not wait. Under the
// printer's name it shows that printer's own offset ("Смещение, мм",
// printer_offset.h), which OK keeps for each printer whose offset the user
// changed.
void openPrinterSetup(QWidget* parent);

}  // namespace kv::window
