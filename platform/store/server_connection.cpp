/*
 * Carries the store's statements to a PostgreSQL server through libpq without blocking. connect()
 * starts a connection and polls it against one deadline. Each run() or exec() first lets usable()
 * reconnect a closed connection, but only outside a transaction; it then sends with send() and
 * collects every result in answer(), which throws the first error as a StoreError sorted by
 * errorOf(). run() prepares each distinct SQL text once per connection under a generated name kept
 * in statements_, which connect() empties. begin(), commit() and rollback() keep inTransaction_,
 * which usable() checks before it reconnects.
 */
#include "platform/store/server_connection.h"

#include "platform/store/socket_wait.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <libpq-fe.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace kv::store {
namespace {

// How long connecting may take, in seconds, where the connection string
// sets no connect_timeout.
constexpr int kConnectSeconds = 10;

// Each statement waits at most this long, in milliseconds, for a lock
// another station holds: the time-out of the store's transactions.
constexpr int kLockTimeoutMs = 2000;

// Trims, keeps the first line and trims that, so "  could not connect\nIs the server running?"
// gives "could not connect".
QString firstLine(const char* text) {
    return QString::fromUtf8(text).trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Why a connection could not be made, in plain words.
QString whyNotConnected(pg_conn* conn) {
    // PQconnectStartParams answers null only when libpq could not allocate the connection.
    if (!conn) return QStringLiteral("the server could not be reached: out of memory");
    if (PQconnectionNeedsPassword(conn))
        return QStringLiteral(
            "the server refused the login: it asks for a password, and none is given in ~/.pgpass, "
            "the connection service file or PGPASSWORD");
    const QString text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    // A login refusal carries "FATAL:"; the reason is the first line after those six characters.
    const int fatal = text.indexOf(QLatin1String("FATAL:"));
    if (fatal >= 0)
        return QStringLiteral("the server refused the login: %1")
            .arg(text.mid(fatal + 6).section('\n', 0, 0).trimmed());
    return QStringLiteral("the server could not be reached: %1").arg(firstLine(PQerrorMessage(conn)));
}

// The SQLSTATE values that errorOf reports as a lost connection: the whole 08 class and three
// codes of class 57.
bool lostBy(const QByteArray& state) {
    return state.startsWith("08") || state == "57P01" || state == "57P02" || state == "57P03";
}

// A failed statement's error: the kind the managers act on, and the
// server's reason in plain words where the user can do something about it.
StoreError errorOf(const PGresult* result, bool connectionBad) {
    // PQresultErrorField gives null for a missing field; QByteArray and fromUtf8 then yield empty
    // values, which the fallbacks below cover.
    const QByteArray state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const QString message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)).trimmed();
    using Kind = StoreError::Kind;
    // The connection checks come first, so a statement that failed because the connection dropped
    // reports that, whatever state its error carries.
    if (connectionBad || lostBy(state))
        return StoreError(Kind::ConnectionLost,
                          QStringLiteral("the connection to the server was lost (%1)")
                              .arg(message.isEmpty() ? firstLine(PQresultErrorMessage(result)) : message));
    // Busy marks failures caused by another station's work, which ServerStore::open reports as
    // RefusedBusy; the lock case is what the lock_timeout set in connect ends in.
    if (state == "55P03") return StoreError(Kind::Busy, QStringLiteral("the record is locked by another station"));
    if (state == "40P01" || state == "40001")
        return StoreError(Kind::Busy, QStringLiteral("another station was saving the same records at the same time"));
    if (state == "53100") return StoreError(QStringLiteral("the server's disk is full"));
    if (state == "53300") return StoreError(QStringLiteral("the server has too many connections"));
    if (state == "42501")
        return StoreError(Kind::ReadOnly,
                          QStringLiteral("the database user may not change the table (%1)").arg(message));
    if (state == "25006") return StoreError(Kind::ReadOnly, QStringLiteral("the server accepts no changes"));
    if (state.startsWith("XX"))
        return StoreError(Kind::Corrupt, QStringLiteral("the database is damaged (%1)").arg(message));
    // Any other state keeps the server's primary message, or the first line of the full message
    // when there is none.
    return StoreError(message.isEmpty() ? firstLine(PQresultErrorMessage(result)) : message);
}

// Set as the notice processor in connect, so the server's notices are dropped instead of printed.
void ignoreNotice(void*, const char*) {}

// Reads connect_timeout from the connection's options after libpq expanded the connection string;
// a missing, zero, negative or non-numeric value keeps kConnectSeconds, so "connect_timeout=3"
// gives 3 and "connect_timeout=0" gives 10.
int connectSeconds(pg_conn* conn) {
    int seconds = kConnectSeconds;
    PQconninfoOption* options = PQconninfo(conn);
    for (const PQconninfoOption* option = options; option && option->keyword; ++option)
        if (std::strcmp(option->keyword, "connect_timeout") == 0 && option->val && std::atoi(option->val) > 0)
            seconds = std::atoi(option->val);
    PQconninfoFree(options);
    return seconds;
}

}  // namespace

ServerParam ServerParam::integer(std::int64_t value) {
    ServerParam param(kBigint);
    // Binary parameters travel in network byte order, so the bigint is stored as 8 big-endian
    // bytes in integer_, which value() hands out.
    qToBigEndian(value, param.integer_.data());
    param.size_ = 8;
    return param;
}

ServerParam ServerParam::bytes(const char* data, int size) {
    ServerParam param(kBytea);
    param.data_ = data;
    param.size_ = size;
    return param;
}

ServerParam ServerParam::text(const QString& text) {
    ServerParam param(kText);
    param.text_ = text.toUtf8();
    // data_ points into the UTF-8 copy this parameter holds, so the QString passed in need not
    // outlive the call.
    param.data_ = param.text_.constData();
    param.size_ = int(param.text_.size());
    return param;
}

void ServerResult::Free::operator()(pg_result* result) const { PQclear(result); }

// A default ServerResult, as answer() gives for a statement with no result, has no rows.
int ServerResult::rows() const { return result_ ? PQntuples(result_.get()) : 0; }

bool ServerResult::isNull(int row, int column) const { return PQgetisnull(result_.get(), row, column); }

// The width of a binary value tells its type: 8 bytes bigint, 4 integer, 2 smallint, 1 a boolean;
// any other width, such as a null's 0, reads as 0.
std::int64_t ServerResult::integer(int row, int column) const {
    const char* value = PQgetvalue(result_.get(), row, column);
    switch (PQgetlength(result_.get(), row, column)) {
    case 8: return qFromBigEndian<qint64>(value);
    case 4: return qFromBigEndian<qint32>(value);
    case 2: return qFromBigEndian<qint16>(value);
    case 1: return value[0];
    default: return 0;
    }
}

const char* ServerResult::bytes(int row, int column) const { return PQgetvalue(result_.get(), row, column); }

int ServerResult::size(int row, int column) const { return PQgetlength(result_.get(), row, column); }

// Connects at once, so a constructed ServerConnection has a working connection; connect's
// StoreError leaves the constructor.
ServerConnection::ServerConnection(QString connectionString) : connectionString_(std::move(connectionString)) {
    connect();
}

ServerConnection::~ServerConnection() = default;

void ServerConnection::Finish::operator()(pg_conn* conn) const { PQfinish(conn); }

// Connects without blocking: libpq is polled as the socket becomes ready.
// Our defaults come first, so that the connection string overrides them;
// keep-alives and the time allowed for data sent to be acknowledged (30 s)
// let a connection to a server that has gone silent fail rather than wait
// for ever.
void ServerConnection::connect() {
    // Reconnecting drops the old connection and the prepared statements' names, which the server
    // kept only for that connection.
    connection_.reset();
    conn_ = nullptr;
    statements_.clear();
    const QByteArray string = connectionString_.toUtf8();
    char* invalid = nullptr;
    // The string is parsed first only to report a malformed one in plain words; libpq allocates
    // that error text, freed with PQfreemem.
    PQconninfoOption* parsed = PQconninfoParse(string.constData(), &invalid);
    if (!parsed) {
        const QString why = invalid ? firstLine(invalid) : QStringLiteral("out of memory");
        PQfreemem(invalid);
        throw StoreError(QStringLiteral("the connection string is not valid: %1").arg(why));
    }
    PQconninfoFree(parsed);
    const char* const keywords[] = {"fallback_application_name",
                                    "keepalives_idle",
                                    "keepalives_interval",
                                    "keepalives_count",
                                    "tcp_user_timeout",
                                    "dbname",
                                    nullptr};
    // The whole connection string is passed as dbname; with expand_dbname 1 libpq expands it into
    // its own settings, which come after these defaults and so override them.
    const char* const values[] = {"kvendar", "30", "10", "3", "30000", string.constData(), nullptr};
    connection_.reset(PQconnectStartParams(keywords, values, 1));
    conn_ = connection_.get();
    if (!conn_ || PQstatus(conn_) == CONNECTION_BAD) throw StoreError(whyNotConnected(conn_));

    const int seconds = connectSeconds(conn_);
    QElapsedTimer clock;
    clock.start();
    // Polling begins as if PQconnectPoll had last asked to write, as libpq's protocol for
    // PQconnectStartParams expects.
    for (PostgresPollingStatusType polling = PGRES_POLLING_WRITING;;) {
        if (polling == PGRES_POLLING_OK) break;
        if (polling == PGRES_POLLING_FAILED) throw StoreError(whyNotConnected(conn_));
        // One deadline covers the whole connection: with 10 seconds allowed and 9400 ms spent, the
        // next wait gets 600 ms, and at 10000 ms it fails without waiting.
        const int left = int(seconds * 1000 - clock.elapsed());
        if (left <= 0 ||
            !waitForSocket(PQsocket(conn_), {polling == PGRES_POLLING_READING, polling == PGRES_POLLING_WRITING}, left))
            throw StoreError(
                QStringLiteral("the server could not be reached: it did not answer within %1 seconds").arg(seconds));
        polling = PQconnectPoll(conn_);
    }
    // Nonblocking mode makes PQflush return instead of blocking, so send() waits through
    // waitForSocket.
    PQsetnonblocking(conn_, 1);
    PQsetNoticeProcessor(conn_, ignoreNotice, nullptr);
    // Every statement on this connection waits at most kLockTimeoutMs for a lock; a longer wait
    // fails with the locked-record error of errorOf.
    exec("SET lock_timeout = " + std::to_string(kLockTimeoutMs));
}

void ServerConnection::usable() {
    // Inside a transaction a closed connection is not replaced, since its work is gone; outside
    // one, connect() opens a new connection or throws.
    if (PQstatus(conn_) != CONNECTION_BAD) return;
    if (inTransaction_)
        throw StoreError(StoreError::Kind::ConnectionLost, QStringLiteral("the connection to the server was lost"));
    connect();
}

[[noreturn]] void ServerConnection::lost() {
    throw StoreError(
        StoreError::Kind::ConnectionLost,
        QStringLiteral("the connection to the server was lost (%1)").arg(firstLine(PQerrorMessage(conn_))));
}

// Waits until the socket is readable, or writable when write is set, then reads what arrived so
// PQisBusy and PQflush see it; a failed read means the connection is gone.
void ServerConnection::wait(bool write) {
    waitForSocket(PQsocket(conn_), {true, write}, -1);
    if (!PQconsumeInput(conn_)) lost();
}

// Sends what libpq still holds of the statement, reading meanwhile as
// libpq asks.
void ServerConnection::send(bool sent) {
    if (!sent) lost();
    // PQflush answers 1 while data is still queued and -1 on failure; libpq asks the caller to
    // read in between, so neither side stalls on full buffers.
    for (int left; (left = PQflush(conn_)) != 0;) {
        if (left < 0) lost();
        wait(true);
    }
}

// Every result of the statement; the first error among them is thrown.
ServerResult ServerConnection::answer() {
    // Reads until PQgetResult gives null so nothing of the statement stays on the connection; the
    // first error is kept while the rest is drained, and otherwise the last result is returned, so
    // for "DROP INDEX ...; CREATE INDEX ..." it is the CREATE's.
    ServerResult last;
    std::unique_ptr<PGresult, void (*)(PGresult*)> error(nullptr, PQclear);
    for (;;) {
        while (PQisBusy(conn_)) wait(false);
        PGresult* result = PQgetResult(conn_);
        if (!result) break;
        const ExecStatusType status = PQresultStatus(result);
        if ((status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE) && !error) {
            error.reset(result);
            continue;
        }
        last = ServerResult(result);
    }
    // The error is sorted with the connection's state after draining, so a connection dropped
    // mid-statement reads as lost.
    if (error) throw errorOf(error.get(), PQstatus(conn_) == CONNECTION_BAD);
    // A connection that closed without an error result still fails as lost rather than returning
    // an empty answer.
    if (PQstatus(conn_) == CONNECTION_BAD) lost();
    return last;
}

// Cached by SQL text under the names kv1, kv2 and so on; the parameter types come from the first
// call, so later calls with the same text must pass the same types. A failed prepare throws from
// answer() before the name is stored, so the next call prepares it again.
const std::string& ServerConnection::prepared(std::string_view sql, std::span<const ServerParam> params) {
    const std::string text(sql);
    const auto found = statements_.find(text);
    if (found != statements_.end()) return found->second;
    const std::string name = "kv" + std::to_string(statements_.size() + 1);
    std::vector<Oid> types;
    for (const ServerParam& param : params) types.push_back(param.type());
    send(PQsendPrepare(conn_, name.c_str(), text.c_str(), int(types.size()), types.data()));
    answer();
    return statements_.emplace(text, name).first->second;
}

// usable() runs before the lookup because a reconnect empties statements_, and the statement must
// then be prepared again on the new connection.
ServerResult ServerConnection::run(std::string_view sql, std::span<const ServerParam> params) {
    usable();
    const std::string& name = prepared(sql, params);
    std::vector<const char*> values;
    std::vector<int> sizes, formats;
    for (const ServerParam& param : params) {
        values.push_back(param.value());
        sizes.push_back(param.size());
        formats.push_back(param.format());
    }
    // The final 1 asks for every result column in binary, the form ServerResult reads.
    send(PQsendQueryPrepared(conn_, name.c_str(), int(values.size()), values.data(), sizes.data(), formats.data(), 1));
    return answer();
}

void ServerConnection::exec(const std::string& sql) {
    usable();
    send(PQsendQuery(conn_, sql.c_str()));
    answer();
}

// The flag is set only after BEGIN succeeded, so a failed BEGIN leaves no transaction to roll
// back.
void ServerConnection::begin() {
    exec("BEGIN");
    inTransaction_ = true;
}

// The transaction counts as open while COMMIT is sent, so that a lost
// connection fails it rather than sending it over a new one.
void ServerConnection::commit() {
    // Ended clears inTransaction_ when commit() leaves, whether COMMIT succeeded or threw.
    struct Ended {
        bool& open;
        ~Ended() { open = false; }
    } ended{inTransaction_};
    exec("COMMIT");
}

void ServerConnection::rollback() {
    // The flag is cleared first, so the transaction ends in every case; a dropped connection is
    // left alone, because exec would otherwise reconnect through usable() and send ROLLBACK over
    // the new connection.
    const bool open = inTransaction_;
    inTransaction_ = false;
    if (!open || PQstatus(conn_) == CONNECTION_BAD) return;
    try {
        exec("ROLLBACK");
    } catch (const StoreError&) {
        // The connection went while rolling back: the server has rolled it back.
    }
}

QString ServerConnection::place() const {
    return QStringLiteral("database %1 on %2:%3")
        .arg(QString::fromUtf8(PQdb(conn_)), QString::fromUtf8(PQhost(conn_)), QString::fromUtf8(PQport(conn_)));
}

}  // namespace kv::store
