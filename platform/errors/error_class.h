#pragma once
// The error manager: one per logical thread (GLOBALERRORS). It keeps the
// names of the procedures running on its thread, the field values that the
// message texts refer to, and shows messages from its table through the
// process-wide MessagePresenter.
#include "platform/errors/message_presenter.h"
#include "platform/errors/message_table.h"

#include <QString>
#include <QStringList>

namespace kv::errors {

class ErrorClass {
public:
    // With the framework's default English message table.
    ErrorClass() = default;

    // Pushes the name of the procedure that starts (a window's INIT).
    void SETPROCEDURENAME(const QString& name);
    // Removes the innermost name again (a window's KILL); nothing when empty.
    void SETPROCEDURENAME();
    // The innermost procedure name, or empty.
    QString procedureName() const;
    // Every pushed name, outermost first.
    const QStringList& procedureNames() const { return procedureNames_; }

    // Field values: %File is a table's name in messages, %ErrorText the
    // record store's reason.
    void SETFILE(const QString& file) { file_ = file; }
    void SETERRORTEXT(const QString& text) { errorText_ = text; }
    const QString& file() const { return file_; }
    const QString& errorText() const { return errorText_; }

    // The box of a message with the current field values filled in.
    MessageBoxSpec box(Msg id) const;

    // Shows the message and returns the button pressed (a MessageButton bit).
    // Without a presenter the default button answers.
    unsigned THROW(Msg id);
    // Sets %File and %ErrorText, then shows the message.
    unsigned THROWFILE(Msg id, const QString& file, const QString& errorText = QString());

private:
    QString substitute(const QString& text) const;

    QStringList procedureNames_;
    QString file_;
    QString errorText_;
};

}  // namespace kv::errors
