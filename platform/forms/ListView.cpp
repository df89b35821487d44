// ListView, ColumnHeader and ListItem: columns, rows, checks, sorting, small icons.
#include "ListView.h"

#include "Form.h"
#include "Geometry.h"
#include "ImageList.h"
#include "Look.h"
#include "com/RuntimeError.h"

#include <QHeaderView>
#include <QIcon>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>

namespace talvex::forms {

namespace {

// The report view's rows as the clerk works them: Space ticks the current row, and a
// double-click counts as the two clicks it is made of.
class ListTree : public QTreeWidget {
protected:
    // Space with no modifiers toggles the current row's tick and selects the row; the event is
    // accepted so the tree's own Space handling does not run, and rows with no check state (check
    // boxes off) fall through.
    void keyPressEvent(QKeyEvent* event) override
    {
        QTreeWidgetItem* item = currentItem();
        // The tick sits in the first column, whichever cell of the row holds the cursor.
        if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && item
            && item->data(0, Qt::CheckStateRole).isValid()) {
            item->setSelected(true);
            // Setting the check state emits itemChanged, which the ListView turns into ItemCheck.
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            event->accept();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }

    // Qt turns the second press of a double-click into a double-click event and then reports
    // no click on its release; as a press, the release clicks (and ticks) as the first did.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // The synthetic press carries the same positions, buttons and device, so the release that
        // follows it emits itemClicked.
        QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(), event->globalPosition(),
                          event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
        mousePressEvent(&press);
    }
};

// Grid lines drawn over each cell after the style has drawn it, so a selected row keeps the
// style's selection colours and its text (a style sheet on the items would replace both).
class GridLinesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Each cell adds only its bottom and right edges; those edges meet the edges of neighbouring
    // cells to form the grid.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QRect r = option.rect;
        painter->save();
        painter->setPen(QColor(0xd0, 0xd0, 0xd0));
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->restore();
    }
};

}  // namespace

// Column indexes are 1-based, while Qt's sections are 0-based.
QString ColumnHeader::Text() const { return view_->tree_->headerItem()->text(index_ - 1); }
void ColumnHeader::setText(const QString& text) { view_->tree_->headerItem()->setText(index_ - 1, text); }
int ColumnHeader::Width() const { return twipsFromPixels(view_->tree_->header()->sectionSize(index_ - 1)); }
void ColumnHeader::setWidth(int twips) { view_->tree_->header()->resizeSection(index_ - 1, pixelsFromTwips(twips)); }

// Positions are 1-based; a row not in the tree gives 0, because indexOfTopLevelItem returns -1.
int ListItem::Index() const { return view_->tree_->indexOfTopLevelItem(item_) + 1; }
QString ListItem::Text() const { return item_->text(0); }
void ListItem::setText(const QString& text) { item_->setText(0, text); }

QString ListItem::SubItems(int index) const
{
    // Sub-items are columns 1 to ColumnCount minus 1, column 0 being Text; with 3 columns only 1
    // and 2 pass, and with no columns every index raises.
    if (index < 1 || index >= std::max(1, view_->ColumnCount())) com::raise(com::err::IndexOutOfBounds);
    return item_->text(index);
}

void ListItem::setSubItems(int index, const QString& text)
{
    if (index < 1 || index >= std::max(1, view_->ColumnCount())) com::raise(com::err::IndexOutOfBounds);
    item_->setText(index, text);
}

bool ListItem::Checked() const { return item_->checkState(0) == Qt::Checked; }

void ListItem::setChecked(bool checked)
{
    // The flag keeps a change made by code from raising ItemCheck.
    view_->settingCheck_ = true;
    item_->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    view_->settingCheck_ = false;
}

bool ListItem::Selected() const { return item_->isSelected(); }
void ListItem::setSelected(bool selected) { item_->setSelected(selected); }
void ListItem::setIcon(const com::Variant&) {}  // the report view shows the small icon only
void ListItem::setSmallIcon(const com::Variant& key)
{
    // A key that no image list resolves gives an empty icon.
    item_->setIcon(0, QIcon(view_->imageFor(view_->smallIcons_, key)));
}

// Starts with no columns and single selection; columns cannot be moved, the last one does not
// stretch, and a minimum section size of 1 keeps narrow design widths.
ListView::ListView(Form& form) : Control(form, QStringLiteral("ListView")), tree_(new ListTree)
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
    tree_->header()->setMinimumSectionSize(1);
    QObject::connect(tree_->header(), &QHeaderView::sectionClicked, tree_, [this](int section) {
        // Header sections are 0-based, matching positions in columns_; the event carries the
        // ColumnHeader object.
        if (section < 0 || section >= ColumnCount()) return;
        raise(QStringLiteral("ColumnClick"), {com::ObjectRef(columns_[section])});
    });
    QObject::connect(tree_, &QTreeWidget::itemClicked, tree_, [this](QTreeWidgetItem* item) {
        // Rows that are not in items_ raise nothing.
        if (ListItem* li = itemOf(item)) raise(QStringLiteral("ItemClick"), {li->shared_from_this()});
    });
    QObject::connect(tree_, &QTreeWidget::itemChanged, tree_, [this](QTreeWidgetItem* item, int column) {
        // itemChanged fires for text changes too; only column 0 with check boxes on is considered,
        // and never while code is changing the state.
        if (settingCheck_ || column != 0 || !checkboxes_) return;
        ListItem* li = itemOf(item);
        if (!li) return;
        const bool checked = item->checkState(0) == Qt::Checked;
        // UserRole + 1 holds the last check state that was reported, so only a real change raises
        // ItemCheck.
        if (item->data(0, Qt::UserRole + 1).toBool() == checked) return;  // a text change
        item->setData(0, Qt::UserRole + 1, checked);
        raise(QStringLiteral("ItemCheck"), {li->shared_from_this()});
    });
}

ListView::~ListView() = default;

// items_ owns each ListItem through a shared pointer, keyed by its tree row.
ListItem* ListView::itemOf(QTreeWidgetItem* item) const
{
    const auto it = items_.find(item);
    return it == items_.end() ? nullptr : it->second.get();
}

ColumnHeader* ListView::AddColumn(const QString& text, int widthTwips, int alignment)
{
    auto col = std::make_shared<ColumnHeader>();
    col->view_ = this;
    // The index is taken before the push, so the first column is 1; the tree is widened after the
    // push.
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
    if (index < 1 || index > ColumnCount()) com::raise(com::err::IndexOutOfBounds);
    return columns_[index - 1].get();
}

void ListView::ClearColumns()
{
    columns_.clear();
    tree_->setColumnCount(0);
}

ListItem* ListView::Add(int index, const QString& key, const QString& text, const com::Variant& icon,
                        const com::Variant& smallIcon)
{
    // Only a non-empty key must be unique, so any number of rows may have no key.
    if (!key.isEmpty() && ListItems(key)) com::raise(com::err::KeyNotUnique);
    const int count = Count();
    // Index -1 or 0 appends; otherwise 1 to count + 1 is allowed: with 3 rows, 4 appends and 5
    // raises.
    if (index == -1 || index == 0) index = count + 1;
    if (index < 1 || index > count + 1) com::raise(com::err::IndexOutOfBounds);
    auto li = std::make_shared<ListItem>();
    li->view_ = this;
    li->key_ = key;
    li->item_ = new QTreeWidgetItem;
    // The guard keeps the new row's first check state and text from raising ItemCheck once it is
    // in the tree.
    settingCheck_ = true;
    li->item_->setText(0, text);
    for (int c = 0; c < ColumnCount(); ++c) li->item_->setTextAlignment(c, alignmentOf(columns_[c]->alignment_));
    if (checkboxes_) li->item_->setCheckState(0, Qt::Unchecked);
    tree_->insertTopLevelItem(index - 1, li->item_);
    settingCheck_ = false;
    items_[li->item_] = li;
    // The small icon is preferred; failing that, the large one is shown as the small icon.
    if (!smallIcon.isEmpty()) li->setSmallIcon(smallIcon);
    else if (!icon.isEmpty()) li->setSmallIcon(icon);
    // sortItems orders the rows once, so each added row re-sorts the list, and the returned item
    // may end up away from the index asked for.
    if (sorted_) applySort();
    return li.get();
}

ListItem* ListView::ListItems(int index) const
{
    if (index < 1 || index > Count()) com::raise(com::err::IndexOutOfBounds);
    return itemOf(tree_->topLevelItem(index - 1));
}

ListItem* ListView::ListItems(const QString& key) const
{
    // A linear search over every row; null when no key matches.
    for (const auto& [item, li] : items_)
        if (li->key_ == key) return li.get();
    return nullptr;
}

int ListView::Count() const { return tree_->topLevelItemCount(); }

void ListView::Clear()
{
    settingCheck_ = true;
    tree_->clear();
    settingCheck_ = false;
    // The map is cleared after the tree, releasing the ListItems that only the map held.
    items_.clear();
}

void ListView::Remove(int index)
{
    // ListItems checks the index and raises when it is out of range.
    ListItem* li = ListItems(index);
    QTreeWidgetItem* item = li->item_;
    delete tree_->takeTopLevelItem(index - 1);
    items_.erase(item);
}

ListItem* ListView::SelectedItem() const
{
    // This is the current row, which need not be selected.
    QTreeWidgetItem* item = tree_->currentItem();
    return item ? itemOf(item) : nullptr;
}

void ListView::setCheckboxes(bool on)
{
    checkboxes_ = on;
    settingCheck_ = true;
    for (int i = 0; i < Count(); ++i) {
        QTreeWidgetItem* item = tree_->topLevelItem(i);
        // Turning the boxes on resets every row to unticked; turning them off removes the check
        // state entirely, so no box is shown.
        if (on) item->setCheckState(0, Qt::Unchecked);
        else item->setData(0, Qt::CheckStateRole, QVariant());
    }
    settingCheck_ = false;
}

void ListView::applySort()
{
    // The sort key is a 0-based column; a key outside the columns leaves the order as it is, and
    // order 1 is descending, any other value ascending.
    if (sortKey_ < 0 || sortKey_ >= ColumnCount()) return;
    tree_->sortItems(sortKey_, sortOrder_ == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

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

QPixmap ListView::imageFor(const QString& listName, const com::Variant& key) const
{
    // An empty list name or key gives an empty picture, as does a name that is not an ImageList on
    // the form.
    if (listName.isEmpty() || key.isEmpty()) return {};
    auto* list = dynamic_cast<ImageList*>(form().findControl(listName));
    return list ? list->picture(key) : QPixmap();
}

void ListView::setImageLists(const QString&, const QString& smallIcons, const QString& headerIcons)
{
    smallIcons_ = smallIcons;
    // Only the small-icon list is kept, shown at 16 by 16 pixels.
    tree_->setIconSize(QSize(16, 16));
}

void ListView::applyDesign(const QJsonObject& d)
{
    applyLook(tree_, d);
    for (const auto& v : d.value(u"columns").toArray()) {
        const QJsonObject c = v.toObject();
        // Design columns are appended after any that already exist, 1440 twips wide when no width
        // is given.
        AddColumn(c.value(u"text").toString(), c.value(u"width").toInt(1440), c.value(u"alignment").toInt());
    }
    setCheckboxes(d.value(u"checkboxes").toBool());
    tree_->setAllColumnsShowFocus(d.value(u"fullRowSelect").toBool(true));
    tree_->setHeaderHidden(d.value(u"hideColumnHeaders").toBool());
    if (d.value(u"gridLines").toBool()) tree_->setItemDelegate(new GridLinesDelegate(tree_));
    // The sort settings are stored without sorting; the next added row applies them.
    sortKey_ = d.value(u"sortKey").toInt();
    sortOrder_ = d.value(u"sortOrder").toInt();
    sorted_ = d.value(u"sorted").toBool();
    setImageLists(d.value(u"icons").toString(), d.value(u"smallIcons").toString(),
                  d.value(u"columnHeaderIcons").toString());
}

}  // namespace talvex::forms
