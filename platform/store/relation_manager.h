#pragma once
// A table's relation manager: one object per table per logical thread. It
// opens and closes its table together with the related tables (use counts),
// and carries a change or delete of its record over to the related records
// inside one transaction that covers every file concerned.
//
// Links are between the tables' key fields: the related records are found
// through the related table's key, and a record's number counts as kept
// while another record of this table carries it under this table's key.
#include "platform/store/file_manager.h"

#include <functional>
#include <optional>
#include <vector>

namespace kv::store {

// What a relation does to the related records.
enum class RelationMode {
    None = 0,
    Cascade = 3,  // a changed link value is carried over; a delete deletes them
};

class RELATIONMANAGER {
public:
    RELATIONMANAGER() = default;
    virtual ~RELATIONMANAGER();
    RELATIONMANAGER(const RELATIONMANAGER&) = delete;
    RELATIONMANAGER& operator=(const RELATIONMANAGER&) = delete;

    // file: this table's file manager; not owned, must outlive this.
    // With transactionFraming off, each write commits on its own.
    void INIT(FileManager& file, bool transactionFraming);
    // A related table that opens and closes with this one.
    void ADDRELATION(RELATIONMANAGER& related);
    // A one-to-many relation to related's table, whose records are found
    // through its key. Links follow with ADDRELATIONLINK.
    void ADDRELATION(RELATIONMANAGER& related, RelationMode updateMode, RelationMode deleteMode);
    // Links the last relation: a field of this table's record to the
    // related table's. Both must be their tables' key components.
    void ADDRELATIONLINK(PackedField own, PackedField related);
    // Forgets the relations; the file manager is its owner's to kill.
    virtual void KILL();

    FileManager& file() const { return *file_; }

    // Adds a user to this table and opens it now, and one to every related
    // table (and theirs in turn, each once), to be opened at first use.
    Outcome OPEN();
    // Takes those users away again; a table without users closes.
    void CLOSE();

    // Records the link values of the record buffer: a later UPDATE carries a
    // change of them over to the related records.
    void SAVE();
    // Writes the record buffer over the record as read, if no other station
    // changed that record meanwhile, with the cascades, in one transaction.
    // A record that belongs to another table's is written only while that
    // table has a record with its number.
    // On another station's change: fromForm loads the stored record into the
    // buffer and says so ("Record Was Not Updated"); otherwise it is reported
    // as a failed write. Answers Done, Conflict or Failed.
    Outcome UPDATE(bool fromForm);
    // Deletes the record as read with its related records, in one
    // transaction; with ask, after "Confirm Delete". A failure is shown with
    // its reason, then asks whether to try again. Answers Done, Declined or
    // Failed.
    Outcome DELETE(bool ask);
    // Neither table numbers its records automatically: nothing to undo.
    Outcome CANCELAUTOINC() { return Outcome::Done; }
    // Read-ahead for a long scan, on this table and, with alongRelations,
    // on the related tables.
    void SETQUICKSCAN(bool on, bool alongRelations);

private:
    struct Link {
        PackedField own;
        PackedField related;
    };
    struct Relation {
        RELATIONMANAGER* related;  // not owned
        RelationMode updateMode;
        RelationMode deleteMode;
        std::vector<Link> links;
    };
    // A related table attached to this table's connection for one write.
    struct Target {
        const Relation* relation;
        Table* table;
    };

    std::vector<RELATIONMANAGER*> family();
    std::int64_t linkValue(const Link& link, const char* record) const;
    Outcome framed(const std::vector<const Relation*>& relations, std::optional<std::int64_t> parentKey,
                   const std::function<Outcome(Table& own, std::vector<Target>& related)>& body);
    Outcome updateOnce(bool fromForm);
    Outcome deleteOnce();
    // Shows why a change or a delete was not written.
    Outcome putFailed(const QString& text);
    Outcome deleteFailed(const QString& text);

    FileManager* file_ = nullptr;  // not owned
    bool framing_ = true;
    std::vector<Relation> relations_;
    // The record buffer as SAVE found it, for the record at savedPosition_.
    QByteArray saved_;
    Position savedPosition_ = 0;
};

}  // namespace kv::store
