// List view, date picker, tabbed dialog, status bar, toolbar, image list and menu entries.
#include "CommonControls.h"

#include "Form.h"
#include "Geometry.h"
#include "Intrinsic.h"
#include "com/RuntimeError.h"

#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QJsonArray>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace talvex::forms {

namespace {
// Property names are matched case-insensitively, so "value", "VALUE" and "Value" all select the
// same property.
bool is(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
// Raised by the 1-based accessors below when an index falls outside its collection; SSTab::setTab
// raises 380 instead.
constexpr int32_t kIndexOutOfBounds = 35600;
// Raised when a lookup by key finds nothing: Toolbar::Buttons(key) and ImageList::picture.
// ListView::ListItems(key) returns nullptr instead.
constexpr int32_t kElementNotFound = 35601;

// 1 gives right, 2 gives centred, and any other value gives left (0 or 7 both mean left). The
// result is always vertically centred. Column headers, list cells and status panels all use this
// mapping.
Qt::Alignment alignmentOf(int a)
{
    return (a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}
}  // namespace

// All EventObjects share one static type description named "Object", with a null id and no
// members.
const com::TypeInfo& EventObject::typeInfo() const
{
    static const com::TypeInfo info(QStringLiteral("Object"), QUuid(), {});
    return info;
}

// Every dynamic call is refused with the not-supported error, in line with the empty member list
// above.
com::Variant EventObject::invoke(com::DispId, com::InvokeKind, std::span<com::Variant>) { com::raiseNotSupported(); }

// ---------------------------------------------------------------- ListView

QString ColumnHeader::Text() const { return view_->tree_->headerItem()->text(index_ - 1); }
// index_ is 1-based and header sections are 0-based, hence the -1 in each accessor.
void ColumnHeader::setText(const QString& text) { view_->tree_->headerItem()->setText(index_ - 1, text); }
// Widths are held by the header in pixels and shown in twips, converted on each read and write.
int ColumnHeader::Width() const { return twipsFromPixels(view_->tree_->header()->sectionSize(index_ - 1)); }
void ColumnHeader::setWidth(int twips) { view_->tree_->header()->resizeSection(index_ - 1, pixelsFromTwips(twips)); }

// The position among the top-level rows plus one, so it follows the current sort. A row not in the
// tree gives -1 + 1 = 0.
int ListItem::Index() const { return view_->tree_->indexOfTopLevelItem(item_) + 1; }
QString ListItem::Text() const { return item_->text(0); }
void ListItem::setText(const QString& text) { item_->setText(0, text); }

// Column 0 is the item's own text, so valid sub-item indices run from 1 to ColumnCount() - 1. With
// 3 columns, 1 and 2 pass. The max(1, …) makes any index fail when there are zero or one columns.
QString ListItem::SubItems(int index) const
{
    if (index < 1 || index >= std::max(1, view_->ColumnCount())) com::raise(kIndexOutOfBounds);
    return item_->text(index);
}

void ListItem::setSubItems(int index, const QString& text)
{
    if (index < 1 || index >= std::max(1, view_->ColumnCount())) com::raise(kIndexOutOfBounds);
    item_->setText(index, text);
}

bool ListItem::Checked() const { return item_->checkState(0) == Qt::Checked; }

// settingCheck_ is set around the change so the itemChanged handler returns early, and a check
// made by code raises no ItemCheck.
void ListItem::setChecked(bool checked)
{
    view_->settingCheck_ = true;
    item_->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    view_->settingCheck_ = false;
}

bool ListItem::Selected() const { return item_->isSelected(); }
void ListItem::setSelected(bool selected) { item_->setSelected(selected); }
void ListItem::setIcon(const com::Variant&) {}  // the report view shows the small icon only
// The picture comes from the image list named by smallIcons_. With no list name or an empty key it
// is a null pixmap. A key missing from an existing list raises kElementNotFound.
void ListItem::setSmallIcon(const com::Variant& key)
{
    item_->setIcon(0, QIcon(view_->imageFor(view_->smallIcons_, key)));
}

// The tree is set up as a flat, single-selection list with no columns; columns come only from
// AddColumn.
ListView::ListView(Form& form) : Control(form, QStringLiteral("ListView")), tree_(new QTreeWidget)
{
    setWidget(tree_);
    tree_->setRootIsDecorated(false);
    tree_->setItemsExpandable(false);
    tree_->setUniformRowHeights(true);
    tree_->setColumnCount(0);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->header()->setSectionsMovable(false);
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionsClickable(true);
    // Lets a column be resized down to one pixel, so very narrow design widths are kept.
    tree_->header()->setMinimumSectionSize(1);
    // The section number is a 0-based index into columns_. Clicks outside the stored columns are
    // dropped before ColumnClick is raised with the ColumnHeader.
    QObject::connect(tree_->header(), &QHeaderView::sectionClicked, tree_, [this](int section) {
        if (section < 0 || section >= ColumnCount()) return;
        raise(QStringLiteral("ColumnClick"), {com::ObjectRef(columns_[section])});
    });
    // Only rows this view created, and so registered in items_, raise ItemClick.
    QObject::connect(tree_, &QTreeWidget::itemClicked, tree_, [this](QTreeWidgetItem* item) {
        if (ListItem* li = itemOf(item)) raise(QStringLiteral("ItemClick"), {li->shared_from_this()});
    });
    // itemChanged fires for text edits as well as check toggles. The handler ignores changes made
    // under settingCheck_, columns other than 0, and views without checkboxes. Qt::UserRole + 1
    // holds the last check state reported. A text change leaves the check state equal to that
    // stored value and returns at 413, so only a real toggle raises ItemCheck.
    QObject::connect(tree_, &QTreeWidget::itemChanged, tree_, [this](QTreeWidgetItem* item, int column) {
        if (settingCheck_ || column != 0 || !checkboxes_) return;
        ListItem* li = itemOf(item);
        if (!li) return;
        const bool checked = item->checkState(0) == Qt::Checked;
        if (item->data(0, Qt::UserRole + 1).toBool() == checked) return;  // a text change
        item->setData(0, Qt::UserRole + 1, checked);
        raise(QStringLiteral("ItemCheck"), {li->shared_from_this()});
    });
}

ListView::~ListView() = default;

// items_ owns each ListItem, keyed by its tree row pointer. A row not in the map, or a null row,
// gives nullptr.
ListItem* ListView::itemOf(QTreeWidgetItem* item) const
{
    const auto it = items_.find(item);
    return it == items_.end() ? nullptr : it->second.get();
}

// The new column is stored before the header is widened, so its section exists before its text,
// alignment and width are set. Its alignment reaches only the cells of items added afterwards,
// because Add reads alignment_ there.
ColumnHeader* ListView::AddColumn(const QString& text, int widthTwips, int alignment)
{
    auto col = std::make_shared<ColumnHeader>();
    col->view_ = this;
    col->index_ = ColumnCount() + 1;
    col->alignment_ = alignment;
    columns_.push_back(col);
    tree_->setColumnCount(ColumnCount());
    tree_->headerItem()->setText(col->index_ - 1, text);
    tree_->headerItem()->setTextAlignment(col->index_ - 1, alignmentOf(alignment));
    tree_->header()->resizeSection(col->index_ - 1, pixelsFromTwips(widthTwips));
    return col.get();
}

ColumnHeader* ListView::ColumnHeaders(int index) const
{
    if (index < 1 || index > ColumnCount()) com::raise(kIndexOutOfBounds);
    return columns_[index - 1].get();
}

// Header objects and sections are dropped, but the rows stay in the list.
void ListView::ClearColumns()
{
    columns_.clear();
    tree_->setColumnCount(0);
}

// An index of -1 or 0 appends. Otherwise the index must lie in 1..Count()+1 and the row is
// inserted before the row now at that place. With 3 rows, 4 appends and 5 raises. When sorting is
// on the row is re-sorted at once, so its Index may differ from the one asked for.
ListItem* ListView::Add(int index, const QString& key, const QString& text, const com::Variant& icon,
                        const com::Variant& smallIcon)
{
    // Only non-empty keys must be unique; this check runs before anything changes, so a refused
    // Add leaves the list as it was.
    if (!key.isEmpty() && ListItems(key)) com::raise(35602);  // key is not unique
    const int count = Count();
    if (index == -1 || index == 0) index = count + 1;
    if (index < 1 || index > count + 1) com::raise(kIndexOutOfBounds);
    auto li = std::make_shared<ListItem>();
    li->view_ = this;
    li->key_ = key;
    li->item_ = new QTreeWidgetItem;
    // Guards against itemChanged while the text and the initial unchecked state are set, so adding
    // a row raises no ItemCheck.
    settingCheck_ = true;
    li->item_->setText(0, text);
    for (int c = 0; c < ColumnCount(); ++c) li->item_->setTextAlignment(c, alignmentOf(columns_[c]->alignment_));
    if (checkboxes_) li->item_->setCheckState(0, Qt::Unchecked);
    tree_->insertTopLevelItem(index - 1, li->item_);
    settingCheck_ = false;
    // The tree owns the QTreeWidgetItem; items_ owns the ListItem that wraps it.
    items_[li->item_] = li;
    // smallIcon takes precedence; icon is used as the small icon only when smallIcon is empty.
    if (!smallIcon.isEmpty()) li->setSmallIcon(smallIcon);
    else if (!icon.isEmpty()) li->setSmallIcon(icon);
    if (sorted_) applySort();
    return li.get();
}

ListItem* ListView::ListItems(int index) const
{
    if (index < 1 || index > Count()) com::raise(kIndexOutOfBounds);
    return itemOf(tree_->topLevelItem(index - 1));
}

// A linear scan over items_ that returns nullptr rather than raising. Add relies on this for its
// key check.
ListItem* ListView::ListItems(const QString& key) const
{
    for (const auto& [item, li] : items_)
        if (li->key_ == key) return li.get();
    return nullptr;
}

int ListView::Count() const { return tree_->topLevelItemCount(); }

// Rows are deleted by the tree under the guard first, then the wrappers in items_ are dropped.
void ListView::Clear()
{
    settingCheck_ = true;
    tree_->clear();
    settingCheck_ = false;
    items_.clear();
}

// ListItems validates the index and raises before anything is deleted. The row pointer is kept so
// the map entry can be erased after the row is freed.
void ListView::Remove(int index)
{
    ListItem* li = ListItems(index);
    QTreeWidgetItem* item = li->item_;
    delete tree_->takeTopLevelItem(index - 1);
    items_.erase(item);
}

ListItem* ListView::SelectedItem() const
{
    // No current row, as in an empty list, gives nullptr.
    QTreeWidgetItem* item = tree_->currentItem();
    return item ? itemOf(item) : nullptr;
}

// Turning checkboxes on resets every row to unchecked. Turning them off removes the check-state
// data, so no box is drawn. Both happen under the guard, so no ItemCheck is raised.
void ListView::setCheckboxes(bool on)
{
    checkboxes_ = on;
    settingCheck_ = true;
    for (int i = 0; i < Count(); ++i) {
        QTreeWidgetItem* item = tree_->topLevelItem(i);
        if (on) item->setCheckState(0, Qt::Unchecked);
        else item->setData(0, Qt::CheckStateRole, QVariant());
    }
    settingCheck_ = false;
}

// sortKey_ is a 0-based column, and an out-of-range key leaves the order as it is. sortOrder_ 1
// sorts descending; any other value sorts ascending.
void ListView::applySort()
{
    if (sortKey_ < 0 || sortKey_ >= ColumnCount()) return;
    tree_->sortItems(sortKey_, sortOrder_ == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Each sort setter re-sorts only while sorting is on. Turning it off keeps the current order.
void ListView::setSorted(bool sorted)
{
    sorted_ = sorted;
    if (sorted) applySort();
}

void ListView::setSortKey(int column)
{
    sortKey_ = column;
    if (sorted_) applySort();
}

void ListView::setSortOrder(int order)
{
    sortOrder_ = order;
    if (sorted_) applySort();
}

// The list is found by control name on the form. A missing control, or one that is not an
// ImageList, gives a null pixmap.
QPixmap ListView::imageFor(const QString& listName, const com::Variant& key) const
{
    if (listName.isEmpty() || key.isEmpty()) return {};
    auto* list = dynamic_cast<ImageList*>(form().findControl(listName));
    return list ? list->picture(key) : QPixmap();
}

// Only the small-icon list is kept, and the icon size is fixed at 16×16 whatever the list's image
// size.
void ListView::setImageLists(const QString&, const QString& smallIcons, const QString& headerIcons)
{
    smallIcons_ = smallIcons;
    tree_->setIconSize(QSize(16, 16));
}

// Columns are added before checkboxes so that setCheckboxes reaches existing rows. The sort fields
// are assigned directly, without applySort, so loading does not sort. Sorting takes effect at the
// next Add or sort setter.
void ListView::applyDesign(const QJsonObject& d)
{
    applyLook(tree_, d);
    for (const auto& v : d.value(u"columns").toArray()) {
        const QJsonObject c = v.toObject();
        // A column with no width in the design gets 1440 twips.
        AddColumn(c.value(u"text").toString(), c.value(u"width").toInt(1440), c.value(u"alignment").toInt());
    }
    setCheckboxes(d.value(u"checkboxes").toBool());
    tree_->setAllColumnsShowFocus(d.value(u"fullRowSelect").toBool(true));
    tree_->setHeaderHidden(d.value(u"hideColumnHeaders").toBool());
    if (d.value(u"gridLines").toBool())
        tree_->setStyleSheet(
            QStringLiteral("QTreeView::item { border-bottom: 1px solid #d0d0d0; border-right: 1px solid #d0d0d0; }"));
    sortKey_ = d.value(u"sortKey").toInt();
    sortOrder_ = d.value(u"sortOrder").toInt();
    sorted_ = d.value(u"sorted").toBool();
    setImageLists(d.value(u"icons").toString(), d.value(u"smallIcons").toString(),
                  d.value(u"columnHeaderIcons").toString());
}

// ---------------------------------------------------------------- DTPicker

namespace {
// Tab leaves the picker for the next control; the arrow keys move between its fields.
class DateEdit : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    // Skips QDateTimeEdit's own field stepping on purpose.
    bool focusNextPrevChild(bool next) override
    {
        return QWidget::focusNextPrevChild(next);  // NOLINT(bugprone-parent-virtual-call)
    }
};
}  // namespace

// The picker opens on today's date, shown as day/month/year, with a calendar popup.
DTPicker::DTPicker(Form& form) : Control(form, QStringLiteral("DTPicker")), edit_(new DateEdit)
{
    setWidget(edit_);
    edit_->setCalendarPopup(true);
    edit_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit_->setDate(QDate::currentDate());
    // Connected after the initial date is set, so construction raises no Change. Every later
    // change raises one, whether it comes from the user or from setDate/setValue.
    QObject::connect(edit_, &QDateEdit::dateChanged, edit_, [this] { raise(QStringLiteral("Change")); });
}

QDate DTPicker::date() const { return edit_->date(); }

void DTPicker::setDate(const QDate& date)
{
    // An invalid QDate is refused with InvalidPropertyValue before the editor is touched.
    if (!date.isValid()) com::raise(com::err::InvalidPropertyValue);
    edit_->setDate(date);
}

com::Date DTPicker::Value() const { return com::Date::fromDate(edit_->date()); }

void DTPicker::setValue(const com::Variant& value)
{
    // Null and Empty are refused. Any other value is converted with toDate, and only its date part
    // is kept.
    if (value.isNull() || value.isEmpty()) com::raise(com::err::InvalidPropertyValue);
    setDate(value.toDate().date());
}

void DTPicker::applyDesign(const QJsonObject& d)
{
    applyLook(edit_, d);
    if (d.contains(u"customFormat")) edit_->setDisplayFormat(d.value(u"customFormat").toString());
}

com::Variant DTPicker::property(QStringView name) const
{
    if (is(name, u"Value")) return Value();
    return Control::property(name);
}

void DTPicker::setProperty(QStringView name, const com::Variant& v)
{
    if (is(name, u"Value")) return setValue(v);
    Control::setProperty(name, v);
}

// ---------------------------------------------------------------- SSTab
//
// The pages cover the whole control, under the tab row, so contained controls keep their
// positions relative to the tabbed dialog's top-left corner, as they were designed.

class SSTab::View : public QWidget {
public:
    // The tab bar is a child laid over the pages, so it is raised each time a page could cover it.
    explicit View(SSTab& owner) : owner_(owner), bar_(new QTabBar(this))
    {
        bar_->setDrawBase(false);
        bar_->setExpanding(false);
        bar_->setFocusPolicy(Qt::TabFocus);
        // Shows only the chosen page, then raises Click with the page that was current before, as
        // a 16-bit integer. Going from page 0 to page 2 raises Click(0) and leaves previous_ at 2.
        QObject::connect(bar_, &QTabBar::currentChanged, this, [this](int page) {
            for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->setVisible(int(i) == page);
            bar_->raise();
            const int previous = previous_;
            previous_ = page;
            owner_.raise(QStringLiteral("Click"), {com::Variant::integer(int16_t(previous))});
        });
    }

    // Each page fills the whole view. Only the first page starts visible. Signals are blocked
    // because adding the first tab makes it current, and that must not raise Click.
    void addPage(const QString& caption)
    {
        auto* page = new QWidget(this);
        page->setGeometry(rect());
        page->setVisible(pages_.empty());
        pages_.push_back(page);
        const QSignalBlocker block(bar_);
        bar_->addTab(caption);
        bar_->raise();
    }

    std::vector<QWidget*> pages_;
    // The page shown before the current one, reported by the next Click.
    int previous_ = 0;

protected:
    // The bar spans the top at its preferred height, while the pages fill the whole area under it,
    // as the class comment requires.
    void resizeEvent(QResizeEvent*) override
    {
        bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
        for (QWidget* p : pages_) p->setGeometry(rect());
        bar_->raise();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The frame starts one pixel above the bar's bottom edge, so its top line meets the tabs.
        const int top = bar_->sizeHint().height() - 1;
        QStyleOptionTabWidgetFrame opt;
        opt.initFrom(this);
        opt.rect = QRect(0, top, width(), height() - top);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
    }

private:
    SSTab& owner_;

public:
    QTabBar* bar_;
};

SSTab::SSTab(Form& form) : Control(form, QStringLiteral("SSTab")), view_(new View(*this)) { setWidget(view_); }

int SSTab::Tab() const { return view_->bar_->currentIndex(); }

// Pages are 0-based. An equal page does not call setCurrentIndex, so choosing the current page
// raises no Click.
void SSTab::setTab(int page)
{
    if (page < 0 || page >= Tabs()) com::raise(380);
    if (page != Tab()) view_->bar_->setCurrentIndex(page);
}

int SSTab::Tabs() const { return view_->bar_->count(); }
QString SSTab::TabCaption(int page) const { return view_->bar_->tabText(page); }
void SSTab::setTabCaption(int page, const QString& caption) { view_->bar_->setTabText(page, caption); }

// A page outside the stored pages gives nullptr rather than raising.
QWidget* SSTab::childArea(int page) const
{
    if (page < 0 || page >= int(view_->pages_.size())) return nullptr;
    return view_->pages_[page];
}

// The first page that contains the control's widget becomes current, which raises Click through
// setTab. A control on no page leaves the tab unchanged.
void SSTab::showPageOf(Control& inner)
{
    QWidget* w = inner.widget();
    for (size_t i = 0; i < view_->pages_.size(); ++i)
        if (w && view_->pages_[i]->isAncestorOf(w)) {
            setTab(int(i));
            return;
        }
}

// Page 0 is already current after the first addPage. A later design tab is switched to with
// signals blocked, so loading raises no Click. For the same reason, page visibility and previous_
// are set here by hand.
void SSTab::applyDesign(const QJsonObject& d)
{
    applyLook(view_, d);
    for (const auto& t : d.value(u"tabs").toArray()) view_->addPage(t.toString());
    const int tab = d.value(u"tab").toInt();
    if (tab > 0 && tab < Tabs()) {
        const QSignalBlocker block(view_->bar_);
        view_->bar_->setCurrentIndex(tab);
        for (size_t i = 0; i < view_->pages_.size(); ++i) view_->pages_[i]->setVisible(int(i) == tab);
        view_->previous_ = tab;
    }
}

// ---------------------------------------------------------------- StatusBar

class StatusBar::View : public QWidget {
public:
    // Date and time panels are computed at each paint, so a repaint every minute keeps them
    // current.
    explicit View(StatusBar& owner) : owner_(owner)
    {
        // The date panel follows the calendar while the program runs.
        auto* timer = new QTimer(this);
        QObject::connect(timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        timer->start(60 * 1000);
    }

protected:
    // Panels with autoSize 1 share the width left after the fixed panels and 16 pixels for the
    // size grip. Each gets at least its own width. For a width of 500 with 200 fixed and two such
    // panels, spare is 284 and each gets 142 unless its own width is larger.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        const auto& panels = owner_.panels_;
        int fixed = 0, springs = 0;
        for (const auto& pn : panels) {
            if (pn.autoSize == 1) ++springs;
            else fixed += pixelsFromTwips(pn.widthTwips);
        }
        const int spare = std::max(0, width() - fixed - 16);
        int x = 0;
        for (size_t i = 0; i < panels.size(); ++i) {
            const auto& pn = panels[i];
            int w = pn.autoSize == 1 ? std::max(pixelsFromTwips(pn.widthTwips), springs ? spare / springs : 0)
                                     : pixelsFromTwips(pn.widthTwips);
            // The rectangle leaves 2 pixels between panels, 2 at the top and 1 at the bottom.
            const QRect r(x, 2, w - 2, height() - 3);
            // A bevel draws dark top and left edges and light bottom and right edges. A bevel of 0
            // draws no border.
            if (pn.bevel != 0) {
                p.setPen(QColor(128, 128, 128));
                p.drawLine(r.topLeft(), r.topRight());
                p.drawLine(r.topLeft(), r.bottomLeft());
                p.setPen(QColor(255, 255, 255));
                p.drawLine(r.bottomLeft(), r.bottomRight());
                p.drawLine(r.topRight(), r.bottomRight());
            }
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(r.adjusted(3, 0, -3, 0), int(alignmentOf(pn.alignment)), owner_.shownText(int(i) + 1));
            x += w;
        }
        // The size grip's corner.
        p.setPen(QColor(128, 128, 128));
        // Three diagonal strokes, at offsets 4, 8 and 12 pixels from the corner.
        for (int k = 4; k < 14; k += 4) p.drawLine(width() - k, height() - 2, width() - 2, height() - k);
    }

private:
    StatusBar& owner_;
};

StatusBar::StatusBar(Form& form) : Control(form, QStringLiteral("StatusBar"))
{
    setWidget(new View(*this));
    tabStop_ = false;
}

// Returns a reference into panels_, so changing it needs a repaint, which setPanelText requests.
StatusBar::Panel& StatusBar::Panels(int index)
{
    if (index < 1 || index > PanelCount()) com::raise(kIndexOutOfBounds);
    return panels_[index - 1];
}

QString StatusBar::PanelText(int index) const
{
    if (index < 1 || index > PanelCount()) com::raise(kIndexOutOfBounds);
    return panels_[index - 1].text;
}

void StatusBar::setPanelText(int index, const QString& text)
{
    Panels(index).text = text;
    widget()->update();
}

// The index is 1-based, and at() throws for one outside panels_. The Caps, Num and Ins styles show
// fixed labels whatever the keyboard state; any other unnamed style shows the stored text.
QString StatusBar::shownText(int index) const
{
    const Panel& pn = panels_.at(index - 1);
    switch (pn.style) {
    case Date: return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    case Time: return QTime::currentTime().toString(QStringLiteral("HH:mm"));
    case Caps: return QStringLiteral("CAPS");
    case Num: return QStringLiteral("NUM");
    case Ins: return QStringLiteral("INS");
    default: return pn.text;
    }
}

// Panels are appended, with default width 1440 twips and bevel 1, so applying a design twice
// doubles them.
void StatusBar::applyDesign(const QJsonObject& d)
{
    applyLook(widget(), d);
    for (const auto& v : d.value(u"panels").toArray()) {
        const QJsonObject o = v.toObject();
        Panel pn;
        pn.text = o.value(u"text").toString();
        pn.widthTwips = o.value(u"width").toInt(1440);
        pn.style = o.value(u"style").toInt();
        pn.alignment = o.value(u"alignment").toInt();
        pn.autoSize = o.value(u"autoSize").toInt();
        pn.bevel = o.value(u"bevel").toInt(1);
        panels_.push_back(pn);
    }
}

// ---------------------------------------------------------------- Toolbar

bool ToolbarButton::Enabled() const { return action_->isEnabled(); }
// Enabled and visible state live on the QAction, separators included.
void ToolbarButton::setEnabled(bool enabled) { action_->setEnabled(enabled); }
bool ToolbarButton::Visible() const { return action_->isVisible(); }
void ToolbarButton::setVisible(bool visible) { action_->setVisible(visible); }

Toolbar::Toolbar(Form& form) : Control(form, QStringLiteral("Toolbar")), bar_(new QToolBar)
{
    setWidget(bar_);
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tabStop_ = false;
}

ToolbarButton* Toolbar::Buttons(int index) const
{
    if (index < 1 || index > ButtonCount()) com::raise(kIndexOutOfBounds);
    return buttons_[index - 1].get();
}

// Matches the first button with the key, and raises kElementNotFound when none has it.
ToolbarButton* Toolbar::Buttons(const QString& key) const
{
    for (const auto& b : buttons_)
        if (b->key_ == key) return b.get();
    com::raise(kElementNotFound);
}

// Buttons validates the index. Styles 3 and 4 raise no ButtonClick.
void Toolbar::clickButton(int index)
{
    ToolbarButton* b = Buttons(index);
    if (b->style_ == 3 || b->style_ == 4) return;  // separators and placeholders
    raise(QStringLiteral("ButtonClick"), {b->shared_from_this()});
}

void Toolbar::applyDesign(const QJsonObject& d)
{
    applyLook(bar_, d);
    imageList_ = d.value(u"imageList").toString();
    const QJsonArray buttons = d.value(u"buttons").toArray();
    for (int i = 0; i < buttons.size(); ++i) {
        const QJsonObject o = buttons[i].toObject();
        auto b = std::make_shared<ToolbarButton>();
        b->index_ = i + 1;
        b->key_ = o.value(u"key").toString();
        b->toolTip_ = o.value(u"toolTipText").toString();
        b->caption_ = o.value(u"caption").toString();
        b->image_ = o.value(u"image").toString();
        b->style_ = o.value(u"style").toInt();
        b->tag_ = o.value(u"tag").toString();
        // Style 3 becomes a separator with no trigger connection. Style 1 becomes a checkable
        // action. The 1-based index is captured by value for the click.
        if (b->style_ == 3) {
            b->action_ = bar_->addSeparator();
        } else {
            b->action_ = bar_->addAction(b->caption_);
            b->action_->setToolTip(b->toolTip_);
            b->action_->setCheckable(b->style_ == 1);
            const int index = i + 1;
            QObject::connect(b->action_, &QAction::triggered, bar_, [this, index] { clickButton(index); });
        }
        // Enabled and visible default to true when the design omits them.
        b->action_->setEnabled(o.value(u"enabled").toBool(true));
        b->action_->setVisible(o.value(u"visible").toBool(true));
        buttons_.push_back(b);
    }
    // Icons only when every button lacks a caption; otherwise captions go under the icons. An
    // empty button list also gets text under icons.
    if (!buttons.isEmpty()
        && std::all_of(buttons_.begin(), buttons_.end(), [](const auto& b) { return b->caption_.isEmpty(); }))
        bar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    else bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

// Looks up the named image list on the form. With no such list, no icons are set and the icon size
// stays as it was. find is used, so an unknown image key gives an empty icon rather than raising.
void Toolbar::afterLoad()
{
    auto* list = dynamic_cast<ImageList*>(form().findControl(imageList_));
    if (!list) return;
    bar_->setIconSize(QSize(list->ImageWidth(), list->ImageHeight()));
    for (const auto& b : buttons_)
        if (b->style_ != 3 && !b->image_.isEmpty()) b->action_->setIcon(QIcon(list->find(b->image_)));
}

// ---------------------------------------------------------------- ImageList

ImageList::ImageList(Form& form) : Control(form, QStringLiteral("ImageList")) { tabStop_ = false; }

// A non-empty key already in the list raises 35602. The picture is converted to ARGB32 and
// stretched to width_ × height_ without keeping the aspect ratio.
void ImageList::Add(const QString& key, const QImage& source)
{
    if (!key.isEmpty() && !find(key).isNull()) com::raise(35602);
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    if (image.size() != QSize(width_, height_))
        image = image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Pixels whose RGB equals the mask colour, with alpha ignored, become fully transparent. With
    // the default 0xC0C0C0, all grey C0C0C0 pixels vanish.
    if (useMask_) {
        const QRgb mask = colorFromOle(maskColor_).rgb() & 0xFFFFFF;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0xFFFFFF) == mask) line[x] = 0;
        }
    }
    images_.push_back({key, QPixmap::fromImage(image)});
}

// A numeric value is a 1-based position, and one out of range gives a null pixmap. Anything else
// is compared as a string key, and the first match wins.
QPixmap ImageList::find(const com::Variant& k) const
{
    if (k.isNumeric()) {
        const int i = k.toLong();
        return i >= 1 && i <= Count() ? images_[i - 1].pixmap : QPixmap();
    }
    const QString key = k.toString();
    for (const auto& im : images_)
        if (im.key == key) return im.pixmap;
    return {};
}

// Like find, but a missing picture raises kElementNotFound.
QPixmap ImageList::picture(const com::Variant& k) const
{
    QPixmap p = find(k);
    if (p.isNull()) com::raise(kElementNotFound);
    return p;
}

void ImageList::applyDesign(const QJsonObject& d)
{
    // Size and mask are read before any image is added, because Add scales and masks with them.
    width_ = d.value(u"imageWidth").toInt(16);
    height_ = d.value(u"imageHeight").toInt(16);
    maskColor_ = oleColorOf(d.value(u"maskColor"), 0xC0C0C0);
    useMask_ = d.value(u"useMaskColor").toBool(true);
    for (const auto& v : d.value(u"images").toArray()) {
        const QJsonObject o = v.toObject();
        QImage image(o.value(u"picture").toString());
        if (image.isNull()) {
            // A missing picture shows as an empty square rather than failing the load.
            image = QImage(width_, height_, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        Add(o.value(u"key").toString(), image);
    }
}

// ---------------------------------------------------------------- MenuItem

MenuItem::MenuItem(Form& form) : Control(form, QStringLiteral("Menu")) { tabStop_ = false; }

void MenuItem::setCaption(const QString& caption)
{
    // Caption, enabled and visible are stored even while there is no action, so they are not lost.
    // setChecked, by contrast, does nothing without one.
    caption_ = caption;
    if (action_) action_->setText(caption);
}

bool MenuItem::Checked() const { return action_ && action_->isChecked(); }

void MenuItem::setChecked(bool checked)
{
    if (!action_) return;
    action_->setCheckable(true);
    action_->setChecked(checked);
}

void MenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (action_) action_->setEnabled(enabled);
}

void MenuItem::setVisible(bool visible)
{
    visible_ = visible;
    if (action_) action_->setVisible(visible);
}

// Click is raised only when there is an action, it is enabled, and the item is not a separator.
void MenuItem::trigger()
{
    if (action_ && action_->isEnabled() && !isSeparator()) raise(QStringLiteral("Click"));
}

// Stores the design values only; no action is created here.
void MenuItem::applyDesign(const QJsonObject& d)
{
    caption_ = d.value(u"caption").toString();
    parent_ = d.value(u"parent").toString();
    windowList_ = d.value(u"windowList").toBool();
}

}  // namespace talvex::forms
