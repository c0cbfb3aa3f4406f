#pragma once
// kvendar-data run as a user runs it: its exit code and what it wrote.
#include <QString>
#include <QStringList>

namespace kv::datatool::test {

struct ToolRun {
    int exitCode = -1;
    QString out;  // standard output
    QString err;  // standard error
};

// Standard error a pipe, as in a script.
ToolRun runTool(const QStringList& arguments);
// Standard error a terminal (a pseudo-terminal whose every byte is kept in
// err), standard output a pipe.
ToolRun runToolOnTerminal(const QStringList& arguments);

}  // namespace kv::datatool::test
