// The texts a report keeps for its pages read back as they were printed,
// whatever their characters and however many there are.
#include "platform/report/text_blocks.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv::report {
namespace {

TEST(TextBlocks, EveryTextReadsBackAsItWasKept) {
    const QString texts[] = {
        QString(),  // first, before any block is there
        QStringLiteral("12345"),
        QStringLiteral("Отчёт о документах \"Форма №1\""),
        QStringLiteral("Ω and ✓ have no byte in the code page"),
        QString(QChar(0xFFFD)) + QStringLiteral("a byte the code page leaves unassigned"),
        QString(70000, u'Ж'),  // longer than a block
        QStringLiteral(" "),
        QStringLiteral(""),
    };
    TextBlocks blocks;
    std::vector<StoredText> stored;
    for (const QString& text : texts) stored.push_back(blocks.add(text));
    for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i].text(), texts[i]) << i;
}

TEST(TextBlocks, TextsKeptEarlierStayWhereTheyAreAsMoreArrive) {
    TextBlocks blocks;
    std::vector<StoredText> stored;
    for (int i = 0; i < 20000; ++i) stored.push_back(blocks.add(QStringLiteral("Свидетельство %1").arg(i)));
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(stored[std::size_t(i)].text(), QStringLiteral("Свидетельство %1").arg(i));
}

}  // namespace
}  // namespace kv::report
