#pragma once
// An office's tables for the tests of kvendar-data: where they are kept (a
// data folder, or a database of the test program's own server), records
// stored there through the program's store, and the stored rows read back
// with the engine's own client library, as another program would read them.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace kv::datatool::test {

struct Place {
    QString name;  // the folder, or the connection string
    bool server = false;
};

// A new folder under parent, or a new empty database of the test server.
Place newFolder(const QString& parent, const QString& name);
Place newDatabase();

struct StoredRecord {
    std::int64_t position = 0;
    std::int64_t key = 0;
    QByteArray bytes;
};

struct OfficeData {
    std::vector<StoredRecord> certificates;  // FORMA1
    std::vector<StoredRecord> animals;       // ANIM
};

// Records as years of an office leave them: every tenth position freed by a
// deletion, numbers repeated out of order, some 0, every byte value in the
// records; with damaged, a certificate stored short, one stored long and
// one stored empty, and a short animal.
OfficeData officeData(int certificates, int animals, bool damaged);

// Stores the records at their positions in the tables (made where missing).
void storeRecords(const Place& place, const OfficeData& data);

// Stores a new certificate as the program does; answers its position.
std::int64_t storeCertificate(const Place& place);

// A table's rows, a line "position key HEX" each: in record order, or in key
// order (key 0 left out). "(no table)" where there is none.
QString recordOrder(const Place& place, const QString& table);
QString keyOrder(const Place& place, const QString& table);

// Every row a table holds, in both orders, for comparing two places.
QString everything(const Place& place);

// Runs SQL on the table's file or database as another program would, with
// {t} for the table there: its rows, a line each, or the error text.
QString runSql(const Place& place, const QString& table, const QString& sql);

// Sets the count of records kept beside the table, as a database tool could.
void setKeptCount(const Place& place, const QString& table, std::int64_t count);

// Drops the table's key, as a tool or a crash could leave it.
void dropKey(const Place& place, const QString& table);

// From now on each insert into the table fails ("disk gone") once it holds
// the given number of records.
void failInsertsFrom(const Place& place, const QString& table, int records);

}  // namespace kv::datatool::test
