#pragma once
// The entry control: a line edit that takes at most its picture's width in
// characters, no more digits than its number field holds, and only
// characters that Windows-1251 holds and no control character, refusing the
// rest whole with a beep (never cutting it to fit); a line break or a tab in
// text pasted or dropped becomes a single space. It reports each change of its text,
// caret or selection made by the user (for immediate entries). While it is
// not being edited it shows its text from the first character.
#include <QLineEdit>
#include <functional>

namespace kv::window {

class PictureEntry : public QLineEdit {
    Q_OBJECT

public:
    explicit PictureEntry(QWidget* parent);

    // Characters the entry holds at most.
    void setCapacity(int characters);
    // Makes it a number entry of at most this many significant digits (its
    // field's); the spaces a number is shown with do not count towards its
    // capacity.
    void setDigitLimit(int digits);
    // Whether the entry can hold this text.
    bool takes(const QString& text) const;

    // Draws a one-pixel frame in place of the style's, whose padding leaves
    // a large font no room in a box laid out in dialog units; a line still
    // taller than the box keeps its descenders and gives up the empty top of
    // its ascent. An entry laid over a picture, whose own lines show through
    // it, is framed only while it has the focus.
    void setThinFrame(bool alwaysFramed = true);

    // Called after each change of text, caret or selection that the user
    // made; not for text the program sets, not when the entry gets or loses
    // the focus, and not for cutting the selection.
    void setChangeReporter(std::function<void()> reporter) { reporter_ = std::move(reporter); }

    // Sets the text without reporting a change.
    void setTextQuietly(const QString& text);
    // Cuts the selection to the clipboard without reporting a change.
    void cutQuietly();
    // Pastes the clipboard's text, its line breaks and tabs made spaces, over
    // the selection, or beeps and changes nothing when the entry cannot take
    // the result.
    void pasteChecked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void report();
    void fitLine();
    // The text as it would be with inserted put over the selection or at the caret.
    QString withInserted(const QString& inserted) const;

    int capacity_ = 32767;
    int digitLimit_ = 0;  // 0: no number entry
    bool thinFrame_ = false;
    bool alwaysFramed_ = true;
    bool quiet_ = false;
    std::function<void()> reporter_;
};

}  // namespace kv::window
