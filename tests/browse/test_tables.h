#pragma once
// Tables for the list tests: the same rows kept in memory or in a real data
// file, behind the row source a list reads, with a counter of the rows the
// list was handed.
#include "platform/browse/row_source.h"
#include "platform/errors/error_class.h"
#include "platform/store/relation_manager.h"
#include "tests/support/temp_dir.h"

#include <array>
#include <memory>
#include <ostream>
#include <string>

namespace kv::browse::test {

// A record: its key (4-byte packed decimal at offset 0) and a tag byte.
inline constexpr int kRecordSize = 8;  // bytes
inline constexpr store::PackedField kKeyField{0, 4};
inline constexpr int kTagOffset = 7;

char tagOf(const store::Row& row);

class TestTable {
public:
    virtual ~TestTable() = default;
    // Adds a record; answers its position.
    virtual store::Position add(std::int64_t key, char tag) = 0;
    virtual void remove(store::Position position) = 0;
    virtual RowSource& source() = 0;
    // Adds records with these keys, tagged 'a', 'b', ... in record order.
    std::vector<store::Position> fill(const std::vector<std::int64_t>& keys);
};

// The rows in a vector; reads can be made to fail.
class MemoryTable : public TestTable, private RowSource {
public:
    store::Position add(std::int64_t key, char tag) override;
    void remove(store::Position position) override;
    RowSource& source() override { return *this; }
    bool failing = false;

private:
    store::Outcome read(store::KeyPoint from, store::Direction direction, int limit, std::vector<store::Row>& rows,
                        std::optional<std::int64_t> onlyKey) override;
    store::Outcome bounds(std::optional<store::KeyBounds>& bounds) override;

    std::vector<store::Row> rows_;  // in record order
    store::Position lastPosition_ = 0;
};

// The rows in a data file in a temporary current directory, through a file
// manager and its relation manager.
class FileTable : public TestTable {
    kv::test::TempDirScope dir_;  // first made, last removed
    errors::ErrorClass errors_;

public:
    FileTable();
    ~FileTable() override;
    store::Position add(std::int64_t key, char tag) override;
    void remove(store::Position position) override;
    RowSource& source() override { return source_; }

    std::array<char, kRecordSize> record{};  // the record buffer
    store::FileManager file;
    store::RELATIONMANAGER relation;

private:
    FileRowSource source_{file};
};

// Passes reads on and counts the rows handed out.
class CountingSource : public RowSource {
public:
    explicit CountingSource(RowSource& inner) : inner_(inner) {}
    store::Outcome read(store::KeyPoint from, store::Direction direction, int limit, std::vector<store::Row>& rows,
                        std::optional<std::int64_t> onlyKey) override;
    store::Outcome bounds(std::optional<store::KeyBounds>& bounds) override { return inner_.bounds(bounds); }
    int rowsHanded = 0;

private:
    RowSource& inner_;
};

enum class TableKind { Memory, File };
std::unique_ptr<TestTable> makeTable(TableKind kind);
std::string kindName(TableKind kind);
inline void PrintTo(TableKind kind, std::ostream* out) { *out << kindName(kind); }

}  // namespace kv::browse::test
