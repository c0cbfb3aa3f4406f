#pragma once
// A PostgreSQL server of the test program's own. It is made at its first
// use with initdb in a temporary folder and listens only on a Unix socket in
// that folder, on no TCP port; a guard process stops it and removes the
// folder as soon as the test program ends, however it ends. Under root the
// server runs as the user postgres.
#include <QString>
#include <QStringList>

namespace kv::test {

class TestServer {
public:
    // The program's server, started at the first call: for tests, without
    // waiting for the disk; durable, as an office runs it, for benchmarks.
    // Throws std::runtime_error with initdb's or pg_ctl's words when it
    // cannot start.
    enum class Disk { Unsynced, Durable };
    static TestServer& shared(Disk disk = Disk::Unsynced);

    // A new, empty database; answers its connection string.
    QString newDatabase();
    // Runs SQL on a database as its owner: the rows, a line each with the
    // values separated by spaces, or the server's error text.
    static QString exec(const QString& connectionString, const QString& sql);
    // Stops the server, closing every client's connection, and starts it again.
    void restart();

private:
    explicit TestServer(Disk disk);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Runs one of the server's programs (as postgres under root); throws
    // with its output when it fails.
    void run(const QString& program, const QStringList& arguments) const;
    // pg_ctl with the action's arguments, waiting for it to be done.
    void control(const QStringList& action) const;
    QString connectionString(const QString& database) const;

    QString folder_;    // data and socket; removed by the guard
    QString binaries_;  // where initdb and pg_ctl are
    int guard_ = -1;    // the guard's process id
    int release_ = -1;  // write end of the pipe the guard waits on
    int databases_ = 0;
    QStringList options_;  // the server's own, for pg_ctl
};

}  // namespace kv::test
