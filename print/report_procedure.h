#pragma once
// The one shape of every printout of the program: a progress window while the
// report engine reads one table, then the print preview of the pages. Each
// printout is a short description of what is particular to it, run on the
// logical thread that runs the printout.
//
// The run, as the user sees it: the progress window (its layout and the
// report's share the printout's resource ":/layouts/<name>.json") opens where
// the INI file keeps it under the printout's name; the records that pass
// the filter print the detail band once each; Cancel stops it with no
// preview; "No Records" when none passes; at the end the preview. The
// names the filter uses and the program-wide variables the report prints
// are taken as the run starts: what another window changes meanwhile never
// mixes two documents on one printout.
//
// The printout takes GLOBALREQUEST of its thread and leaves its answer in
// GLOBALRESPONSE: RESPONSE_Completed when every passing record was printed
// to the preview (whether or not the user then printed), else
// RESPONSE_Cancelled.
#include "data/record_buffer.h"
#include "data/thread_tables.h"
#include "platform/report/report_inputs.h"
#include "platform/report/report_run.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace kv {

struct ReportProcedure {
    QString name;  // the printout's: its layout resource, INI section and name in messages
    // The table, as the thread has it: its relation manager and record buffer.
    store::RELATIONMANAGER* ThreadTables::*table = nullptr;
    RecordBuffer ThreadTables::*record = nullptr;
    report::Order order = report::Order::Record;
    QString filter;
    // The names the filter uses for program-wide variables.
    std::vector<report::Variable> names{};
    // The filter's name for the number handed to the printout by whoever
    // started it (a decimal of 5 bytes); empty when it is handed none.
    QString handedNumber{};
    // The layout's use variables that are program-wide, by the layout's
    // names; every other use variable is the record's field of that name.
    std::vector<report::Variable> globals{};
    int detailBand = 0;   // the control number of the band printed per record
    QString stepField{};  // the percentage in the step form on this field; empty: the count form
    int zoom = 0;         // the preview's first zoom in percent; 0 tiles its pages
    bool maximize = false;  // the preview opens maximised
    // The filter's names for what tells the document printed from others of
    // its kind: the certificate's number, the period's first and last day.
    // The PDF file the print dialog offers is named by the printout's name
    // and their values as the run takes them, joined by '-', a value not set
    // (0) left empty ("Print_F1_2 4567.pdf", "Rep_input1
    // 01.01.2012-31.12.2012.pdf", "Rep_input1 -31.12.2012.pdf"); by the
    // printout's name alone when none is set.
    QStringList documentNames{};
};

// Runs the printout on the running logical thread; handedNumber is the
// number bound to procedure.handedNumber.
void runReportProcedure(const ReportProcedure& procedure, qint64 handedNumber = 0);

// What the printout hands the report engine for layout: the filter's names,
// handedNumber among them under procedure.handedNumber, and the layout's use
// variables in its order, each a program-wide variable the description
// names or else the record's field. Names match whatever their case, as the
// filter's do.
report::RunSettings settingsOf(const ReportProcedure& procedure, const report::ReportLayout& layout,
                               text::ValueRef handedNumber);

}  // namespace kv
