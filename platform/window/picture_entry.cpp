#include "platform/window/picture_entry.h"

#include "platform/text/cp1251.h"
#include "platform/window/keycodes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QValidator>
#include <algorithm>

namespace kv::window {
namespace {

// One line of text: each line break (CR LF, CR or LF) and each tab becomes a single space.
QString oneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar c : {u'\r', u'\n', u'\t'}) text.replace(c, QLatin1Char(' '));
    return text;
}

// The last guard for text that arrives other than by typing or pasting (a
// drop, the X11 selection): line breaks and tabs become spaces as in a paste,
// what the entry cannot hold never gets in, and nothing is cut to fit.
class EntryValidator : public QValidator {
public:
    explicit EntryValidator(PictureEntry* entry) : QValidator(entry), entry_(entry) {}
    State validate(QString& input, int& position) const override {
        const QString line = oneLine(input);
        if (!entry_->takes(line)) return Invalid;
        position -= int(input.left(position).size() - oneLine(input.left(position)).size());
        input = line;
        return Acceptable;
    }

private:
    const PictureEntry* entry_;  // the validator's parent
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

// The focus leaves with the window or for a menu, and comes back to go on
// with the same editing.
bool keepsCaret(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// Digits of a number as it would be stored: leading zeros hold no place.
int significantDigits(QStringView text) {
    int digits = 0;
    for (QChar c : text)
        if (c.isDigit() && (digits > 0 || c != u'0')) ++digits;
    return digits;
}

}  // namespace

PictureEntry::PictureEntry(QWidget* parent) : QLineEdit(parent) {
    setValidator(new EntryValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { report(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { report(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { report(); });
}

void PictureEntry::setCapacity(int characters) { capacity_ = characters; }

void PictureEntry::setDigitLimit(int digits) { digitLimit_ = digits; }

bool PictureEntry::takes(const QString& text) const {
    const auto storable = [](QChar c) { return c.unicode() >= 0x20 && text::isCp1251(c); };
    if (!std::all_of(text.begin(), text.end(), storable)) return false;
    if (digitLimit_ == 0) return text.size() <= capacity_;
    const QStringView number = QStringView(text).trimmed();
    return number.size() <= capacity_ && significantDigits(number) <= digitLimit_;
}

void PictureEntry::setThinFrame(bool alwaysFramed) {
    thinFrame_ = true;
    alwaysFramed_ = alwaysFramed;
    setFrame(false);
    fitLine();
}

// The line is centred in the text area. Where it is taller than the box, the
// area reaches above the box just so far that the line's bottom meets the box's.
void PictureEntry::fitLine() {
    if (!thinFrame_) return;
    const int spare = height() - fontMetrics().height();  // pixels
    setTextMargins(0, spare < 0 ? spare - 1 : 0, 0, 0);
}

void PictureEntry::setTextQuietly(const QString& text) {
    QuietScope quiet(quiet_);
    setText(text);
    if (!hasFocus()) setCursorPosition(0);
}

void PictureEntry::cutQuietly() {
    QuietScope quiet(quiet_);
    cut();
}

void PictureEntry::pasteChecked() {
    if (isReadOnly()) return;
    const QString pasted = oneLine(QApplication::clipboard()->text());
    if (!takes(withInserted(pasted))) {
        QApplication::beep();
        return;
    }
    insert(pasted);
}

void PictureEntry::report() {
    if (!quiet_ && reporter_) reporter_();
}

QString PictureEntry::withInserted(const QString& inserted) const {
    QString result = text();
    if (hasSelectedText()) return result.replace(selectionStart(), selectionLength(), inserted);
    return result.insert(cursorPosition(), inserted);
}

void PictureEntry::keyPressEvent(QKeyEvent* event) {
    const int code = keyCodeOf(*event);
    if (code == (CtrlBit | 'X')) {
        QuietScope quiet(quiet_);
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!isReadOnly() && event->matches(QKeySequence::Paste)) {
        pasteChecked();
        event->accept();
        return;
    }
    const bool typed = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                       !event->text().isEmpty() && event->text().at(0).isPrint();
    if (!isReadOnly() && typed && !takes(withInserted(event->text()))) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Editing starts with the caret after the text (Tab selects the whole of it),
// except where a click puts it and where the focus comes back with the
// window or from a menu.
void PictureEntry::focusInEvent(QFocusEvent* event) {
    QuietScope quiet(quiet_);
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (!hasSelectedText() && reason != Qt::MouseFocusReason && !keepsCaret(reason)) end(false);
}

// Losing the focus drops the selection: no change the user made. Focus that
// moves on within the window ends the editing, and the text shows from its
// start again.
void PictureEntry::focusOutEvent(QFocusEvent* event) {
    QuietScope quiet(quiet_);
    QLineEdit::focusOutEvent(event);
    if (!keepsCaret(event->reason())) setCursorPosition(0);
}

// The standard menu, its cut and paste made to behave as the keys do. Its
// actions are known by their texts, which start with Qt's own words.
void PictureEntry::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<const char*, void (PictureEntry::*)()> reroutes[] = {
        {"Cu&t", &PictureEntry::cutQuietly}, {"&Paste", &PictureEntry::pasteChecked}};
    for (QAction* action : menu->actions()) {
        for (const auto& [words, slot] : reroutes) {
            if (!action->text().startsWith(QLineEdit::tr(words))) continue;
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, slot);
        }
    }
    menu->popup(event->globalPos());
}

void PictureEntry::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!thinFrame_ || (!alwaysFramed_ && !hasFocus())) return;
    QPainter painter(this);
    painter.setPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PictureEntry::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    fitLine();
}

void PictureEntry::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitLine();
}

}  // namespace kv::window
