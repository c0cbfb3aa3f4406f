#pragma once
// A push button of a layout. With an icon, it shows its text beside the
// icon only where the text fits there whole; a button too small for both
// shows its icon alone and keeps the text as its accessible name and its
// mnemonic.
#include <QPushButton>

namespace kv::window {

class IconButton : public QPushButton {
    Q_OBJECT

public:
    IconButton(const QString& caption, const QIcon& icon, QWidget* parent);

    // The text the button carries (PROP_Text), shown or not.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitCaption();
    bool captionFits() const;

    QString caption_;
};

}  // namespace kv::window
