// Draws resources/pictures/Forma_1_zast.png, the small sample of the
// certificate's counterfoil blank that the splash window shows.
// Built on request only; to redraw the picture, from the repository root:
//   cmake --build build --target redraw_splash_picture
// The Liberation fonts must be installed. All lengths below are in pixels.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>

#include <array>
#include <cstdio>

namespace {

constexpr int kWidth = 198;
constexpr int kHeight = 281;
constexpr int kLeft = 16;             // left edge of the printed fields
constexpr int kRight = kWidth - 16;   // right edge of the printed fields

const QColor kPaper(0xFB, 0xF7, 0xEA);
const QColor kFrame(0x7F, 0xAE, 0x8C);
const QColor kGuilloche(0x9C, 0xC8, 0xA6, 34);
const QColor kInk(0x4A, 0x46, 0x3E);
const QColor kRule(0xA8, 0xA0, 0x8C);
const QColor kSmallPrint(0xC4, 0xBC, 0xA8);
const QColor kStamp(0x5C, 0x6B, 0xC0, 150);

// One line of the blank: a run of small print (drawn as a grey bar, since
// the sample only hints at the wording) followed by a rule to write on.
struct FieldLine {
    int y;            // baseline of the rule
    int labelWidth;   // 0: a continuation line with no small print
};

constexpr std::array kFieldLines{
    FieldLine{70, 34},  FieldLine{82, 0},   FieldLine{94, 52},
    FieldLine{106, 28}, FieldLine{118, 0},  FieldLine{130, 44},
    FieldLine{142, 60}, FieldLine{154, 0},  FieldLine{166, 38},
};

void paintPaper(QImage& image) {
    image.fill(kPaper);
    // A fixed seed keeps the grain identical each time the picture is redrawn.
    QRandomGenerator grain(1911);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int d = grain.bounded(-5, 6);
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255),
                           qBound(0, qBlue(c) + d, 255));
        }
    }
}

void paintGuilloche(QPainter& p) {
    p.setPen(QPen(kGuilloche, 1.0));
    for (int row = 0; row < 30; ++row) {
        QPainterPath wave;
        const double base = 10.0 + row * 9.0;
        for (int x = 8; x <= kWidth - 8; ++x) {
            const double y = base + 3.5 * qSin(x / 9.0 + row * 0.7);
            if (x == 8)
                wave.moveTo(x, y);
            else
                wave.lineTo(x, y);
        }
        p.drawPath(wave);
    }
}

void paintFrame(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kFrame, 2.0));
    p.drawRect(QRectF(5, 5, kWidth - 10, kHeight - 10));
    p.setPen(QPen(kFrame, 1.0));
    p.drawRect(QRectF(9.5, 9.5, kWidth - 19, kHeight - 19));
}

void paintSmallPrint(QPainter& p, int x, int y, int width) {
    p.fillRect(QRectF(x, y - 3, width, 2), kSmallPrint);
}

void paintRule(QPainter& p, int x1, int x2, int y) {
    p.setPen(QPen(kRule, 1.0));
    p.drawLine(QPointF(x1, y + 0.5), QPointF(x2, y + 0.5));
}

void paintHeading(QPainter& p) {
    p.setPen(kInk);
    QFont form("Liberation Serif", 7);
    form.setPixelSize(9);
    form.setItalic(true);
    p.setFont(form);
    p.drawText(QRect(kLeft, 14, kRight - kLeft, 11), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Форма №1"));

    QFont title("Liberation Sans");
    title.setBold(true);
    title.setPixelSize(12);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(title);
    p.drawText(QRect(kLeft, 26, kRight - kLeft, 14), Qt::AlignCenter, QStringLiteral("КОРЕШОК"));

    QFont subtitle("Liberation Sans");
    subtitle.setBold(true);
    subtitle.setPixelSize(8);
    p.setFont(subtitle);
    p.drawText(QRect(kLeft, 40, kRight - kLeft, 10), Qt::AlignCenter,
               QStringLiteral("ВЕТЕРИНАРНОГО СВИДЕТЕЛЬСТВА"));

    // Series and number of the blank.
    QFont number("Liberation Serif");
    number.setPixelSize(10);
    p.setFont(number);
    p.drawText(QRect(62, 50, 12, 12), Qt::AlignCenter, QStringLiteral("№"));
    paintRule(p, 75, 136, 60);
}

void paintFields(QPainter& p) {
    for (const FieldLine& line : kFieldLines) {
        int ruleStart = kLeft;
        if (line.labelWidth > 0) {
            paintSmallPrint(p, kLeft, line.y, line.labelWidth);
            ruleStart = kLeft + line.labelWidth + 4;
        }
        paintRule(p, ruleStart, kRight, line.y);
        // The hint under each rule, centred, as the blank prints it.
        if (line.labelWidth > 0)
            paintSmallPrint(p, (ruleStart + kRight) / 2 - 14, line.y + 6, 28);
    }
}

// The table of the consignment: a header row and two rows to fill in.
void paintTable(QPainter& p) {
    constexpr int top = 178, rowHeight = 11, rows = 3;
    constexpr std::array columns{kLeft, 72, 112, 148, kRight};
    p.setPen(QPen(kRule, 1.0));
    for (int r = 0; r <= rows; ++r)
        p.drawLine(QPointF(kLeft, top + r * rowHeight + 0.5),
                   QPointF(kRight, top + r * rowHeight + 0.5));
    for (int x : columns)
        p.drawLine(QPointF(x + 0.5, top), QPointF(x + 0.5, top + rows * rowHeight));
    for (std::size_t c = 0; c + 1 < columns.size(); ++c) {
        const int width = (columns[c + 1] - columns[c]) * 3 / 5;
        paintSmallPrint(p, (columns[c] + columns[c + 1] - width) / 2, top + 7, width);
    }
}

void paintDateAndSignatures(QPainter& p) {
    QFont quotes("Liberation Serif");
    quotes.setPixelSize(9);
    p.setFont(quotes);
    p.setPen(kInk);
    constexpr int dateY = 226;
    p.drawText(QRect(kLeft, dateY - 9, 6, 10), Qt::AlignCenter, QStringLiteral("«"));
    paintRule(p, kLeft + 6, kLeft + 18, dateY);
    p.drawText(QRect(kLeft + 18, dateY - 9, 6, 10), Qt::AlignCenter, QStringLiteral("»"));
    paintRule(p, kLeft + 26, kLeft + 70, dateY);
    paintRule(p, kLeft + 74, kLeft + 90, dateY);

    for (int y : {244, 260}) {
        paintSmallPrint(p, kLeft, y, 30);
        paintRule(p, kLeft + 34, kLeft + 104, y);
        paintSmallPrint(p, kLeft + 52, y + 6, 34);
    }
}

// A round office stamp printed slightly askew in violet ink.
void paintStamp(QPainter& p) {
    const QPointF centre(152, 240);
    p.save();
    p.translate(centre);
    p.rotate(-12);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kStamp, 1.6));
    p.drawEllipse(QPointF(0, 0), 21, 21);
    p.setPen(QPen(kStamp, 0.8));
    p.drawEllipse(QPointF(0, 0), 17.5, 17.5);
    p.drawEllipse(QPointF(0, 0), 9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(kStamp);
    for (int i = 0; i < 24; ++i) {
        const double a = qDegreesToRadians(i * 15.0);
        p.drawRect(QRectF(13.5 * qCos(a) - 0.9, 13.5 * qSin(a) - 0.9, 1.8, 1.8));
    }
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double a = qDegreesToRadians(-90.0 + i * 36.0);
        const double r = (i % 2 == 0) ? 6.0 : 2.6;
        star << QPointF(r * qCos(a), r * qSin(a));
    }
    p.drawPolygon(star);
    p.restore();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    paintPaper(image);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paintGuilloche(p);
        paintFrame(p);
        paintHeading(p);
        paintFields(p);
        paintTable(p);
        paintDateAndSignatures(p);
        paintStamp(p);
    }
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
