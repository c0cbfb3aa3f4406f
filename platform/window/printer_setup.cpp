#include "platform/window/printer_setup.h"

#include "platform/window/message_box.h"
#include "platform/window/owned_window.h"
#include "platform/window/printer_offset.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <optional>

namespace kv::window {
namespace {

// What Qt calls an OK button in the language it speaks.
QString okText() {
    const QDialogButtonBox standard(QDialogButtonBox::Ok);
    return standard.button(QDialogButtonBox::Ok)->text();
}

// The offset's numbers as the program shows them, with a decimal comma.
QLocale offsetNumbers() { return QLocale(QLocale::Russian, QLocale::Russia); }

// What the offset fields take, shown beside them: "от −10,0 до 10,0 мм, шаг 0,5".
QString offsetRange() {
    const auto mm = [](double value) { return offsetNumbers().toString(value, 'f', 1); };
    return QStringLiteral("от \u2212%1 до %2 мм, шаг %3")
        .arg(mm(kOffsetLimitMm), mm(kOffsetLimitMm), mm(kOffsetStepMm));
}

// One direction of an offset, in millimetres: within the limits, in whole
// steps, typed with a decimal point or a decimal comma. A key that would
// make any other value is refused with a beep and the field keeps its last
// good value, so it never holds another value than the one it shows. It
// stands in row after a label of its own.
class OffsetField : public QDoubleSpinBox {
public:
    OffsetField(const QString& name, const QString& label, const QString& tip, QHBoxLayout* row)
        : QDoubleSpinBox(row->parentWidget()) {
        setObjectName(name);
        setToolTip(tip);
        auto* caption = new QLabel(label, row->parentWidget());
        caption->setBuddy(this);
        row->addWidget(caption);
        row->addWidget(this);
        setLocale(offsetNumbers());
        setRange(-kOffsetLimitMm, kOffsetLimitMm);
        setSingleStep(kOffsetStepMm);
        setDecimals(1);
        connect(lineEdit(), &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
    }

protected:
    QValidator::State validate(QString& input, int&) const override {
        if (const std::optional<double> mm = millimetresIn(input))
            return snappedOffset(*mm) == *mm ? QValidator::Acceptable : QValidator::Invalid;
        // A sign or a decimal separator alone: the start of a number.
        static const QRegularExpression start(QStringLiteral("^\\s*[-+\u2212]?[.,]?\\s*$"));
        return start.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
    }
    double valueFromText(const QString& text) const override {
        return millimetresIn(text).value_or(value()) + 0.0;  // + 0.0: never "-0,0"
    }
};

// The offset fields in the dialog's printer group, under the printer's name:
// they show the offset of the printer chosen there and keep what the user
// changed, for each printer chosen meanwhile, when the dialog is accepted.
class OffsetFields : public QObject {
public:
    OffsetFields(QPrintDialog& dialog, QGroupBox& group, QGridLayout& grid, QComboBox& printers)
        : QObject(&dialog), dialog_(dialog), printers_(printers) {
        auto* label = new QLabel(QStringLiteral("Смещение, мм:"), &group);
        auto* fields = new QWidget(&group);
        auto* row = new QHBoxLayout(fields);
        row->setContentsMargins(0, 0, 0, 0);
        x_ = new OffsetField(QStringLiteral("xOffset"), QStringLiteral("вправо"),
                             QStringLiteral("Сдвиг всей печати на этом принтере: плюс — вправо, минус — влево"), row);
        y_ = new OffsetField(QStringLiteral("yOffset"), QStringLiteral("вниз"),
                             QStringLiteral("Сдвиг всей печати на этом принтере: плюс — вниз, минус — вверх"), row);
        for (OffsetField* field : {x_, y_})
            connect(field, &QDoubleSpinBox::valueChanged, this, [this] { edited_[key_] = shown(); });
        auto* range = new QLabel(offsetRange(), fields);
        range->setObjectName(QStringLiteral("offsetRange"));
        row->addWidget(range);
        row->addStretch();
        label->setBuddy(x_);
        const int line = grid.rowCount();
        grid.addWidget(label, line, 0);
        grid.addWidget(fields, line, 1, 1, grid.columnCount() - 1);
        connect(&printers_, &QComboBox::currentIndexChanged, this, &OffsetFields::showChosen);
        connect(&dialog_, &QDialog::accepted, this, &OffsetFields::keepEdited);
    }

    // Shows the offset of the printer chosen now.
    void showChosen() {
        key_ = chosenKey();
        const PrinterOffset offset = edited_.value(key_, printerOffset(key_));
        for (auto [field, mm] : {std::pair{x_, offset.xMm}, std::pair{y_, offset.yMm}}) {
            const QSignalBlocker quiet(field);
            field->setValue(mm);
        }
    }

private:
    // The dialog lists the printers by name and printing to a PDF file last.
    QString chosenKey() const {
        if (printers_.currentIndex() < 0) return QString();
        if (printers_.currentIndex() == printers_.count() - 1) return kPdfFilePrinter;
        return printers_.currentText();
    }

    PrinterOffset shown() const { return {x_->value(), y_->value()}; }

    void keepEdited() {
        QStringList unkept;
        for (auto it = edited_.cbegin(); it != edited_.cend(); ++it)
            if (!it.key().isEmpty() && !keepPrinterOffset(it.key(), it.value())) unkept << it.key();
        if (unkept.isEmpty()) return;
        // Over the window the setup was opened over, which goes on meanwhile,
        // as every other window does.
        showNotice({QStringLiteral("Printer Offset"),
                    QStringLiteral("The offset of %1 could not be kept: the settings file cannot be written. "
                                   "Printing goes on with the offset kept before.")
                        .arg(unkept.join(QStringLiteral(", "))),
                    errors::MessageIcon::Exclamation, errors::BUTTON_OK, errors::BUTTON_OK},
                   dialog_.parentWidget());
    }

    QPrintDialog& dialog_;
    QComboBox& printers_;
    OffsetField* x_ = nullptr;  // owned by the dialog
    OffsetField* y_ = nullptr;  // owned by the dialog
    QString key_;               // the printer the fields show
    QHash<QString, PrinterOffset> edited_;
};

// Adds the offset fields to the dialog's printer group; nullptr (and a
// warning) where the group is not laid out as expected.
OffsetFields* addOffsetFields(QPrintDialog& dialog) {
    auto* group = dialog.findChild<QGroupBox*>(QStringLiteral("printerGroup"));
    auto* grid = group ? qobject_cast<QGridLayout*>(group->layout()) : nullptr;
    auto* printers = group ? group->findChild<QComboBox*>(QStringLiteral("printers")) : nullptr;
    if (!grid || !printers) {
        qWarning("the printer setup has no printer group to add the offset to");
        return nullptr;
    }
    return new OffsetFields(dialog, *group, *grid, *printers);
}

}  // namespace

QPrinter& printer() {
    static QPrinter* const instance = new QPrinter(QPrinter::HighResolution);
    return *instance;
}

void openPrinterSetup(QWidget* parent) {
    auto* dialog = new QPrintDialog(&printer(), parent ? parent : QApplication::activeWindow());
    dialog->setWindowTitle(QStringLiteral("Настройки принтера"));
    makeDialog(*dialog, nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The setup only keeps the choice; nothing prints from here.
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
        if (QPushButton* keep = buttons->button(QDialogButtonBox::Ok)) keep->setText(okText());
    OffsetFields* offsets = addOffsetFields(*dialog);
    dialog->open();
    // Opening lists printing to a PDF file and chooses the printer in use.
    if (offsets) offsets->showChosen();
}

}  // namespace kv::window
