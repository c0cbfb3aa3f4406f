#pragma once
// What the report tests share: a thread's tables in a temporary directory,
// a record buffer as a run sees it, layouts from text, and the words of a
// PDF where pdftotext finds them.
#include "data/dictionary.h"
#include "data/report_record.h"
#include "data/thread_tables.h"
#include "tests/support/scripted_presenter.h"
#include "platform/report/report_inputs.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_page.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kv::report::test {

// One logical thread's share of the tables, in a fresh current directory,
// with the messages it shows recorded.
struct ThreadFixture {
    kv::test::TempDirScope dir;
    errors::ScriptedPresenter presenter;
    errors::ErrorClass errors;
    ThreadTables tables;
    DICTIONARY dictionary{tables, errors};

    // Opens ANIM (and, with it, FORMA1) through its relation manager.
    void openTables();
    // Stores an animal as a data file may hold it, whether or not a
    // certificate carries its number; answers its position.
    store::Position addAnimal(qint64 nform, qint64 npp, const QString& name = QString());
    // Adds the record buffer FRM_RECORD as a certificate.
    void addCertificate();
};

// A layout from the text of a resource; the title is "fixture".
ReportLayout layoutOf(const char* json);

// The texts of a page's text items, and of those of one control.
QStringList textsOf(const Page& page);
std::vector<const TextItem*> itemsOf(const Page& page, int control);

// A word of a PDF page as pdftotext -bbox finds it, in millimetres from the
// page's top-left corner.
struct PdfWord {
    int page = 0;  // from 0
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;
};
std::vector<PdfWord> pdfWords(const QString& pdfPath);
// The whole text of a PDF as pdftotext reads it.
QString pdfText(const QString& pdfPath);

}  // namespace kv::report::test
