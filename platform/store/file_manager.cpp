/*
 * Handles one table's records. INIT and setBuffer name the table and the record buffer, and ready
 * checks that there is a user before opening the table on demand through openNow. Each read goes
 * through reading, which rebuilds a corrupt key order once and tries again. The rows read are
 * copied into the buffer, with their position and bytes remembered. Damaged rows are reported once
 * per table and position, and failures reach the error class through THROWFILE.
 */
#include "platform/store/file_manager.h"

#include "platform/store/write_frame.h"
#include "platform/text/packed_decimal.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace kv::store {

using errors::Msg;

FileManager::~FileManager() = default;

void FileManager::INIT(const QString& table, errors::ErrorClass& errors) {
    table_ = table;
    name_ = table;
    errors_ = &errors;
}

void FileManager::setBuffer(char* record, int sizeBytes) {
    buffer_ = record;
    recordSize_ = sizeBytes;
}

void FileManager::ADDKEY(PackedField component, const QString& description) {
    key_ = component;
    keyDescription_ = description;
}

// Drops the open table and the user count together, so any later use reports a closed file until a
// user is added again.
void FileManager::KILL() {
    opened_.reset();
    users_ = 0;
    readPosition_ = 0;
    readBytes_.clear();
}

std::int64_t FileManager::keyOf(const char* record) const { return text::unpackDecimal(record + key_.offset, key_.width); }

void FileManager::remember(Position position, const QByteArray& bytes) {
    readPosition_ = position;
    readBytes_ = bytes;
}

// errorText_ keeps the reason after the message, and Failed is always returned, so callers can
// return the result directly.
Outcome FileManager::failed(Msg message, const StoreError& error) {
    errorText_ = error.text();
    errors_->THROWFILE(message, name_, errorText_);
    return Outcome::Failed;
}

void FileManager::removeUser() {
    // The table closes only when the last user leaves; with no users the call does nothing, so the
    // count never goes below zero.
    if (users_ > 0 && --users_ == 0) opened_.reset();
}

FileManager::Attempt FileManager::tryOpen(int busyLimitMs) {
    Opening opening = programStore().open(spec(), readOnly_ ? Access::ReadOnly : Access::ReadWrite, busyLimitMs);
    errorText_ = opening.reason;
    opened_ = std::move(opening.table);
    switch (opening.state) {
    case Opening::State::Opened: return Attempt::Opened;
    case Opening::State::Missing: return Attempt::Missing;
    case Opening::State::RefusedBusy: return Attempt::RefusedBusy;
    // A manager that is already read-only has nothing left to fall back to when refused writing,
    // so the refusal counts as a plain failure.
    case Opening::State::RefusedWrite: return readOnly_ ? Attempt::Failed : Attempt::RefusedWrite;
    case Opening::State::KeyInvalid: return Attempt::KeyInvalid;
    case Opening::State::Failed: break;
    }
    return Attempt::Failed;
}

bool FileManager::createFile() {
    try {
        programStore().create(spec());
        return true;
    } catch (const StoreError& error) {
        failed(Msg::CreateFailed, error);
        return false;
    }
}

bool FileManager::rebuildKey() {
    try {
        opened_->rebuildKey();
        opened_.reset();
        return true;
    } catch (const StoreError& error) {
        opened_.reset();
        failed(Msg::RebuildKeyFailed, error);
        return false;
    }
}

// Example: a missing file with create set answers Missing, createFile makes it, and the next try
// opens it. A refused write is tried once more after the recovery wait; after that the manager
// turns read-only, reports access denied and tries a third time.
Outcome FileManager::openNow() {
    if (opened_) return Outcome::Done;
    bool recovered = false, created = false, rebuilt = false;
    // Each step below happens at most once, so the loop ends.
    for (;;) {
        // After the first refusal the wait is the recovery wait in seconds, converted to
        // milliseconds; before it, the wait is kBusyLimitMs.
        switch (tryOpen(recovered ? lockRecoveryWait_ * 1000 : kBusyLimitMs)) {
        case Attempt::Opened:
            return Outcome::Done;
        case Attempt::Missing:
            if (!create_ || created) break;
            if (!createFile()) return Outcome::Failed;
            created = true;
            continue;
        case Attempt::RefusedBusy:
            if (recovered) break;
            recovered = true;
            continue;
        case Attempt::RefusedWrite:
            if (!recovered) {
                recovered = true;
                continue;
            }
            // From here on tryOpen asks for read-only access, and a refused write maps to Failed,
            // so this branch runs at most once.
            readOnly_ = true;
            readOnlyReason_ = errorText_;
            errors_->THROWFILE(Msg::AccessDenied, name_, errorText_);
            continue;
        case Attempt::KeyInvalid:
            if (rebuilt) {
                opened_.reset();
                break;
            }
            errors_->THROWFILE(Msg::InvalidKey, name_);
            if (!rebuildKey()) return Outcome::Failed;
            rebuilt = true;
            continue;
        case Attempt::Failed:
            break;
        }
        errors_->THROWFILE(Msg::OpenFailed, name_, errorText_);
        return Outcome::Failed;
    }
}

bool FileManager::ready() {
    if (users_ == 0) {
        errors_->THROWFILE(Msg::UseClosedFile, name_);
        return false;
    }
    return openNow() == Outcome::Done;
}

bool FileManager::parentsReady() {
    return std::all_of(parents_.begin(), parents_.end(), [](FileManager* parent) { return parent->ready(); });
}

// The parents are joined in frame order starting at first, and each must hold a record with this
// key; otherwise the whole write is thrown as a StoreError naming that parent.
void FileManager::requireParents(WriteFrame& frame, std::size_t first, std::int64_t key) const {
    for (std::size_t i = 0; i < parents_.size(); ++i)
        if (!frame.joined(first + i).hasKey(key))
            throw StoreError(QStringLiteral("%1 has no record numbered %2: another station may have renumbered or "
                                               "deleted it")
                                    .arg(parents_[i]->name())
                                    .arg(key));
}

Outcome FileManager::INSERT() {
    if (!ready() || !parentsReady()) return Outcome::Failed;
    try {
        std::vector<JoinedFile> parents;
        for (const FileManager* parent : parents_) parents.push_back({parent, false});
        // One statement alone needs no transaction: only a check of the
        // parents must be kept together with the insert.
        WriteFrame frame(*this, parents, !parents.empty());
        requireParents(frame, 0, keyValue());
        const Position position = frame.own().insert(keyValue(), buffer_);
        frame.commit();
        remember(position, bufferBytes());
        return Outcome::Done;
    } catch (const StoreError& error) {
        return failed(Msg::AddFailed, error);
    }
}

void FileManager::load(const Row& row) {
    // A damaged row's bytes may not fit the buffer, so only its key is packed in, and the rest of
    // the buffer keeps its old contents.
    if (row.damaged)
        text::packDecimal(buffer_ + key_.offset, key_.width, row.key);
    else
        std::memcpy(buffer_, row.bytes.constData(), recordSize_);
    remember(row.position, row.bytes);
}

void FileManager::reportDamaged(const Row& row) {
    // By table and position; a position is never given to another record.
    static std::set<std::pair<QString, Position>> reported;
    errorText_ = QStringLiteral("the record at position %1, number %2, is damaged: it has %3 bytes instead of %4; it "
                                "is left as it is and can only be deleted")
                     .arg(row.position)
                     .arg(row.key)
                     .arg(row.bytes.size())
                     .arg(recordSize_);
    if (reported.insert({opened_->place(), row.position}).second) errors_->THROWFILE(Msg::ReadFailed, name_, errorText_);
}

// Reports each damaged row from checked onward and, with PassOver, drops it while keeping the rest
// in order. When drops leave fewer rows than the limit, it reads the shortfall after the batch's
// last row and sifts again.
void FileManager::sift(std::vector<Row>& rows, int limit, DamagedRecords damaged, const ReadMore& readMore) {
    std::size_t checked = 0;
    int asked = limit;
    std::vector<Row> more;
    for (;;) {
        const bool runOut = int(rows.size() - checked) < asked;
        // The last row is taken before any drops, so reading resumes after a dropped tail instead
        // of reading it again.
        const Row last = rows.empty() ? Row() : Row{rows.back().position, rows.back().key, {}, false};
        std::size_t kept = checked;
        for (std::size_t i = checked; i < rows.size(); ++i) {
            if (rows[i].damaged) {
                reportDamaged(rows[i]);
                if (damaged == DamagedRecords::PassOver) continue;
            }
            if (kept != i) std::swap(rows[kept], rows[i]);
            ++kept;
        }
        rows.resize(kept);
        // Example with limit 10: 10 rows come back and 2 are damaged, so 8 are kept and 2 more are
        // read after the tenth; if both are good, the loop ends at 10.
        if (runOut || int(kept) == limit) return;
        checked = kept;
        asked = limit - int(kept);
        readMore(last, asked, more);
        rows.insert(rows.end(), more.begin(), more.end());
    }
}

template <class Read>
Outcome FileManager::reading(bool throughKey, Read read) {
    if (!ready()) return Outcome::Failed;
    for (bool rebuilt = false;; rebuilt = true) {
        try {
            return read();
        } catch (const StoreError& error) {
            if (!throughKey || !error.corrupt() || rebuilt) return failed(Msg::ReadFailed, error);
            errors_->THROWFILE(Msg::InvalidKey, name_);
            try {
                opened_->rebuildKey();
            } catch (const StoreError& rebuildError) {
                return failed(Msg::RebuildKeyFailed, rebuildError);
            }
        }
    }
}

Outcome FileManager::fetchPosition(Position position) {
    return reading(false, [&] {
        const std::optional<Row> row = stored().fetch(position);
        if (!row) return Outcome::NotFound;
        if (row->damaged) {
            reportDamaged(*row);
            return Outcome::Failed;
        }
        load(*row);
        return Outcome::Done;
    });
}

Outcome FileManager::fetchKey(std::int64_t keyValue) {
    std::vector<Row> rows;
    const Outcome outcome = readKeyOrder(KeyPoint::start(), Direction::Forward, 1, rows, keyValue);
    if (outcome != Outcome::Done) return outcome;
    if (rows.empty()) return Outcome::NotFound;
    load(rows.front());
    return Outcome::Done;
}

Outcome FileManager::readKeyOrder(KeyPoint from, Direction direction, int limit, std::vector<Row>& rows,
                                  std::optional<std::int64_t> onlyKey, DamagedRecords damaged) {
    return reading(true, [&] {
        stored().readKeyOrder(from, direction, limit, rows, onlyKey);
        sift(rows, limit, damaged, [&](const Row& last, int count, std::vector<Row>& more) {
            stored().readKeyOrder({last.key, last.position}, direction, count, more, onlyKey);
        });
        return Outcome::Done;
    });
}

Outcome FileManager::readRecordOrder(Position after, int limit, std::vector<Row>& rows, DamagedRecords damaged) {
    return reading(false, [&] {
        stored().readRecordOrder(after, limit, rows);
        sift(rows, limit, damaged, [&](const Row& last, int count, std::vector<Row>& more) {
            stored().readRecordOrder(last.position, count, more);
        });
        return Outcome::Done;
    });
}

// Copies each visited row into the buffer and asks take, which stops the scan by answering false.
// A row of the wrong size is reported and reading resumes after it, with the rows already visited
// taken off left.
Outcome FileManager::scan(bool throughKey, int limit, const Take& take, bool& ended, const VisitRead& read) {
    return reading(throughKey, [&] {
        ended = false;
        bool loaded = false;
        for (int left = limit; left > 0;) {
            std::optional<Row> damaged;
            bool stopped = false;
            const Visited visited = read(left, [&](const RowView& view) {
                if (view.size != recordSize_) {
                    // Answering false stops the visit; from or after has already moved to this
                    // row, so the next read starts past it.
                    damaged = Row{view.position, view.key, QByteArray(view.bytes, view.size), true};
                    return false;
                }
                std::memcpy(buffer_, view.bytes, std::size_t(recordSize_));
                readPosition_ = view.position;
                loaded = true;
                stopped = !take();
                return !stopped;
            });
            left -= visited.rows;
            if (damaged) {
                reportDamaged(*damaged);
                continue;
            }
            // ended is true only when nothing stopped the read and it saw fewer rows than allowed,
            // so the table ran out.
            ended = !stopped && left > 0;
            break;
        }
        if (loaded) readBytes_ = bufferBytes();
        return Outcome::Done;
    });
}

Outcome FileManager::scanKeyOrder(KeyPoint& from, Direction direction, int limit, std::optional<std::int64_t> onlyKey,
                                  const Take& take, bool& ended) {
    return scan(true, limit, take, ended, [&](int count, const RowVisit& visit) {
        return stored().visitKeyOrder(from, direction, count, onlyKey, [&](const RowView& view) {
            // from moves before visit runs, so a later read, in this call or the next, starts
            // after this row whatever visit answers.
            from = {view.key, view.position};
            return visit(view);
        });
    });
}

Outcome FileManager::scanRecordOrder(Position& after, int limit, const Take& take, bool& ended) {
    return scan(false, limit, take, ended, [&](int count, const RowVisit& visit) {
        return stored().visitRecordOrder(after, count, [&](const RowView& view) {
            after = view.position;
            return visit(view);
        });
    });
}

Outcome FileManager::keyBounds(std::optional<KeyBounds>& bounds) {
    return reading(true, [&] {
        bounds = stored().keyBounds();
        return Outcome::Done;
    });
}

Outcome FileManager::recordCount(std::int64_t& count) {
    return reading(false, [&] {
        count = stored().count();
        return Outcome::Done;
    });
}

}  // namespace kv::store
