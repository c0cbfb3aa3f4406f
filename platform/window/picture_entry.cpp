#include "platform/window/picture_entry.h"

#include "platform/text/cp1251.h"
#include "platform/window/keycodes.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QValidator>

namespace kv::window {
namespace {

// The last guard for text that arrives other than by typing (the context
// menu's paste): what Windows-1251 cannot hold never gets in.
class CodePageValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (QChar c : input)
            if (!text::isCp1251(c)) return Invalid;
        return Acceptable;
    }
};

// Restores a flag when a scope ends.
class QuietScope {
public:
    explicit QuietScope(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~QuietScope() { flag_ = saved_; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    bool& flag_;
    bool saved_;
};

}  // namespace

PictureEntry::PictureEntry(QWidget* parent) : QLineEdit(parent) {
    setValidator(new CodePageValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { report(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { report(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { report(); });
}

void PictureEntry::setCapacity(int characters) {
    capacity_ = characters;
    setMaxLength(characters);
}

void PictureEntry::setTextQuietly(const QString& text) {
    QuietScope quiet(quiet_);
    setText(text);
}

void PictureEntry::cutQuietly() {
    QuietScope quiet(quiet_);
    cut();
}

void PictureEntry::report() {
    if (!quiet_ && reporter_) reporter_();
}

bool PictureEntry::refuses(const QString& inserted) const {
    for (QChar c : inserted)
        if (!text::isCp1251(c)) return true;
    const int length = text().size() - selectedText().size() + inserted.size();
    return length > capacity_;
}

void PictureEntry::keyPressEvent(QKeyEvent* event) {
    const int code = keyCodeOf(*event);
    if (code == (CtrlBit | 'X')) {
        QuietScope quiet(quiet_);
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!isReadOnly()) {
        QString inserted;
        if (event->matches(QKeySequence::Paste))
            inserted = QApplication::clipboard()->text();
        else if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                 !event->text().isEmpty() && event->text().at(0).isPrint())
            inserted = event->text();
        if (!inserted.isEmpty() && refuses(inserted)) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void PictureEntry::focusInEvent(QFocusEvent* event) {
    QuietScope quiet(quiet_);
    QLineEdit::focusInEvent(event);
}

}  // namespace kv::window
