/*
 * Checks that a DICTIONARY built over a ThreadTables creates that thread's file and relation
 * managers, leaves them closed, and removes them again on destruction. It also checks that opening
 * one relation opens the table related to it, that deleting or renumbering a certificate cascades
 * to the animals, and that two threads editing one record cannot overwrite each other. The Thread
 * helper holds an error manager, the tables and the dictionary. Its helpers fill the shared record
 * buffer before inserting, and read rows back through that same buffer. A scripted presenter
 * records every error shown, so the tests assert on titles and texts.
 */
#include "data/dictionary.h"
#include "data/table_layouts.h"
#include "tests/store/station.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kv {
namespace {

using store::Outcome;

// One logical thread's share of the tables: its error manager, record
// buffers and managers, set up and torn down in the thread's order.
struct Thread {
    // Declared before the dictionary, which is constructed with a reference to it, so by member
    // order it is built before and destroyed after the dictionary.
    errors::ErrorClass GLOBALERRORS;
    ThreadTables tables;
    // Declared last so it is destroyed first; its construction fills the tables' manager pointers
    // and its destruction clears them, as the first test shows.
    DICTIONARY dictionary{tables, GLOBALERRORS};

    Outcome addCertificate(qint64 number, const QString& issuer) {
        // The record buffer is shared by every insert and fetch, so it is cleared first and no
        // field of an earlier record is carried into this one.
        tables.FRM_RECORD.clear();
        tables.FRM_RECORD.setNumber(FRM_NOMSV, number);
        tables.FRM_RECORD.setText(FRM_F50, issuer);
        // INSERT writes whatever FRM_RECORD holds; on a closed table it shows a "File Usage Error"
        // instead, as the second test shows.
        return tables.ACCESS_FORMA1->INSERT();
    }
    Outcome addAnimal(qint64 number, const QString& name) {
        tables.ANI_RECORD.clear();
        tables.ANI_RECORD.setNumber(ANI_NFORM, number);
        tables.ANI_RECORD.setText(ANI_KICHKA, name);
        return tables.ACCESS_ANIM->INSERT();
    }
    // The animals in key order as "number name".
    QStringList animals() {
        std::vector<store::Row> rows;
        // At most 100 rows are read from the start of the key, which is more than any test here
        // stores.
        tables.ACCESS_ANIM->readKeyOrder(store::KeyPoint::start(), store::Direction::Forward, 100, rows);
        QStringList result;
        for (const store::Row& row : rows) {
            // Each row is decoded through the thread's own ANI_RECORD, overwriting whatever that
            // buffer held before.
            tables.ANI_RECORD.setBytes(row.bytes);
            result << QString("%1 %2").arg(tables.ANI_RECORD.number(ANI_NFORM)).arg(tables.ANI_RECORD.text(ANI_KICHKA));
        }
        return result;
    }
    // Reads the certificate at a position as the register does before the editor opens.
    void edit(store::Position position) {
        // A failing ASSERT inside a void helper returns only from edit; the calling test carries
        // on.
        ASSERT_EQ(tables.ACCESS_FORMA1->fetchPosition(position), Outcome::Done);
        // Done after the fetch and before any UPDATE, as in the register; the conflict test
        // depends on this step having run for both threads.
        tables.RELATE_FORMA1->SAVE();
    }
};

class Dictionary : public ::testing::Test {
protected:
    kv::test::TempDirScope dir;
    errors::ScriptedPresenter presenter;
};

TEST_F(Dictionary, ConstructionGivesTheThreadClosedManagersAndDestructionTakesThemAway) {
    errors::ErrorClass errors;
    ThreadTables tables;
    // Before a dictionary exists, the manager pointers are null.
    EXPECT_EQ(tables.ACCESS_FORMA1, nullptr);
    {
        DICTIONARY dictionary(tables, errors);
        ASSERT_NE(tables.ACCESS_FORMA1, nullptr);
        ASSERT_NE(tables.ACCESS_ANIM, nullptr);
        ASSERT_NE(tables.RELATE_FORMA1, nullptr);
        ASSERT_NE(tables.RELATE_ANIM, nullptr);
        EXPECT_EQ(&tables.RELATE_FORMA1->file(), tables.ACCESS_FORMA1);
        EXPECT_EQ(&tables.RELATE_ANIM->file(), tables.ACCESS_ANIM);
        EXPECT_EQ(tables.ACCESS_FORMA1->name(), "forma1");
        EXPECT_EQ(tables.ACCESS_ANIM->name(), "anim");
        EXPECT_EQ(tables.ACCESS_FORMA1->keyDescription(), "По номеру свидетельства");
        EXPECT_EQ(tables.ACCESS_ANIM->keyDescription(), "ani:k1");
        // Construction neither opens the table nor registers a user of it.
        EXPECT_EQ(tables.ACCESS_FORMA1->users(), 0);
        EXPECT_FALSE(tables.ACCESS_FORMA1->isOpen());
        // The record buffers start empty: an unset text reads as empty and a number as 0.
        EXPECT_EQ(tables.FRM_RECORD.text("FRM:F1"), "");
        EXPECT_EQ(tables.FRM_RECORD.number(FRM_NOMSV), 0);
    }
    EXPECT_EQ(tables.ACCESS_FORMA1, nullptr);
    EXPECT_EQ(tables.ACCESS_ANIM, nullptr);
    EXPECT_EQ(tables.RELATE_FORMA1, nullptr);
    EXPECT_EQ(tables.RELATE_ANIM, nullptr);
    // The slots that own the managers are emptied as well, not just the pointers.
    EXPECT_FALSE(tables.accessForma1Slot || tables.relateForma1Slot || tables.accessAnimSlot || tables.relateAnimSlot);
    EXPECT_FALSE(QFile::exists(dir.file("FORMA1.sqlite"))) << "tables open only when a window uses them";
}

TEST_F(Dictionary, OpeningTheAnimalsOpensTheCertificatesWithThemInTheCurrentDirectory) {
    Thread thread;
    // Only the animals relation is opened here; the certificate insert succeeding below shows that
    // FORMA1 was opened along with it.
    ASSERT_EQ(thread.tables.RELATE_ANIM->OPEN(), Outcome::Done);
    EXPECT_TRUE(QFile::exists(dir.file("ANIM.sqlite")));
    ASSERT_EQ(thread.addCertificate(12, "Петров"), Outcome::Done);
    EXPECT_TRUE(QFile::exists(dir.file("FORMA1.sqlite")));
    // Closing the relation closes both tables again.
    thread.tables.RELATE_ANIM->CLOSE();
    EXPECT_FALSE(thread.tables.ACCESS_FORMA1->isOpen());
    EXPECT_FALSE(thread.tables.ACCESS_ANIM->isOpen());

    // The outcome is not checked; what matters is the single error sent to the presenter.
    thread.tables.ACCESS_FORMA1->INSERT();
    ASSERT_EQ(presenter.titles(), QStringList{"File Usage Error"});
    EXPECT_EQ(presenter.shown()[0].text, "Attempt to use file (forma1) before it was opened");
}

// Renumbering carries the animals over from a 4-byte number to their 5-byte
// link; deleting a certificate keeps the animals while another certificate
// still carries its number.
TEST_F(Dictionary, TheCascadeFollowsTheCertificateNumber) {
    Thread thread;
    ASSERT_EQ(thread.tables.RELATE_FORMA1->OPEN(), Outcome::Done);
    // Two certificates carry the same number, and the position of each is kept for the edits
    // below.
    thread.addCertificate(1234567, "Петров");
    const store::Position first = thread.tables.ACCESS_FORMA1->position();
    thread.addCertificate(1234567, "Сидоров");
    const store::Position second = thread.tables.ACCESS_FORMA1->position();
    thread.addAnimal(1234567, "Зорька");
    thread.addAnimal(1234567, "Буян");
    // This animal has no number and is written straight to the store, so no cascade ever reaches
    // it.
    thread.tables.ANI_RECORD.clear();
    thread.tables.ANI_RECORD.setText(ANI_KICHKA, u"Ничья");
    store::test::storeAsItIs("ANIM", 0, thread.tables.ANI_RECORD.bytes().toByteArray());

    thread.edit(first);
    // The second certificate still carries 1234567, so deleting the first leaves both animals.
    ASSERT_EQ(thread.tables.RELATE_FORMA1->DELETE(false), Outcome::Done);
    EXPECT_EQ(thread.animals(), QStringList({"1234567 Зорька", "1234567 Буян"}));

    thread.edit(second);
    // The number changes from 1234567 to 7654321, and UPDATE carries that change to both linked
    // animals.
    thread.tables.FRM_RECORD.setNumber(FRM_NOMSV, 7654321);
    ASSERT_EQ(thread.tables.RELATE_FORMA1->UPDATE(true), Outcome::Done);
    EXPECT_EQ(thread.animals(), QStringList({"7654321 Зорька", "7654321 Буян"}));

    thread.edit(second);
    // This is the last certificate with that number, so its animals go with it.
    ASSERT_EQ(thread.tables.RELATE_FORMA1->DELETE(false), Outcome::Done);
    // The key-order read finds nothing, while recordCount below still finds one record: the animal
    // without a number is not reached through the key.
    EXPECT_TRUE(thread.animals().isEmpty());
    std::int64_t count = 0;
    thread.tables.ACCESS_ANIM->recordCount(count);
    EXPECT_EQ(count, 1) << "the animal without a number stays";
    // Nothing was shown to the user at any point in the cascade.
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(Dictionary, TwoThreadsEditingOneCertificateNeverLoseAChange) {
    // Each Thread has its own buffers and managers over the same files, as two windows' threads
    // would.
    Thread first, second;
    ASSERT_EQ(first.tables.RELATE_FORMA1->OPEN(), Outcome::Done);
    ASSERT_EQ(second.tables.RELATE_FORMA1->OPEN(), Outcome::Done);
    first.addCertificate(5, "Петров");
    const store::Position position = first.tables.ACCESS_FORMA1->position();

    // Both threads fetch and save the same record before either of them changes it.
    first.edit(position);
    second.edit(position);
    second.tables.FRM_RECORD.setText(FRM_F49, u"Ветврач");
    ASSERT_EQ(second.tables.RELATE_FORMA1->UPDATE(true), Outcome::Done);

    first.tables.FRM_RECORD.setText(FRM_F50, u"Иванов");
    // The first thread's saved copy no longer matches the stored record, so its update is refused.
    EXPECT_EQ(first.tables.RELATE_FORMA1->UPDATE(true), Outcome::Conflict);
    EXPECT_EQ(presenter.titles(), QStringList{"Record Was Not Updated"});
    // After the conflict the buffer holds the stored record: the other thread's change is there
    // and this thread's own change is gone.
    EXPECT_EQ(first.tables.FRM_RECORD.text(FRM_F49), "Ветврач");
    EXPECT_EQ(first.tables.FRM_RECORD.text(FRM_F50), "Петров");
}

}  // namespace
}  // namespace kv
