#include "platform/report/preview_view.h"

#include "platform/report/print_job.h"
#include "platform/window/events.h"
#include "platform/window/window.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace kv::report {
namespace {

// Pixels of the grey background shown above a page brought into view.
constexpr int kMarginAbovePage = 10;

enum class ItemKind { Button, PageField, ZoomList, Separator };

struct ToolbarItem {
    ItemKind kind;
    int control;
    const char* text;  // a button's text, else the caption before the field
    const char* icon;  // one of Qt's own print-preview pictures; nullptr: text only
};

constexpr ToolbarItem kToolbar[] = {
    {ItemKind::Button, PREVIEW_FirstPage, "First Page", "go-first"},
    {ItemKind::Button, PREVIEW_PreviousPage, "Previous Page", "go-previous"},
    {ItemKind::PageField, PREVIEW_PageNumber, "Page", nullptr},
    {ItemKind::Button, PREVIEW_NextPage, "Next Page", "go-next"},
    {ItemKind::Button, PREVIEW_LastPage, "Last Page", "go-last"},
    {ItemKind::Separator, 0, nullptr, nullptr},
    {ItemKind::ZoomList, PREVIEW_Zoom, "Zoom", nullptr},
    {ItemKind::Separator, 0, nullptr, nullptr},
    {ItemKind::Button, PREVIEW_Print, "Print...", "printer"},
    {ItemKind::Button, PREVIEW_Close, "Close", nullptr},
};

// Runs a call once, after the watched widget is first shown and laid out: a
// window of its own appears only once its thread waits, after the preview
// has set its first zoom, and the view centres its page as it appears.
class AfterFirstShow : public QObject {
public:
    AfterFirstShow(QWidget* watched, std::function<void()> call) : QObject(watched), call_(std::move(call)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] { call_(); deleteLater(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> call_;
};

// Qt's print-preview pictures, built into its print support library.
QIcon previewIcon(const char* name) {
    QIcon icon;
    if (!name) return icon;
    for (int size : {24, 32})
        icon.addFile(QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-%2.png")
                         .arg(QLatin1String(name))
                         .arg(size),
                     QSize(size, size));
    return icon;
}

bool isPaging(int control) {
    return control == PREVIEW_FirstPage || control == PREVIEW_PreviousPage || control == PREVIEW_NextPage ||
           control == PREVIEW_LastPage;
}

QLabel* captionOf(const ToolbarItem& item, QWidget* parent) {
    return new QLabel(QStringLiteral(" %1 ").arg(QLatin1String(item.text)), parent);
}

}  // namespace

PreviewView::PreviewView(window::Window& window, const PageSource& source, const QString& title)
    : window_(window), source_(source), device_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    device_->setOutputFormat(QPrinter::PdfFormat);
    prepareForReport(*device_, source, title);

    QWidget* client = window.clientWidget();
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolbar_ = new QToolBar(client);
    preview_ = new QPrintPreviewWidget(device_.get(), client);
    new AfterFirstShow(preview_, [this] { showTopOfCurrentPage(); });
    auto* statusBar = new QStatusBar(client);
    status_ = new QLabel(statusBar);
    statusBar->addWidget(status_, 1);
    layout->addWidget(toolbar_);
    layout->addWidget(preview_, 1);
    layout->addWidget(statusBar);
    buildToolbar();

    QObject::connect(preview_, &QPrintPreviewWidget::paintRequested, preview_, [this](QPrinter* printer) {
        if (source_.pageCount <= 0) return;
        QPainter painter(printer);
        for (int page = 0; page < source_.pageCount; ++page) {
            if (page > 0) printer->newPage();
            painter.save();
            source_.paintPage(page, painter);
            painter.restore();
        }
    });
    // Scrolling brings another page into view; a field the user types in keeps its text.
    QObject::connect(preview_, &QPrintPreviewWidget::previewChanged, toolbar_, [this] { refreshPageState(false); });
}

PreviewView::~PreviewView() {
    // The preview widget refers to the device and the toolbar to this view:
    // both go now, before the window's widgets are deleted later.
    delete preview_.data();
    delete toolbar_.data();
}

void PreviewView::buildToolbar() {
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    auto post = [this](int control) { window_.post(window::EVENT_Accepted, control, 0); };
    for (const ToolbarItem& item : kToolbar) {
        switch (item.kind) {
        case ItemKind::Separator: toolbar_->addSeparator(); break;
        case ItemKind::Button: {
            QAction* action = toolbar_->addAction(previewIcon(item.icon), QLatin1String(item.text));
            action->setToolTip(QLatin1String(item.text));
            action->setData(item.control);
            if (item.control == PREVIEW_Print) action->setShortcut(QKeySequence::Print);
            if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action)))
                button->setToolButtonStyle(isPaging(item.control) ? Qt::ToolButtonIconOnly
                                                                  : Qt::ToolButtonTextBesideIcon);
            QObject::connect(action, &QAction::triggered, toolbar_, [post, control = item.control] { post(control); });
            break;
        }
        case ItemKind::PageField: {
            toolbar_->addWidget(captionOf(item, toolbar_));
            pageField_ = new QLineEdit(toolbar_);
            pageField_->setAlignment(Qt::AlignRight);
            pageField_->setValidator(new QIntValidator(1, std::max(1, source_.pageCount), pageField_));
            pageField_->setFixedWidth(pageField_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
            pageField_->setToolTip(QStringLiteral("Current Page"));
            toolbar_->addWidget(pageField_);
            pageTotal_ = new QLabel(QStringLiteral(" of %1 ").arg(source_.pageCount), toolbar_);
            toolbar_->addWidget(pageTotal_);
            QObject::connect(pageField_, &QLineEdit::editingFinished, toolbar_,
                             [post, control = item.control] { post(control); });
            break;
        }
        case ItemKind::ZoomList: {
            toolbar_->addWidget(captionOf(item, toolbar_));
            zoomList_ = new QComboBox(toolbar_);
            zoomList_->setEditable(true);
            zoomList_->setInsertPolicy(QComboBox::NoInsert);
            for (const PreviewZoom& preset : zoomPresets()) zoomList_->addItem(zoomText(preset));
            zoomList_->setMinimumContentsLength(10);
            zoomList_->setToolTip(QStringLiteral("Zoom"));
            toolbar_->addWidget(zoomList_);
            QObject::connect(zoomList_, &QComboBox::activated, toolbar_, [post, control = item.control] { post(control); });
            QObject::connect(zoomList_->lineEdit(), &QLineEdit::editingFinished, toolbar_,
                             [post, control = item.control] { post(control); });
            break;
        }
        }
    }
}

void PreviewView::showPages() {
    if (shown_) return;
    shown_ = true;
    preview_->updatePreview();
    refreshPageState(true);
}

int PreviewView::pageCount() const { return preview_->pageCount(); }

int PreviewView::currentPage() const { return pageCount() > 0 ? preview_->currentPage() - 1 : 0; }

void PreviewView::goToPage(int page) {
    if (pageCount() == 0) return;
    preview_->setCurrentPage(std::clamp(page, 0, pageCount() - 1) + 1);
    showTopOfCurrentPage();
    refreshPageState(true);
}

// A page larger than the window is read from its top-left corner, as it is
// written; Qt's view would centre it.
void PreviewView::showTopOfCurrentPage() {
    if (zoom_.kind != ZoomKind::Percent && zoom_.kind != ZoomKind::PageWidth) return;
    auto* view = preview_->findChild<QGraphicsView*>();
    if (!view || !view->scene()) return;
    QList<QGraphicsItem*> pages = view->scene()->items();
    std::sort(pages.begin(), pages.end(), [](const QGraphicsItem* a, const QGraphicsItem* b) {
        return a->pos().y() < b->pos().y() || (a->pos().y() == b->pos().y() && a->pos().x() < b->pos().x());
    });
    const int current = currentPage();
    if (current >= pages.size()) return;
    const QPointF corner = view->transform().map(pages[current]->pos());
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    view->verticalScrollBar()->setValue(int(corner.y()) - kMarginAbovePage);
}

std::optional<int> PreviewView::takeTypedPage() {
    bool number = false;
    const int typed = pageField_->text().trimmed().toInt(&number);
    refreshPageState(true);
    if (!number) return std::nullopt;
    return typed - 1;
}

void PreviewView::setZoom(const PreviewZoom& zoom) {
    zoom_ = zoom;
    switch (zoom.kind) {
    case ZoomKind::Tiled:
        preview_->setViewMode(QPrintPreviewWidget::AllPagesView);
        preview_->setZoomMode(QPrintPreviewWidget::FitInView);
        break;
    case ZoomKind::WholePage:
        preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
        preview_->setZoomMode(QPrintPreviewWidget::FitInView);
        break;
    case ZoomKind::PageWidth:
        preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
        preview_->setZoomMode(QPrintPreviewWidget::FitToWidth);
        break;
    case ZoomKind::Percent:
        preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
        preview_->setZoomFactor(zoom.percent / 100.0);
        break;
    }
    showTopOfCurrentPage();
    refreshPageState(true);
}

std::optional<PreviewZoom> PreviewView::takeTypedZoom() {
    const std::optional<PreviewZoom> typed = parseZoom(zoomList_->currentText());
    refreshPageState(true);
    return typed;
}

void PreviewView::allowZoomChange(bool allowed) {
    zoomAllowed_ = allowed;
    refreshPageState(true);
}

void PreviewView::setBusy(const QString& status) {
    busy_ = !status.isEmpty();
    status_->setText(status);
    toolbar_->setEnabled(!busy_);
}

void PreviewView::refreshPageState(bool rewriteFields) {
    const int count = pageCount();
    const int current = currentPage();
    const bool paging = count > 0 && zoom_.kind != ZoomKind::Tiled;
    for (QAction* action : toolbar_->actions()) {
        switch (action->data().toInt()) {
        case PREVIEW_FirstPage:
        case PREVIEW_PreviousPage: action->setEnabled(paging && current > 0); break;
        case PREVIEW_NextPage:
        case PREVIEW_LastPage: action->setEnabled(paging && current < count - 1); break;
        case PREVIEW_Print: action->setEnabled(count > 0); break;
        default: break;
        }
    }
    pageField_->setEnabled(paging);
    zoomList_->setEnabled(zoomAllowed_ && count > 0);
    if (rewriteFields || !pageField_->hasFocus())
        pageField_->setText(count > 0 ? QString::number(current + 1) : QString());
    if (rewriteFields || !zoomList_->lineEdit()->hasFocus()) zoomList_->setEditText(zoomText(zoom_));
}

}  // namespace kv::report
