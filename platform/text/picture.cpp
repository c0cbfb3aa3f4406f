/*
 * Parses display pictures and applies them both ways: format turns a stored value into the text a
 * control shows, and storeEntry reads typed text back into the value. Both first check suits, then
 * hand off to one formatter or storer per picture kind, which reach the bytes through ValueRef.
 * Each storer checks the whole entry before its single write, so a refused entry leaves the target
 * as it was.
 */
#include "platform/text/picture.h"

#include "platform/text/cp1251.h"
#include "platform/text/day_number.h"
#include "platform/text/fixed_text.h"
#include "platform/text/packed_decimal.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

namespace kv::text {
namespace {

constexpr int kMaxPlaces = 999;
constexpr int kDatePlaces = 10;
// Digits beyond this many never fit a field, and would overflow a qint64.
constexpr int kMaxDigits = 18;

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool allDigits(QStringView s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), isAsciiDigit);
}

// At most three digit characters, so "0999" is refused although its value would fit; 0 is refused
// as well.
std::optional<int> placesOf(QStringView digits) {
    if (!allDigits(digits) || digits.size() > 3) return std::nullopt;
    int n = digits.toInt();
    if (n < 1 || n > kMaxPlaces) return std::nullopt;
    return n;
}

// The digits without leading zeros, as a number; nullopt when there are more
// than kMaxDigits of them.
std::optional<qint64> magnitudeOf(QStringView digits) {
    while (digits.size() > 1 && digits.front() == u'0') digits = digits.sliced(1);
    // Stripping stops at one character, so "000" becomes "0" and gives 0; since the length test
    // follows the stripping, leading zeros never push an entry over the limit.
    if (digits.size() > kMaxDigits) return std::nullopt;
    return digits.toLongLong();
}

QStringView withoutTrailingSpaces(QStringView s) {
    while (!s.isEmpty() && s.back() == u' ') s.chop(1);
    return s;
}

// The last places digits of a digit string, with leading zeros as needed.
QString lastDigits(const QString& digits, int places) {
    // "2011" with 2 places gives "11"; "5" with 2 gives "05".
    if (digits.size() >= places) return digits.right(places);
    return QString(places - digits.size(), u'0') + digits;
}

QString formatText(const Picture& picture, const ValueRef& value) {
    return fixedToString(value.raw().first(std::min(picture.places, value.width)));
}

QString formatNumber(const Picture& picture, qint64 number) {
    if (number == 0 && picture.blankWhenZero) return {};
    QString digits = QString::number(number);
    // The count includes the minus sign: under n3, -42 shows as "-42" but -420 as "###".
    if (digits.size() > picture.places) return QString(picture.places, u'#');
    return digits.rightJustified(picture.places, u' ');
}

QString formatPattern(const Picture& picture, const ValueRef& value) {
    if (value.kind == ValueKind::Decimal) {
        qint64 number = value.number();
        if (number == 0 && picture.blankWhenZero) return {};
        return lastDigits(QString::number(std::abs(number)), picture.places);
    }
    // Trimming makes a field of spaces count as empty, and only that empty case honours the blank
    // flag, so a stored "00" still shows.
    QString text = value.text().trimmed();
    if (text.isEmpty()) return picture.blankWhenZero ? QString() : QString(picture.places, u'0');
    if (!allDigits(text)) return text.left(picture.places);
    return lastDigits(text, picture.places);
}

QString formatDate(qint32 dayNumber) {
    if (dayNumber == kNoDate) return {};
    auto date = dateOfDayNumber(dayNumber);
    if (!date) return QString(kDatePlaces, u'#');
    return QStringLiteral("%1.%2.%3")
        .arg(date->day, 2, 10, QChar(u' '))
        .arg(date->month, 2, 10, QChar(u'0'))
        .arg(date->year, 4, 10, QChar(u'0'));
}

std::optional<EntryError> storeText(const Picture& picture, QStringView typed,
                                    const ValueRef& target) {
    // Only trailing spaces go; storeEntry does not trim text entries, so leading spaces are
    // stored.
    QStringView text = withoutTrailingSpaces(typed);
    auto bytes = toCp1251(text);
    if (!bytes) return EntryError::CharacterNotInCodePage;
    // The test is on encoded bytes against the narrower of picture and field, and comes before
    // assignFixed, so a refusal writes nothing.
    if (bytes->size() > std::min(picture.places, target.width)) return EntryError::TooLong;
    assignFixed(target.bytes, target.width, *bytes);
    return std::nullopt;
}

std::optional<EntryError> storeNumber(const Picture& picture, QStringView typed,
                                      const ValueRef& target) {
    qint64 number = 0;
    if (!typed.isEmpty()) {
        // Only a leading '-' counts as a sign; a lone "-" leaves no digits and is NotANumber, and
        // '+' is never accepted.
        const bool negative = typed.front() == u'-';
        QStringView digits = negative ? typed.sliced(1) : typed;
        if (!allDigits(digits)) return EntryError::NotANumber;
        auto magnitude = magnitudeOf(digits);
        if (!magnitude) return EntryError::NumberDoesNotFit;
        number = negative ? -*magnitude : *magnitude;
    }
    // The places test counts the minus sign, so -5 is refused under n1 even though the field could
    // hold it; "-0" becomes 0 and passes.
    if (QString::number(number).size() > picture.places) return EntryError::NumberDoesNotFit;
    // A picture can be wider than its field: under n5 a 2-byte field still refuses 1000, since
    // packedLimit(2) is 999.
    if (std::abs(number) > packedLimit(target.width)) return EntryError::NumberDoesNotFit;
    target.setNumber(number);
    return std::nullopt;
}

std::optional<EntryError> storePattern(const Picture& picture, QStringView typed,
                                       const ValueRef& target) {
    if (typed.isEmpty()) {
        if (target.kind == ValueKind::Decimal)
            target.setNumber(0);
        else
            assignFixed(target.bytes, target.width, {});
        return std::nullopt;
    }
    if (!allDigits(typed)) return EntryError::NotANumber;
    auto magnitude = magnitudeOf(typed);
    // Places are counted without leading zeros, so "007" fits P##P as 7.
    if (!magnitude || QString::number(*magnitude).size() > picture.places)
        return EntryError::NumberDoesNotFit;
    if (target.kind == ValueKind::Decimal) {
        if (*magnitude > packedLimit(target.width)) return EntryError::NumberDoesNotFit;
        target.setNumber(*magnitude);
        return std::nullopt;
    }
    // A text target keeps the leading zeros: "7" under P##P becomes "07", which must then fit the
    // field as two bytes.
    QString digits = lastDigits(QString::number(*magnitude), picture.places);
    if (digits.size() > target.width) return EntryError::NumberDoesNotFit;
    assignFixed(target.bytes, target.width, digits.toLatin1());
    return std::nullopt;
}

std::optional<EntryError> storeDate(QStringView typed, const ValueRef& target) {
    qint32 dayNumber = kNoDate;
    if (!typed.isEmpty()) {
        static const QRegularExpression form(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4})$)"));
        auto match = form.match(typed);
        if (!match.hasMatch()) return EntryError::NotADate;
        // The captures go to dayNumberOf as year, month, day: the reverse of the typed order.
        auto number = dayNumberOf(match.capturedView(3).toInt(), match.capturedView(2).toInt(),
                                  match.capturedView(1).toInt());
        if (!number) return EntryError::NotADate;
        dayNumber = *number;
    }
    target.setDate(dayNumber);
    return std::nullopt;
}

}  // namespace

std::optional<Picture> parsePicture(QStringView source) {
    const QString s = source.toString().toLower();
    if (s == u"d6.b") return Picture{PictureKind::Date, kDatePlaces, true};
    if (s.isEmpty()) return std::nullopt;

    // A trailing 'b' is a flag only when something precedes it; body is the text between the kind
    // letter and that flag.
    const bool blank = s.size() > 1 && s.back() == u'b';
    QStringView body = QStringView(s).sliced(1);
    if (blank) body.chop(1);

    switch (s.front().unicode()) {
    case u's':
        // Text reads from the whole rest rather than body, so "s10b" fails placesOf and is
        // refused: text takes no blank flag.
        if (auto n = placesOf(QStringView(s).sliced(1))) return Picture{PictureKind::Text, *n, false};
        return std::nullopt;
    case u'n':
        if (body.startsWith(u'_')) body = body.sliced(1);
        if (auto n = placesOf(body)) return Picture{PictureKind::Number, *n, blank};
        return std::nullopt;
    case u'p': {
        if (!body.endsWith(u'p')) return std::nullopt;
        body.chop(1);
        const auto hashes = body.count(u'#');
        // Every remaining character must be '#', from one to kMaxDigits of them: "p##p" gives two
        // places.
        if (hashes == 0 || hashes != body.size() || hashes > kMaxDigits) return std::nullopt;
        return Picture{PictureKind::Pattern, int(hashes), blank};
    }
    default:
        return std::nullopt;
    }
}

bool suits(const Picture& picture, ValueKind kind) {
    switch (picture.kind) {
    case PictureKind::Text: return kind == ValueKind::Text;
    case PictureKind::Number: return kind == ValueKind::Decimal;
    case PictureKind::Pattern: return kind == ValueKind::Decimal || kind == ValueKind::Text;
    case PictureKind::Date: return kind == ValueKind::Date;
    }
    return false;
}

QString format(const Picture& picture, const ValueRef& value) {
    // A picture that does not suit the value's kind shows blank instead of reading the bytes under
    // another layout.
    if (!suits(picture, value.kind)) return {};
    switch (picture.kind) {
    case PictureKind::Text: return formatText(picture, value);
    case PictureKind::Number: return formatNumber(picture, value.number());
    case PictureKind::Pattern: return formatPattern(picture, value);
    case PictureKind::Date: return formatDate(value.date());
    }
    return {};
}

std::optional<EntryError> storeEntry(const Picture& picture, QStringView typed,
                                     const ValueRef& target) {
    if (!suits(picture, target.kind)) return EntryError::WrongKind;
    switch (picture.kind) {
    case PictureKind::Text: return storeText(picture, typed, target);
    // Numbers, patterns and dates are trimmed on both sides here; text goes on as typed.
    case PictureKind::Number: return storeNumber(picture, typed.trimmed(), target);
    case PictureKind::Pattern: return storePattern(picture, typed.trimmed(), target);
    case PictureKind::Date: return storeDate(typed.trimmed(), target);
    }
    return EntryError::WrongKind;
}

}  // namespace kv::text
