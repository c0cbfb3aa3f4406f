#pragma once
// A failure of the record store, whatever engine keeps the tables: what kind
// of failure it is, for the managers to act on, and a text for the user.
// The managers catch it at their edge and show it.
#include <QString>
#include <stdexcept>

namespace kv::store {

class StoreError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        Busy,            // another connection or process holds a lock
        ReadOnly,        // the table cannot be written (permissions, medium, the server's settings)
        Corrupt,         // the stored table is damaged
        ConnectionLost,  // the server went away; nothing of the statement was kept
    };
    StoreError(Kind kind, const QString& text);
    explicit StoreError(const QString& text) : StoreError(Kind::Other, text) {}

    Kind kind() const { return kind_; }
    QString text() const { return QString::fromUtf8(what()); }
    bool busy() const { return kind_ == Kind::Busy; }
    bool readOnly() const { return kind_ == Kind::ReadOnly; }
    bool corrupt() const { return kind_ == Kind::Corrupt; }

private:
    Kind kind_;
};

}  // namespace kv::store
