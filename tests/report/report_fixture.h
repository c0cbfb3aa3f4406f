#pragma once
// What the report tests share: a thread's tables in a temporary directory,
// a record buffer as a run sees it, layouts from text, and the words of a
// PDF where pdftotext finds them.
#include "data/dictionary.h"
#include "data/thread_tables.h"
#include "print/report_record.h"
#include "tests/support/scripted_presenter.h"
#include "platform/report/report_inputs.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_page.h"
#include "platform/report/report_run.h"
#include "tests/support/longest_value.h"
#include "tests/support/pdf_words.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <set>
#include <string>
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

// How a report's progress window must look: centred, 142 by 59 dialog
// units, its bar, its two centred texts and its Cancel button.
struct ProgressLook {
    QString caption, fontName;
    int fontSize = 8;
    QString cancel, tip, icon;  // the Cancel button's text, tip and icon
};
// The look every progress window has but the report of issued certificates'.
ProgressLook standardProgress(const QString& caption);
void expectProgressWindow(const QString& procedure, const ProgressLook& look);

// The names of a layout's use variables, in its binding order.
QStringList boundNames(const ReportLayout& layout);

// A layout's use variables in its binding order: the program-wide ones
// found by name in programWide, every other one the record's field.
std::vector<Variable> layoutVariables(const ReportLayout& layout, const QHash<QString, text::ValueRef>& programWide);

// What a run showed as it went, step by step: the percentage after each
// record passed, the steps it took, how it ended and its pages.
struct Trace {
    std::vector<int> percents;
    int steps = 0;
    ReportRun::State end = ReportRun::State::Running;
    std::vector<Page> pages;
};
// Steps run to its end, recordsPerStep records at a time, calling between
// (with the number of steps taken) after each step that leaves it running.
Trace runToEnd(ReportRun& run, int recordsPerStep = 1, const std::function<void(int step)>& between = {});

// The texts of a page's text items, and of those of one control.
QStringList textsOf(const Page& page);
std::vector<const TextItem*> itemsOf(const Page& page, int control);
// The texts of one control on every page, in order, without the spaces
// around them.
QStringList trimmedTextsOf(const std::vector<Page>& pages, int control);
// Every item's lowest point on its page, in millimetres from the top: a
// text's reaches a line of its font down at least.
double lowestPoint(const Page& page);

// Where a text must stand on a page and how it must look: its box's
// top-left corner in millimetres on the sheet, its size (none: the size the
// text needs in its font, one line high), its font and alignment.
struct TextSpot {
    int control;
    QString text;
    double x, y;
    std::optional<double> width = {}, height = {};
    ReportFont font = {};
    Align align = Align::Left;
    double indent = 0;
};
// Checks that page holds one text of spot.control and that it is as spot
// says; where names the case in failures.
void expectTextAt(const Page& page, const TextSpot& spot, const std::string& where);

using kv::test::PdfWord;
using kv::test::pdfText;
// The words of a PDF file as pdftotext -bbox finds them, every page's.
std::vector<PdfWord> pdfWords(const QString& pdfPath);

// The words of a page (from 0) on the line whose top is near top that
// reach between fromMm and toMm, in order from the left.
std::vector<PdfWord> wordsOnLine(const std::vector<PdfWord>& words, int page, double top, double fromMm, double toMm);

// Where a word's baseline lies, in millimetres from the top: as far below
// its top as the ascent of its font takes of its height, whatever size it
// is drawn in.
double baselineOf(const PdfWord& word, const ReportFont& font);

// The word of a text item that pdftotext should find, and where: its first
// word at its left edge or, aligned right, its last word at its right edge.
struct ExpectedWord {
    QString word;
    double edge = 0;
    bool right = false;
};
ExpectedWord expectedWordOf(const TextItem& item);
// The word of page (from 0) that stands where item puts it: its edge
// within toleranceMm, its top within 2 mm of the box's top; nullptr when
// there is none.
const PdfWord* printedWordOf(const std::vector<PdfWord>& words, int page, const TextItem& item, double toleranceMm);

// The controls of a layout that print a value: its bound texts and counts.
std::set<int> boundControls(const ReportLayout& layout);

using kv::test::longestValue;

// Draws every text of pages alone on a page of its own into the PDF file
// pdfPath and checks what pdftotext finds there: every letter of the text,
// in order; nothing more than toleranceMm outside its box; its start
// (aligned left), end (aligned right) or middle (centred) where its
// alignment and indent put it; its baseline inside its box, where the
// ascent of the layout's font puts it, even when drawn smaller. Answers the
// controls of the texts it checked.
std::set<int> expectEveryTextWholeInItsBox(const ReportPages& pages, const QString& pdfPath,
                                           double toleranceMm = 0.5);

}  // namespace kv::report::test
