#pragma once
// One connection to the database server (PostgreSQL, through libpq), used
// the way the record store uses a connection: each call sends its statement
// and waits for the whole answer before it returns, so that nothing of it
// is left on the connection. Every wait (connecting, sending, the answer)
// goes through waitForSocket, which lets the other logical threads run.
//
// Statements with parameters are prepared once per connection and kept.
// Numbers and bytes travel in binary. A connection that the server closed
// is opened again by the next statement outside a transaction; the
// statement that found it closed fails as lost, so that the user learns
// why, and a transaction never goes on over a new connection.
//
// Failures are thrown as StoreError with a plain reason: the server could
// not be reached, refused the login, lost the connection, and so on.
#include "platform/store/store_error.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

struct pg_conn;
struct pg_result;

namespace kv::store {

// A value for a statement's parameter. bytes() keeps a pointer: the bytes
// must outlive the call.
class ServerParam {
public:
    static ServerParam integer(std::int64_t value);  // bigint
    static ServerParam bytes(const char* data, int size);
    static ServerParam text(const QString& text);

    unsigned type() const { return type_; }
    const char* value() const { return type_ == kBigint ? integer_.data() : data_; }
    int size() const { return size_; }
    int format() const { return type_ == kText ? 0 : 1; }

private:
    static constexpr unsigned kBigint = 20, kBytea = 17, kText = 25;  // the server's type numbers
    ServerParam(unsigned type) : type_(type) {}

    unsigned type_;
    std::array<char, 8> integer_{};  // big-endian
    QByteArray text_;                // UTF-8
    const char* data_ = nullptr;     // not owned
    int size_ = 0;                   // bytes
};

// The rows a statement answered, in binary. Owns its result.
class ServerResult {
public:
    ServerResult() = default;
    explicit ServerResult(pg_result* result) : result_(result) {}

    int rows() const;
    bool isNull(int row, int column) const;
    // A bigint, integer or smallint column; a boolean as 0 or 1.
    std::int64_t integer(int row, int column) const;
    // A bytea or text column's bytes, valid while the result lives.
    const char* bytes(int row, int column) const;
    int size(int row, int column) const;

private:
    struct Free {
        void operator()(pg_result* result) const;
    };
    std::unique_ptr<pg_result, Free> result_;
};

class ServerConnection {
public:
    // Connects with a libpq connection string ("host=... dbname=...", or
    // "postgresql://..."); passwords come only from libpq's own means
    // (~/.pgpass, the service file, the environment), TLS as its sslmode
    // says. Throws StoreError when the server cannot be reached or refuses.
    explicit ServerConnection(QString connectionString);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // Runs a statement with parameters ($1, $2, ...), prepared at its first use.
    ServerResult run(std::string_view sql, std::initializer_list<ServerParam> params = {}) {
        return run(sql, std::span<const ServerParam>(params.begin(), params.size()));
    }
    ServerResult run(std::string_view sql, std::span<const ServerParam> params);
    // Runs statements without parameters, as one text.
    void exec(const std::string& sql);

    // A transaction over the statements until commit() or rollback().
    void begin();
    void commit();
    // Rolls back what the transaction did; never throws (a lost connection
    // has rolled it back already).
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    // The database and server, for telling tables of two servers apart.
    QString place() const;

private:
    void connect();
    // Reconnects a connection the server closed, outside a transaction.
    void usable();
    void send(bool sent);
    ServerResult answer();
    void wait(bool write);
    [[noreturn]] void lost();
    const std::string& prepared(std::string_view sql, std::span<const ServerParam> params);

    struct Finish {
        void operator()(pg_conn* conn) const;
    };
    QString connectionString_;
    // Owned; also when connecting fails in the constructor.
    std::unique_ptr<pg_conn, Finish> connection_;
    pg_conn* conn_ = nullptr;  // connection_'s, for libpq's calls
    bool inTransaction_ = false;
    std::unordered_map<std::string, std::string> statements_;  // sql -> prepared statement's name
};

}  // namespace kv::store
