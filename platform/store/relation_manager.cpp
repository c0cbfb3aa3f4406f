/*
 * Carries the writes of one table along its relations to other tables. ADDRELATION and
 * ADDRELATIONLINK declare related managers and the key fields joining them, and make this table a
 * parent of each related file. OPEN and CLOSE count users over the whole family reached through
 * relations, so related files open and close together. UPDATE and DELETE run their body in framed,
 * which readies and attaches the related and parent files and commits only on Done. An update
 * passes a changed number on to related records; a delete removes related records whose number no
 * other record here carries.
 */
#include "platform/store/relation_manager.h"

#include "platform/store/write_frame.h"
#include "platform/text/packed_decimal.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kv::store {

using errors::BUTTON_YES;
using errors::Msg;

RELATIONMANAGER::~RELATIONMANAGER() = default;

void RELATIONMANAGER::INIT(FileManager& file, bool transactionFraming) {
    file_ = &file;
    framing_ = transactionFraming;
}

void RELATIONMANAGER::ADDRELATION(RELATIONMANAGER& related) {
    ADDRELATION(related, RelationMode::None, RelationMode::None);
}

void RELATIONMANAGER::ADDRELATION(RELATIONMANAGER& related, RelationMode updateMode, RelationMode deleteMode) {
    relations_.push_back({&related, updateMode, deleteMode, {}});
}

void RELATIONMANAGER::ADDRELATIONLINK(PackedField own, PackedField related) {
    if (relations_.empty()) throw std::logic_error("ADDRELATIONLINK before ADDRELATION");
    // Both ends must be key fields, because related records are found and moved by key
    // (rowsWithKey, removeKey) and parents are required by key.
    if (own != file_->keyComponent() || related != relations_.back().related->file().keyComponent())
        throw std::logic_error("a relation links the key fields of its tables");
    relations_.back().links.push_back({own, related});
    // The related records belong to this table's: each is kept only under
    // a number that a record here carries.
    std::vector<FileManager*>& parents = relations_.back().related->file_->parents_;
    // A parent is listed once, however many links or relations lead to the same table.
    if (std::find(parents.begin(), parents.end(), file_) == parents.end()) parents.push_back(file_);
}

void RELATIONMANAGER::KILL() {
    relations_.clear();
    saved_.clear();
    savedPosition_ = 0;
}

std::vector<RELATIONMANAGER*> RELATIONMANAGER::family() {
    // Breadth-first from this manager, adding each related manager once, so cycles of relations
    // end and this one stays first.
    std::vector<RELATIONMANAGER*> members{this};
    for (std::size_t i = 0; i < members.size(); ++i)
        for (const Relation& relation : members[i]->relations_)
            if (std::find(members.begin(), members.end(), relation.related) == members.end())
                members.push_back(relation.related);
    return members;
}

Outcome RELATIONMANAGER::OPEN() {
    const std::vector<RELATIONMANAGER*> members = family();
    for (RELATIONMANAGER* member : members) member->file_->addUser();
    // Every member gains a user, but only this file opens now; the others open at their first read
    // or write.
    return file_->openNow();
}

void RELATIONMANAGER::CLOSE() {
    for (RELATIONMANAGER* member : family()) member->file_->removeUser();
}

void RELATIONMANAGER::SAVE() {
    saved_ = file_->bufferBytes();
    savedPosition_ = file_->position();
}

void RELATIONMANAGER::SETQUICKSCAN(bool on, bool alongRelations) {
    if (!alongRelations) {
        file_->setQuickScan(on);
        return;
    }
    for (RELATIONMANAGER* member : family()) member->file_->setQuickScan(on);
}

std::int64_t RELATIONMANAGER::linkValue(const Link& link, const char* record) const {
    return text::unpackDecimal(record + link.own.offset, link.own.width);
}

// Attaches the related tables' files and this table's parents' to this
// table's connection, begins the transaction, runs body and commits when it
// answers Done. Any of those tables is opened first if it has to be. With
// parentKey, the record written must belong to a parent with that number,
// or nothing is committed.
Outcome RELATIONMANAGER::framed(const std::vector<const Relation*>& relations, std::optional<std::int64_t> parentKey,
                                const std::function<Outcome(Table& own, std::vector<Target>& related)>& body) {
    for (const Relation* relation : relations)
        if (!relation->related->file_->ready()) return Outcome::Failed;
    if (parentKey && !file_->parentsReady()) return Outcome::Failed;
    std::vector<JoinedFile> joined;
    // Related tables come first, in the order of relations, and parents after them, so parents
    // start at index relations.size(), the first index handed to requireParents.
    for (const Relation* relation : relations) joined.push_back({relation->related->file_, true});
    if (parentKey)
        for (const FileManager* parent : file_->parents_) joined.push_back({parent, false});
    std::optional<WriteFrame> frame;
    try {
        // A store error while attaching or beginning the transaction is shown as
        // FrameTransactionFailed.
        frame.emplace(*file_, joined, framing_);
    } catch (const StoreError& error) {
        file_->errorText_ = error.text();
        file_->errors_->THROWFILE(Msg::FrameTransactionFailed, file_->name_, error.text());
        return Outcome::Failed;
    }
    std::vector<Target> targets;
    for (std::size_t i = 0; i < relations.size(); ++i) targets.push_back({relations[i], &frame->joined(i)});
    const Outcome outcome = body(frame->own(), targets);
    // Any outcome but Done returns without commit, so nothing of the body's writes is committed.
    if (outcome != Outcome::Done) return outcome;
    // Checked last, so that another station's change of the record itself
    // is found first.
    if (parentKey) file_->requireParents(*frame, relations.size(), *parentKey);
    frame->commit();
    return outcome;
}

Outcome RELATIONMANAGER::putFailed(const QString& text) {
    file_->errorText_ = text;
    file_->errors_->THROWFILE(Msg::PutFailed, file_->name_, text);
    return Outcome::Failed;
}

Outcome RELATIONMANAGER::deleteFailed(const QString& text) {
    file_->errorText_ = text;
    file_->errors_->THROWFILE(Msg::DeleteFailed, file_->name_, text);
    return Outcome::Failed;
}

Outcome RELATIONMANAGER::UPDATE(bool fromForm) {
    if (!file_->ready()) return Outcome::Failed;
    // Position 0 means nothing has been read, or the record read was deleted.
    if (file_->position() == 0) return putFailed("no record has been read");
    try {
        return updateOnce(fromForm);
    } catch (const StoreError& error) {
        return putFailed(error.text());
    }
}

Outcome RELATIONMANAGER::updateOnce(bool fromForm) {
    FileManager& own = *file_;
    const Position position = own.position();
    const QByteArray record = own.bufferBytes();
    // The link values the change began with.
    const QByteArray& before = savedPosition_ == position && !saved_.isEmpty() ? saved_ : own.bytesAsRead();

    std::vector<const Relation*> cascades;
    for (const Relation& relation : relations_)
        if (relation.updateMode == RelationMode::Cascade)
            for (const Link& link : relation.links)
                if (linkValue(link, before.constData()) != linkValue(link, record.constData())) {
                    cascades.push_back(&relation);
                    break;
                }

    std::optional<Row> stored;
    // The parent is required under the record's new key, so a changed number must still belong to
    // a parent.
    const Outcome outcome = framed(cascades, own.keyOf(record.constData()), [&](Table& table, std::vector<Target>& related) {
        stored = table.fetch(position);
        if (!stored) throw StoreError("another station has deleted the record");
        if (stored->damaged) throw StoreError("the stored record is damaged and can only be deleted");
        // Compared with the bytes as read, not with saved_: any change by another station since
        // the read makes a Conflict, and nothing is written.
        if (stored->bytes != own.bytesAsRead()) return Outcome::Conflict;
        table.update(position, own.keyOf(record.constData()), record.constData());
        for (Target& target : related) {
            const FileManager& child = *target.relation->related->file_;
            for (const Link& link : target.relation->links) {
                const std::int64_t from = linkValue(link, before.constData());
                const std::int64_t to = linkValue(link, record.constData());
                // Related records are found under the old number; each is given the new number in
                // its link field, and its key is taken again from the changed bytes.
                for (Row& row : target.table->rowsWithKey(from)) {
                    // A damaged record goes along with its bytes left as they are.
                    if (row.damaged) {
                        target.table->moveKey(row.position, to);
                        continue;
                    }
                    text::packDecimal(row.bytes.data() + link.related.offset, link.related.width, to);
                    target.table->update(row.position, child.keyOf(row.bytes.constData()), row.bytes.constData());
                }
            }
        }
        return Outcome::Done;
    });

    if (outcome == Outcome::Done) {
        // The written bytes become the record as read and the saved starting point, so a further
        // update compares against them.
        own.remember(position, record);
        SAVE();
    } else if (outcome == Outcome::Conflict) {
        if (!fromForm) {
            putFailed("the record was changed by another station");
            return Outcome::Conflict;
        }
        // From a form, the stored record replaces the buffer and becomes the new starting point
        // before the user is told; Conflict is still returned.
        own.load(*stored);
        SAVE();
        own.errors_->THROWFILE(Msg::ChangedByOther, own.name_);
    }
    return outcome;
}

Outcome RELATIONMANAGER::DELETE(bool ask) {
    if (!file_->ready()) return Outcome::Failed;
    if (ask && file_->errors_->THROW(Msg::ConfirmDelete) != BUTTON_YES) return Outcome::Declined;
    // deleteOnce shows its own failure; the user may retry as often as they answer Yes.
    for (;;) {
        if (deleteOnce() == Outcome::Done) return Outcome::Done;
        if (file_->errors_->THROW(Msg::RetryDelete) != BUTTON_YES) return Outcome::Failed;
    }
}

// Deletes the record at the position as read, whatever it holds now, and
// the related records of the number it holds now. A number that another
// record of this table still carries keeps its related records: they
// belong to that record too.
Outcome RELATIONMANAGER::deleteOnce() {
    FileManager& own = *file_;
    const Position position = own.position();
    if (position == 0) return deleteFailed("no record has been read");
    std::vector<const Relation*> cascades;
    for (const Relation& relation : relations_)
        if (relation.deleteMode == RelationMode::Cascade) cascades.push_back(&relation);
    try {
        const Outcome outcome = framed(cascades, std::nullopt, [&](Table& table, std::vector<Target>& related) {
            const std::optional<Row> stored = table.fetch(position);
            // A record another station already deleted counts as deleted.
            if (!stored) return Outcome::Done;
            // Links join key fields: the stored key is the number, even of a
            // damaged record.
            const std::int64_t number = stored->key;
            // Number 0 has no related records, and related records whose number another record
            // here carries are kept.
            if (number != 0 && !table.otherHasKey(number, position))
                for (Target& target : related) target.table->removeKey(number);
            table.remove(position);
            return Outcome::Done;
        });
        // Position 0 makes a further UPDATE or DELETE report that no record has been read.
        if (outcome == Outcome::Done) own.remember(0, QByteArray());
        return outcome;
    } catch (const StoreError& error) {
        return deleteFailed(error.text());
    }
}

}  // namespace kv::store
