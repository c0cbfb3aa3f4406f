#pragma once
// The pre-renderer: lays out a report's bands on pages as records arrive.
// Every page starts with the page header at its own place; detail bands and
// group footers flow down the report area one below the other. A band that
// no longer fits above the area's bottom (never below the layout's usable
// bottom, nor the sheet's edge) starts a new page under a new page header.
// When a break group's value changes, the footers of that group and of the
// groups inside it print before the next detail band; at the end, every
// group's footer prints.
//
// A text control without a width takes the room its text needs, up to the
// layout's right line; a value (not the layout's own text) stops a
// millimetre before the next control of its band to its right whose height
// overlaps its line. A value wider than that room, as one wider than a box
// the layout sizes, is condensed into it when drawn.
#include "platform/report/report_layout.h"
#include "platform/report/report_page.h"
#include "platform/text/picture.h"
#include "platform/text/value_ref.h"

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv::report {

class DeviceFace;

// Where a footer reads the record that ended its group: the new record that
// broke the group is in the record buffer by then.
class RecordHistory {
public:
    virtual ~RecordHistory() = default;
    // Puts the last record printed into the record buffer, and back again.
    virtual void showLast() = 0;
    virtual void showCurrent() = 0;
};

class PageBuilder {
public:
    // uses: the values of the layout's use variables in its binding order.
    // layout: not owned, outlives this. Throws ReportError naming the
    // control whose picture does not suit its variable.
    PageBuilder(const ReportLayout& layout, const std::vector<text::ValueRef>& uses);

    // Not owned; without one, footers print the values as they stand.
    void setHistory(RecordHistory* history) { history_ = history; }

    // Prints a detail band of the layout with the values its variables hold
    // now, after the footers of the groups whose break value changed.
    void detail(const ReportBand& band);
    // Ends the report: the footers of every group.
    void finish();

    // Detail bands printed so far: 32 bits, never reset.
    std::int32_t count() const { return count_; }
    std::vector<Page> takePages();

private:
    struct Control {
        const ReportControl* layout = nullptr;  // not owned
        text::ValueRef value;                   // a text's variable
        text::Picture picture;
        const TextStyle* style = nullptr;  // a text's, in texts_
        const DeviceFace* face = nullptr;   // a text's font as texts are laid out
        // A text of default size: where its room ends, from its band's left;
        // the widest text its picture shows, and its width once measured.
        double roomEnd = 0;
        mutable QString widest;
        mutable std::optional<double> widestWidth;
    };
    struct Band {
        const ReportBand* layout = nullptr;  // not owned
        std::vector<Control> controls;
    };
    struct Group {
        text::ValueRef value;
        QByteArray last;  // the value at the last detail band
        Band footer;
    };

    Band prepare(const ReportBand& band, const std::vector<text::ValueRef>& uses);
    const Band& prepared(const ReportBand& band) const;
    void closeGroups(std::size_t from);
    void place(const Band& band);
    void newPage();
    // Gives back the room the page kept for items to come.
    void finishPage();
    void layOut(const Band& band, double left, double top);
    void layOutText(const Control& control, double left, double top);
    double defaultWidth(const Control& control, const StoredText& text, const QString& widest) const;

    const ReportLayout& layout_;
    // The styles of the layout's texts, made as the bands are prepared, and
    // the texts printed; every page shares them.
    std::shared_ptr<ReportTexts> texts_ = std::make_shared<ReportTexts>();
    Band header_;
    std::vector<Band> details_;
    std::vector<Group> groups_;
    RecordHistory* history_ = nullptr;
    std::vector<Page> pages_;
    double cursor_ = 0;  // where the next band goes on the current page
    bool started_ = false;
    std::int32_t count_ = 0;
};

}  // namespace kv::report
