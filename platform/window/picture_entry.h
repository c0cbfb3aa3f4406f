#pragma once
// The entry control: a line edit that takes at most its picture's width in
// characters and only characters that Windows-1251 holds, refusing the rest
// with a beep, and that reports each change of its text, caret or selection
// made by the user (for immediate entries).
#include <QLineEdit>
#include <functional>

namespace kv::window {

class PictureEntry : public QLineEdit {
    Q_OBJECT

public:
    explicit PictureEntry(QWidget* parent);

    // Characters the entry holds at most.
    void setCapacity(int characters);
    int capacity() const { return capacity_; }

    // Called after each change of text, caret or selection that the user
    // made; not for text the program sets, not when the entry gets the
    // focus, and not for cutting the selection.
    void setChangeReporter(std::function<void()> reporter) { reporter_ = std::move(reporter); }

    // Sets the text without reporting a change.
    void setTextQuietly(const QString& text);
    // Cuts the selection to the clipboard without reporting a change.
    void cutQuietly();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void report();
    bool refuses(const QString& inserted) const;

    int capacity_ = 32767;
    bool quiet_ = false;
    std::function<void()> reporter_;
};

}  // namespace kv::window
