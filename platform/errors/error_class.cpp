/*
 * Keeps, for each error manager, a stack of procedure names and two field values, fills those
 * values into a message from the default table, and hands the finished box to the process-wide
 * presenter. THROWFILE sets both fields before THROW, so a message shows whichever values were set
 * last.
 */
#include "platform/errors/error_class.h"

namespace kv::errors {

void ErrorClass::SETPROCEDURENAME(const QString& name) { procedureNames_.append(name); }

void ErrorClass::SETPROCEDURENAME() {
    if (!procedureNames_.isEmpty()) procedureNames_.removeLast();
}

QString ErrorClass::procedureName() const {
    return procedureNames_.isEmpty() ? QString() : procedureNames_.last();
}

// One pass from left to right, so a value that itself contains a
// placeholder is never substituted again.
QString ErrorClass::substitute(const QString& text) const {
    // Each entry holds a reference to its member, so the values are read when the call is made.
    // For example, "%File x" with file_ "a%File" gives "a%File x".
    const struct {
        QLatin1StringView name;
        const QString& value;
    } fields[] = {{QLatin1StringView("%File"), file_}, {QLatin1StringView("%ErrorText"), errorText_}};
    QString result;
    qsizetype i = 0;
    while (i < text.size()) {
        bool replaced = false;
        for (const auto& field : fields) {
            if (QStringView(text).mid(i).startsWith(field.name)) {
                result += field.value;
                i += field.name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) result += text[i++];
    }
    return result;
}

MessageBoxSpec ErrorClass::box(Msg id) const {
    const MessageEntry& entry = defaultMessage(id);
    return {QString::fromUtf8(entry.title), substitute(QString::fromUtf8(entry.text)), entry.icon,
            entry.buttons, entry.defaultButton};
}

unsigned ErrorClass::THROW(Msg id) {
    const MessageBoxSpec spec = box(id);
    MessagePresenter* presenter = messagePresenter();
    // Without an installed presenter nothing is shown. ConfirmDelete, for example, then answers
    // BUTTON_YES.
    return presenter ? presenter->show(spec) : spec.defaultButton;
}

unsigned ErrorClass::THROWFILE(Msg id, const QString& file, const QString& errorText) {
    SETFILE(file);
    SETERRORTEXT(errorText);
    return THROW(id);
}

}  // namespace kv::errors
