#pragma once
// The words of a PDF file where pdftotext finds them, in millimetres from
// each page's top-left corner.
#include <QRectF>
#include <QString>
#include <vector>

namespace kv::test {

struct PdfWord {
    int page = 0;  // 0 = the first
    QString text;
    QRectF boxMm;
};

struct PdfText {
    bool read = false;  // pdftotext ran and read the file
    QString title;
    int pageCount = 0;
    std::vector<PdfWord> words;

    // The word on that page (0 = the first), or nullptr.
    const PdfWord* find(const QString& text, int page) const;
};

PdfText readPdf(const QString& path);

}  // namespace kv::test
