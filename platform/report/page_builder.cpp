#include "platform/report/page_builder.h"

#include "platform/report/device_faces.h"
#include "platform/report/report_fonts.h"
#include "platform/text/packed_decimal.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kv::report {
namespace {

// Lengths closer than this are equal.
constexpr double kSlackMm = 1e-6;

// A text whose letters' sum comes within this share of its room is shaped
// in full.
constexpr double kNearRoom = 0.03;

// What a value of default size keeps clear of the next control on its line.
constexpr double kRoomGapMm = 1;

// How far down a control reaches from its top; a text of default size, a
// line of its font.
double heightOf(const ReportControl& c) {
    const bool text = c.kind == ControlKind::Text || c.kind == ControlKind::Count;
    return c.at.height.value_or(text ? lineHeightMm(c.font) : 0);
}

// Where the next control of the band to the right of c begins, of those
// whose height overlaps c's line; none when there is none.
std::optional<double> nextOnLine(const ReportControl& c, const ReportBand& band) {
    const double top = c.at.y, bottom = c.at.y + heightOf(c);
    std::optional<double> next;
    for (const ReportControl& other : band.controls) {
        const double left = other.at.x;
        if (left > c.at.x + kSlackMm && other.at.y < bottom - kSlackMm && other.at.y + heightOf(other) > top + kSlackMm)
            next = std::min(next.value_or(left), left);
    }
    return next;
}

// How a variable shows where its control gives no picture: a whole text, a
// number in as many places as the field has digits, a date as d6.b.
text::Picture pictureFor(const text::ValueRef& value) {
    switch (value.kind) {
    case text::ValueKind::Text: return {text::PictureKind::Text, value.width, false};
    case text::ValueKind::Decimal: return {text::PictureKind::Number, text::packedDigits(value.width) + 1, false};
    case text::ValueKind::Date: return *text::parsePicture(u"d6.b");
    }
    return {};
}

// The widest text a number or date picture shows, which sets the width of
// a box of default size; empty for a text picture, whose box takes the
// text's own width.
QString widestForm(const text::Picture& picture) {
    switch (picture.kind) {
    case text::PictureKind::Text: return {};
    case text::PictureKind::Date: return QStringLiteral("00.00.0000");
    case text::PictureKind::Number:
    case text::PictureKind::Pattern: return QString(picture.places, u'0');
    }
    return {};
}

// A count's picture: a number picture widened where it has fewer places
// than the count has digits, so that the count prints in full.
text::Picture countPicture(text::Picture picture, std::int32_t count) {
    if (picture.kind == text::PictureKind::Number)
        picture.places = std::max(picture.places, int(QString::number(count).size()));
    return picture;
}

QString formatCount(const text::Picture& picture, std::int32_t count) {
    text::PackedDecimal<text::kMaxPackedBytes> value;
    value.set(count);
    return text::format(picture, value.ref());
}

}  // namespace

PageBuilder::PageBuilder(const ReportLayout& layout, const std::vector<text::ValueRef>& uses) : layout_(layout) {
    if (layout.header) header_ = prepare(*layout.header, uses);
    for (const ReportBand& band : layout.details) details_.push_back(prepare(band, uses));
    for (const BreakGroup& group : layout.groups) {
        Group prepared{uses.at(std::size_t(group.slot)), {}, {}};
        if (group.footer) prepared.footer = prepare(*group.footer, uses);
        groups_.push_back(std::move(prepared));
    }
}

PageBuilder::Band PageBuilder::prepare(const ReportBand& band, const std::vector<text::ValueRef>& uses) {
    Band prepared{&band, {}};
    for (const ReportControl& c : band.controls) {
        Control control;
        control.layout = &c;
        if (!c.picture.isEmpty()) control.picture = *text::parsePicture(c.picture);
        if (c.slot >= 0) {
            control.value = uses.at(std::size_t(c.slot));
            if (c.picture.isEmpty()) control.picture = pictureFor(control.value);
            if (!text::suits(control.picture, control.value.kind))
                throw ReportError(QStringLiteral("Report layout %1, %2: the picture \"%3\" does not suit %4")
                                      .arg(layout_.origin, layout_.uses[std::size_t(c.slot)].where, c.picture, c.use)
                                      .toStdString());
        }
        if (c.kind == ControlKind::Text || c.kind == ControlKind::Count) {
            control.style = &texts_->styles.emplace_back(TextStyle{
                c.number, c.font, c.align, c.indent, c.at.height.value_or(lineHeightMm(c.font)), c.transparent});
            control.face = &layoutFace(c.font);
            if (!c.at.width) {
                control.roomEnd = layout_.usableRight() - layout_.sheetLeft(band);
                // A value may run as long as its entry takes; the layout's own
                // texts stand where it puts them, as close to the next as it says.
                const std::optional<double> next = nextOnLine(c, band);
                if (next && (c.slot >= 0 || c.kind == ControlKind::Count))
                    control.roomEnd = std::min(control.roomEnd, *next - kRoomGapMm);
                if (control.roomEnd - c.at.x <= c.indent + kSlackMm)
                    throw ReportError(QStringLiteral("Report layout %1, band %2, control %3: the next control on its line "
                                                     "leaves it no room")
                                          .arg(layout_.origin)
                                          .arg(band.number)
                                          .arg(c.number)
                                          .toStdString());
            }
        }
        prepared.controls.push_back(control);
    }
    return prepared;
}

const PageBuilder::Band& PageBuilder::prepared(const ReportBand& band) const {
    for (const Band& detail : details_)
        if (detail.layout == &band) return detail;
    throw ReportError(QStringLiteral("Report layout %1: detail band %2 is not the layout's")
                          .arg(layout_.origin)
                          .arg(band.number)
                          .toStdString());
}

void PageBuilder::detail(const ReportBand& band) {
    const Band& detail = prepared(band);
    if (started_) {
        const auto changed = std::find_if(groups_.begin(), groups_.end(), [](const Group& group) {
            return group.value.raw() != QByteArrayView(group.last);
        });
        if (changed != groups_.end()) {
            if (history_) history_->showLast();
            closeGroups(std::size_t(changed - groups_.begin()));
            if (history_) history_->showCurrent();
        }
    }
    for (Group& group : groups_) group.last = group.value.raw().toByteArray();
    started_ = true;
    ++count_;
    place(detail);
}

void PageBuilder::finish() {
    if (started_) closeGroups(0);
    started_ = false;
}

void PageBuilder::closeGroups(std::size_t from) {
    for (std::size_t i = groups_.size(); i-- > from;)
        if (groups_[i].footer.layout) place(groups_[i].footer);
}

void PageBuilder::place(const Band& band) {
    const double needed = band.layout->y + band.layout->height;
    if (pages_.empty() || cursor_ + needed > layout_.areaBottom() + kSlackMm) newPage();
    layOut(band, layout_.sheetLeft(*band.layout), cursor_ + band.layout->y);
    cursor_ += needed;
}

void PageBuilder::newPage() {
    if (!pages_.empty()) finishPage();
    pages_.emplace_back();
    pages_.back().texts = texts_;
    cursor_ = layout_.areaY;
    if (header_.layout) layOut(header_, layout_.sheetLeft(*header_.layout), header_.layout->y);
}

void PageBuilder::finishPage() {
    pages_.back().items.shrink_to_fit();
}

std::vector<Page> PageBuilder::takePages() {
    if (!pages_.empty()) finishPage();
    return std::move(pages_);
}

void PageBuilder::layOut(const Band& band, double left, double top) {
    std::vector<PageItem>& items = pages_.back().items;
    for (const Control& control : band.controls) {
        const ReportControl& c = *control.layout;
        const QPointF at(left + c.at.x, top + c.at.y);
        switch (c.kind) {
        case ControlKind::Text:
        case ControlKind::Count: layOutText(control, left, top); break;
        case ControlKind::Line: items.push_back(LineItem{c.number, at, at + QPointF(*c.at.width, *c.at.height)}); break;
        case ControlKind::Box: items.push_back(BoxItem{c.number, QRectF(at, QSizeF(*c.at.width, *c.at.height))}); break;
        }
    }
}

void PageBuilder::layOutText(const Control& control, double left, double top) {
    const ReportControl& c = *control.layout;
    QString text, widest;
    if (c.kind == ControlKind::Count) {
        const text::Picture picture = countPicture(control.picture, count_);
        text = formatCount(picture, count_);
        widest = widestForm(picture);
    } else if (c.slot >= 0) {
        text = text::format(control.picture, control.value);
        widest = widestForm(control.picture);
    } else {
        text = c.text;
    }
    if (text.isEmpty()) return;
    const StoredText stored = texts_->texts.add(text);
    const double width = c.at.width ? *c.at.width : defaultWidth(control, stored, widest);
    pages_.back().items.push_back(TextItem{control.style, QPointF(left + c.at.x, top + c.at.y), width, stored});
}

// The one place the builder measures a text: a box of default size takes
// the room its text needs, and all the places of its picture, up to where
// its room ends; a text wider than that is condensed into it when drawn.
// The text's face sums its letters; one that comes within a few per cent of
// its room, on either side, is shaped in full all the same, so that whether
// it fits never rests on the sum alone. The places' width is measured at
// the first print and kept while the picture stays (a count's widens as the
// count gains digits).
double PageBuilder::defaultWidth(const Control& control, const StoredText& text, const QString& widest) const {
    const ReportControl& c = *control.layout;
    if (widest != control.widest || !control.widestWidth) {
        control.widest = widest;
        control.widestWidth = widest.isEmpty() ? 0 : textWidthMm(c.font, widest);
    }
    const double ppm = layoutPixelsPerMm();
    const double room = (control.roomEnd - c.at.x - c.indent) * ppm;
    const double sum = control.face->width(text);
    const double natural = (std::abs(sum - room) > room * kNearRoom ? sum : control.face->width(text.text())) / ppm;
    return std::min(std::max(natural, *control.widestWidth) + c.indent, control.roomEnd - c.at.x);
}

}  // namespace kv::report
