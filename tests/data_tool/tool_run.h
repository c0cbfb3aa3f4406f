#pragma once
// kvendar-data run as a user runs it: its exit code and what it wrote.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv::datatool::test {

struct ToolRun {
    int exitCode = -1;
    QString out;  // standard output
    QString err;  // standard error
};

// Standard error a file, as in a script. The arguments as the command line
// hands them over: a folder's name is bytes, which need not be text.
ToolRun runTool(const QList<QByteArray>& arguments);
ToolRun runTool(const QStringList& arguments);
// Standard error a terminal (a pseudo-terminal whose every byte is kept in
// err), standard output a file.
ToolRun runToolOnTerminal(const QStringList& arguments);

}  // namespace kv::datatool::test
