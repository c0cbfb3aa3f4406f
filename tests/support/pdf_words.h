#pragma once
// What pdftotext reads in a PDF file: its title, its pages, and its words
// where pdftotext -bbox finds them, in millimetres from each page's top-left
// corner. A file pdftotext cannot read fails the running test.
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

// The whole text of a PDF file as pdftotext reads it.
QString pdfText(const QString& path);

}  // namespace kv::test
