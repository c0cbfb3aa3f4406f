#pragma once
// A report's pages written to a PDF file, the faces embedded.
#include "platform/report/report_page.h"

#include <QString>

namespace kv::report {

// One PDF page a sheet, the report's title as the document's title, drawn
// by paintPage. False when the file cannot be written.
bool writePdf(const ReportPages& pages, const QString& path);

}  // namespace kv::report
