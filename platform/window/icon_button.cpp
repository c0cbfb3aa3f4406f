#include "platform/window/icon_button.h"

#include <QEvent>
#include <QKeySequence>
#include <QStyle>
#include <QStyleOptionButton>

namespace kv::window {
namespace {

// The caption as it reads, without the '&' that marks its mnemonic.
QString readable(const QString& caption) {
    QString text = caption;
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

}  // namespace

IconButton::IconButton(const QString& caption, const QIcon& icon, QWidget* parent) : QPushButton(parent) {
    setIcon(icon);
    setCaption(caption);
}

void IconButton::setCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(readable(caption));
    fitCaption();
}

void IconButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    fitCaption();
}

void IconButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fitCaption();
}

void IconButton::fitCaption() {
    const QString shown = icon().isNull() || captionFits() ? caption_ : QString();
    if (text() == shown) return;
    setText(shown);
    // Setting the text sets the mnemonic from it; a hidden caption keeps its own.
    if (shown.isEmpty()) setShortcut(QKeySequence::mnemonic(caption_));
}

bool IconButton::captionFits() const {
    if (caption_.isEmpty()) return true;
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int spacing = 4;  // pixels between icon and text, as the styles draw them
    const int needed = iconSize().width() + spacing +
                       fontMetrics().size(Qt::TextShowMnemonic, caption_).width();
    return needed <= contents.width();
}

}  // namespace kv::window
