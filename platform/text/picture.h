#pragma once
// Display pictures: how a window entry, a list column or a report control
// shows a value, and how the text typed into an entry is read back.
//
//   sN       text: the first N characters, trailing spaces not shown.
//   n[_]Wb?  whole number right-aligned in W character places, padded with
//            spaces ('_' names that fill; without it the fill is the same),
//            no group separators, a minus sign before a negative number,
//            which counts as one of the places. A trailing 'b' shows 0 as
//            blank. A number wider than W shows as W '#' characters.
//   d6.b     date as day.month.year: the day in two places with a space for
//            a leading zero, the month in two digits, the year in four
//            (" 5.09.2011"); no date (0) is blank. A stored value that is no
//            valid day number shows as ten '#' characters.
//   P#..#Pb? pattern of K digits (one '#' each) with leading zeros ("05" for
//            5 under "P##P"). A value with more digits shows its last K of
//            them (a year kept as 999 shows "99", the year's last two digits
//            as on the blank); the sign is not shown. With 'b': a decimal 0 is
//            blank, and a text field shows blank only when it is blank, so a
//            stored "00" (the year 2000) stays visible. A text field is read
//            as its digits; a text that holds anything else is shown as it
//            stands, cut to K characters.
// Letters may be written in either case.
//
// What an entry accepts (storeEntry):
//   sN       any text of at most N characters that also fits the field;
//            trailing spaces do not count, leading ones are part of the text.
//   n        an optional '-' and digits, whose number fits both the W places
//            and the field.
//   pattern  digits alone, whose number fits both the K digits and the
//            field; a text field gets them with leading zeros ("7" -> "07").
//   d6.b     day.month.year, the day and month in one or two digits and the
//            year in exactly four (a two-digit year is refused rather than
//            guessed), naming a real date from 1 January 1801 to 31 December
//            9999.
// Leading and trailing spaces around a number or date are ignored. An empty
// entry stores 0, no date, or a blank text. Anything else is refused and the
// stored value left as it was: never cut, rounded or substituted.
#include "platform/text/value_ref.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace kv::text {

enum class PictureKind { Text, Number, Pattern, Date };

struct Picture {
    PictureKind kind = PictureKind::Text;
    int places = 0;              // characters shown: N, W, K, or 10 for a date
    bool blankWhenZero = false;  // the trailing 'b'
    friend bool operator==(const Picture&, const Picture&) = default;
};

// Reads a picture as a layout writes it ("s72", "n_9b", "d6.b", "P##Pb");
// nullopt for anything else.
std::optional<Picture> parsePicture(QStringView source);

// Whether the picture can show and take a value of this kind: text pictures
// go with text, number pictures with decimals, date pictures with dates,
// and patterns with decimals and with text.
bool suits(const Picture& picture, ValueKind kind);

// The value as the picture shows it; an empty string where it is blank, or
// when the picture does not suit the value.
QString format(const Picture& picture, const ValueRef& value);

enum class EntryError {
    CharacterNotInCodePage,  // a character that Windows-1251 cannot hold
    TooLong,                 // text longer than the picture or the field
    NotANumber,              // not a whole number written as the picture allows
    NumberDoesNotFit,        // more digits than the picture or the field holds
    NotADate,                // not day.month.year, or no real date in range
    WrongKind,               // the picture does not suit the target
};

// Reads typed text under the picture and stores it into target. Returns the
// reason it was refused, in which case target is unchanged; nullopt when the
// value was stored.
std::optional<EntryError> storeEntry(const Picture& picture, QStringView typed,
                                     const ValueRef& target);

}  // namespace kv::text
