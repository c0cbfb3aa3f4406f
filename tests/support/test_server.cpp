/*
 * Runs a private PostgreSQL server for tests, in a temporary folder reached only through a Unix
 * socket there, started once per program by shared(). Each binary runs as the user postgres when
 * the program is root. A forked guard process watches a pipe whose write end the test holds; once
 * every holder of that end has gone, the guard stops the server and removes the folder, even if
 * the program dies without running destructors. newDatabase() makes databases kv1, kv2, ..., and
 * exec() runs one statement over libpq and answers its rows or its error as text.
 */
#include "tests/support/test_server.h"

#include <QDir>
#include <QProcess>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::test {
namespace {

// What the server starts with: its socket in the folder and no TCP; for
// tests no waiting for the disk either (their data is thrown away anyway).
QStringList serverOptions(const QString& folder, TestServer::Disk disk) {
    // -k puts the socket in the folder; an empty listen_addresses opens no TCP port.
    QString options = QStringLiteral("-k %1 -c listen_addresses='' -c max_connections=200").arg(folder);
    if (disk == TestServer::Disk::Unsynced)
        options += QStringLiteral(" -c fsync=off -c synchronous_commit=off -c full_page_writes=off");
    // pg_ctl passes everything after -o to the server as one string.
    return {QStringLiteral("-o"), options};
}

QString serverBinaries() {
    QProcess config;
    config.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
    // The folder counts only when it really holds initdb.
    if (config.waitForFinished(10000) && config.exitCode() == 0) {
        const QString folder = QString::fromLocal8Bit(config.readAllStandardOutput()).trimmed();
        if (QFile::exists(folder + QStringLiteral("/initdb"))) return folder;
    }
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted by number, so "16" comes after "9", where text order would put "9" last.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    if (!versions.isEmpty()) return QStringLiteral("/usr/lib/postgresql/%1/bin").arg(versions.last());
    throw std::runtime_error("PostgreSQL's initdb was not found (install the Debian package postgresql)");
}

// The server's binaries switch to the user postgres only when the program is root.
const passwd* serverUser() { return geteuid() == 0 ? getpwnam("postgres") : nullptr; }

}  // namespace

TestServer& TestServer::shared(Disk disk) {
    // One server per program: only the first call's disk is used, and later arguments are ignored.
    static TestServer server(disk);
    return server;
}

TestServer::TestServer(Disk disk) : binaries_(serverBinaries()) {
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/kv_pg_XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for the test server");
    folder_ = QString::fromLocal8Bit(pattern);
    if (geteuid() == 0) {
        const passwd* user = serverUser();
        if (!user) throw std::runtime_error("the user postgres is missing (install the Debian package postgresql)");
        // initdb and the server run as postgres, so that user must own the folder.
        if (chown(pattern.constData(), user->pw_uid, user->pw_gid) != 0)
            throw std::runtime_error("the test server's folder cannot be given to postgres");
    }
    // The guard waits until every writer of the pipe has gone, the test
    // program and any child it forked, then stops the server.
    // Closed on exec, so that the server's own processes do not hold it.
    int fds[2];
    // The write end stays open across fork, so children the test forks keep the guard waiting too,
    // while the server's own exec'd processes lose it.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the test server's guard");
    // An immediate stop, then removal of the whole folder, the data with it.
    const QByteArray stop =
        QStringLiteral("%1 %2/pg_ctl -D %3/data -m immediate -w stop >/dev/null 2>&1; rm -rf %3")
            .arg(geteuid() == 0 ? QStringLiteral("runuser -u postgres --") : QString(), binaries_, folder_)
            .toLocal8Bit();
    guard_ = fork();
    if (guard_ == 0) {
        close(fds[1]);
        char ignored;
        // read answers 0 only once every write end is closed, whether through the destructor or
        // the death of every holder.
        while (read(fds[0], &ignored, 1) > 0) {
        }
        // Leaves the folder so that the folder it is about to remove is not its current directory.
        if (chdir("/") != 0) _exit(1);
        execl("/bin/sh", "sh", "-c", stop.constData(), static_cast<char*>(nullptr));
        _exit(1);
    }
    close(fds[0]);
    release_ = fds[1];
    options_ = serverOptions(folder_, disk);
    // -N skips syncing to disk, trust lets any local connection in without a password, and
    // postgres becomes the superuser name that connectionString() uses.
    run(QStringLiteral("initdb"),
        {QStringLiteral("-D"), folder_ + QStringLiteral("/data"), QStringLiteral("-N"), QStringLiteral("-A"),
         QStringLiteral("trust"), QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-E"),
         QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-instructions")});
    // Started only after the guard exists, so a failure from here on still stops it and removes
    // the folder.
    control({QStringLiteral("start")});
}

TestServer::~TestServer() {
    // Closing this end lets the guard's read end, unless children forked by the test still hold
    // it; waitpid then waits for the stop to finish.
    close(release_);
    int status = 0;
    waitpid(guard_, &status, 0);
}

void TestServer::run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    // Merged so that the error thrown carries both output streams.
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString path = binaries_ + QLatin1Char('/') + program;
    // Runs through runuser when root, since the server's tools refuse to run as root.
    if (serverUser())
        process.start(
            QStringLiteral("runuser"),
            QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), path} << arguments);
    else
        process.start(path, arguments);
    // Waits up to 60 seconds; a timeout, crash or non-zero exit throws with the output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error((program + QStringLiteral(" failed: ")).toStdString() +
                                 process.readAll().toStdString());
}

QString TestServer::connectionString(const QString& database) const {
    // A host that is a path is taken by libpq as the folder of the server's Unix socket.
    return QStringLiteral("host='%1' user=postgres dbname=%2").arg(folder_, database);
}

QString TestServer::newDatabase() {
    const QString database = QStringLiteral("kv%1").arg(++databases_);
    const QString error =
        exec(connectionString(QStringLiteral("postgres")), QStringLiteral("CREATE DATABASE ") + database);
    if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
    return connectionString(database);
}

QString TestServer::exec(const QString& connectionString, const QString& sql) {
    PGconn* conn = PQconnectdb(connectionString.toUtf8().constData());
    QString text;
    // A failed connection answers libpq's error message, trimmed of its closing newline.
    if (PQstatus(conn) != CONNECTION_OK) {
        text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    } else {
        // Notices are dropped, so they neither print nor reach the text answered.
        PQsetNoticeProcessor(
            conn, [](void*, const char*) {}, nullptr);
        PGresult* result = PQexec(conn, sql.toUtf8().constData());
        const ExecStatusType status = PQresultStatus(result);
        // Only the primary message of an error is kept; a failed statement has no rows after it.
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            text = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
        // Each value is followed by a space and each row by a newline: a row of 1 and a null gives
        // "1 NULL \n".
        for (int row = 0; row < PQntuples(result); ++row) {
            for (int column = 0; column < PQnfields(result); ++column)
                text += QString::fromUtf8(PQgetisnull(result, row, column) ? "NULL" : PQgetvalue(result, row, column)) +
                        QLatin1Char(' ');
            text += QLatin1Char('\n');
        }
        PQclear(result);
    }
    PQfinish(conn);
    return text;
}

void TestServer::restart() {
    // A fast restart ends open sessions and waits until the server is back up.
    control({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("restart")});
}

void TestServer::control(const QStringList& action) const {
    // -w waits for the action to complete, -s keeps pg_ctl quiet, and -l sends the server's log to
    // a file in the folder.
    run(QStringLiteral("pg_ctl"), QStringList{QStringLiteral("-D"), folder_ + QStringLiteral("/data"),
                                              QStringLiteral("-l"), folder_ + QStringLiteral("/log"),
                                              QStringLiteral("-w"), QStringLiteral("-s")}
                                      << action << options_);
}

}  // namespace kv::test
