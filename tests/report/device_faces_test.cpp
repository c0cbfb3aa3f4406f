// The widths of texts in the report faces, summed from their letters, as
// shaping them in full gives them on every device: on paper, on a printer
// and on the screen, whatever the letters and however long the text.
#include "platform/report/device_faces.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kv::report {
namespace {

QImage deviceAt(int dpi) {
    QImage device(1, 1, QImage::Format_Mono);
    const int dotsPerMetre = qRound(dpi / 25.4 * 1000);
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    return device;
}

TEST(DeviceFaces, ATextIsAsWideSummedFromItsLettersAsShapedInFullOnEveryDevice) {
    const ReportFont fonts[] = {
        {"Arial CYR", 9, 400, false},
        {"Arial CE", 8, 700, false},
        {"Times New Roman CYR", 10, 700, false},
        {"Times New Roman", 11, 400, true},
    };
    const QString texts[] = {
        QStringLiteral("общество с ограниченной ответственностью «Агрофирма Заречье»"),
        QStringLiteral("ТВЕРСКАЯ ОБЛ., КАЛИНИНСКИЙ Р-Н, Д. ЗАРЕЧЬЕ, УЛ. ЦЕНТРАЛЬНАЯ, Д. 12"),
        QStringLiteral("Office affiliation: fifty-five fjords, AVTo WAVE, 1/2 -- <<ff>> fi fl ffi"),
        QStringLiteral(" 1.09.2011   1234567 №5 € ‰ — “” ‘’ § © ® ° ± µ ¶ · ё Ё"),
        QStringLiteral("Ω and ✓ have no byte in the code page"),
        QString(QChar(0xFFFD)) + QStringLiteral("a byte the code page leaves unassigned"),
        QStringLiteral("Заречье\tд. 12\tкв. 3"),
    };
    TextBlocks blocks;
    for (const int dpi : {1200, 600, 300, 96}) {
        const QImage device = deviceAt(dpi);
        for (const ReportFont& font : fonts) {
            const DeviceFace& face = deviceFace(font, device);
            for (const QString& text : texts) {
                const double shaped = face.width(text);
                EXPECT_NEAR(face.width(blocks.add(text)), shaped, 1e-9)
                    << dpi << " dpi, " << font.name.toStdString() << ": " << text.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace kv::report
