#pragma once
// Storage for every variable a program layout names, shaped by the picture
// of the control that uses it, so that any layout can be built in a test
// without the procedure that normally binds it.
#include "platform/text/value_ref.h"
#include "platform/window/layout.h"
#include "platform/window/window.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace kv::test {

class LayoutVariables {
public:
    // Makes a variable for each "use" of the layout, blank or 0.
    explicit LayoutVariables(const window::WindowLayout& layout);
    LayoutVariables(const LayoutVariables&) = delete;
    LayoutVariables& operator=(const LayoutVariables&) = delete;

    window::Binder binder();
    // The variable a layout names; it must exist.
    text::ValueRef value(const QString& use);

private:
    struct Variable {
        text::ValueKind kind;
        QByteArray bytes;
    };
    QHash<QString, Variable> variables_;  // use -> storage; QByteArray keeps its bytes in place while unchanged in size
};

}  // namespace kv::test
