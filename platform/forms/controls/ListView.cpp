// ListView, ColumnHeader and ListItem: columns, rows, checks, sorting, small icons. The rows
// themselves are kept by ListViewRows, which asks the list view through ListViewRows::Owner.
#include "ListView.h"

#include "ImageList.h"
#include "ListViewRows.h"
#include "com/RuntimeError.h"
#include "forms/Form.h"
#include "forms/Geometry.h"
#include "forms/Look.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>

namespace talvex::forms {

namespace {

// The report view's rows as the clerk works them: Space ticks the current row, and a
// double-click counts as the two clicks it is made of.
class ListTree : public QTreeView {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The tick sits in the first column, whichever cell of the row holds the cursor.
        const QModelIndex tick = currentIndex().siblingAtColumn(0);
        if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && tick.isValid()
            && tick.data(Qt::CheckStateRole).isValid()) {
            selectionModel()->select(tick, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            const bool checked = tick.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model()->setData(tick, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            event->accept();
            return;
        }
        QTreeView::keyPressEvent(event);
    }

    // Qt turns the second press of a double-click into a double-click event and then reports
    // no click on its release; as a press, the release clicks (and ticks) as the first did.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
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

QString ColumnHeader::Text() const { return text_; }

void ColumnHeader::setText(const QString& text)
{
    if (text_ == text) return;
    text_ = text;
    view_->rows_->headerChanged(index_ - 1);
}

int ColumnHeader::Width() const { return twipsFromPixels(view_->tree_->header()->sectionSize(index_ - 1)); }
void ColumnHeader::setWidth(int twips) { view_->tree_->header()->resizeSection(index_ - 1, pixelsFromTwips(twips)); }

ListView& ListItem::view() const
{
    if (!view_) com::raise(com::err::ObjectNotSet, QStringLiteral("The list item was removed from its list"));
    return *view_;
}

void ListItem::changed(int firstColumn, int lastColumn) const
{
    if (view_) view_->rows_->rowChanged(*this, firstColumn, lastColumn);
}

void ListItem::ensureFilled() const
{
    // Items are always made non-const (ListView::Add, ListViewRows): the fill completes this
    // one the first time its texts are read.
    if (filler_ >= 0 && view_) view_->rows_->fill(const_cast<ListItem&>(*this));
}

int ListItem::Index() const
{
    view().rows_->flush();  // a pending sort decides the position
    return row_ + 1;
}

QString ListItem::Text() const
{
    ensureFilled();
    return texts_.empty() ? QString() : texts_[0];
}

void ListItem::setText(const QString& text)
{
    ensureFilled();
    if (texts_.empty()) texts_.resize(1);
    texts_[0] = text;
    changed(0, 0);
}

QString ListItem::SubItems(int index) const
{
    if (index < 1 || index >= std::max(1, view().ColumnCount())) com::raise(com::err::IndexOutOfBounds);
    ensureFilled();
    return index < int(texts_.size()) ? texts_[index] : QString();
}

void ListItem::setSubItems(int index, const QString& text)
{
    if (index < 1 || index >= std::max(1, view().ColumnCount())) com::raise(com::err::IndexOutOfBounds);
    ensureFilled();
    if (index >= int(texts_.size())) texts_.resize(index + 1);
    texts_[index] = text;
    changed(index, index);
}

QString ListItem::Tag() const
{
    ensureFilled();
    return tag_;
}

void ListItem::setTag(const QString& tag)
{
    ensureFilled();
    tag_ = tag;
}

bool ListItem::Checked() const { return checked_; }

void ListItem::setChecked(bool checked)
{
    // The program's own tick raises no ItemCheck.
    if (checked_ == checked) return;
    checked_ = checked;
    changed(0, 0);
}

bool ListItem::Selected() const
{
    ListView& v = view();
    QTreeView* tree = v.tree();
    return tree->selectionModel()->isRowSelected(row_, {});
}

void ListItem::setSelected(bool selected)
{
    ListView& v = view();
    QTreeView* tree = v.tree();
    tree->selectionModel()->select(v.rows_->index(row_, 0),
                                   (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                       | QItemSelectionModel::Rows);
}

void ListItem::setIcon(const com::Variant&) {}  // the report view shows the small icon only

void ListItem::setSmallIcon(const com::Variant& key)
{
    ensureFilled();
    icon_ = view().iconFor(key);
    changed(0, 0);
}

ListView::ListView(ControlHost& host)
    : Control(host, QStringLiteral("ListView"))
    , tree_(new ListTree)
    , rows_(std::make_unique<ListViewRows>(static_cast<ListViewRows::Owner&>(*this)))
{
    setWidget(tree_);
    tree_->setModel(rows_.get());
    tree_->setRootIsDecorated(false);
    tree_->setItemsExpandable(false);
    tree_->setUniformRowHeights(true);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->header()->setSectionsMovable(false);
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionsClickable(true);
    tree_->header()->setMinimumSectionSize(1);
    QObject::connect(tree_->header(), &QHeaderView::sectionClicked, tree_, [this](int section) {
        if (section < 0 || section >= ColumnCount()) return;
        raise(QStringLiteral("ColumnClick"), {com::ObjectRef(columns_[section])});
    });
    QObject::connect(tree_, &QAbstractItemView::clicked, tree_, [this](const QModelIndex& index) {
        if (!index.isValid() || index.row() >= rows_->size()) return;
        raise(QStringLiteral("ItemClick"), {rows_->at(index.row())->shared_from_this()});
    });
}

ListView::~ListView()
{
    // The window may outlive the control until the form's remains go: it must not read rows
    // that are gone.
    if (tree_) tree_->setModel(nullptr);
}

QTreeView* ListView::tree() const
{
    rows_->flush();
    return tree_;
}

void ListView::userTicked(ListItem& item) { raise(QStringLiteral("ItemCheck"), {item.shared_from_this()}); }

std::shared_ptr<ListItem> ListView::newItem()
{
    auto item = std::make_shared<ListItem>();
    item->view_ = this;
    return item;
}

// The pictures of this fill are set; the image list may change before the next.
void ListView::rowsFlushed() { icons_.clear(); }

ColumnHeader* ListView::AddColumn(const QString& text, int widthTwips, int alignment)
{
    auto col = std::make_shared<ColumnHeader>();
    col->view_ = this;
    col->index_ = ColumnCount() + 1;
    col->alignment_ = alignment;
    col->text_ = text;
    rows_->columnAboutToBeAdded();
    columns_.push_back(col);
    rows_->columnAdded();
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
    rows_->columnsAboutToBeCleared();
    columns_.clear();
    rows_->columnsCleared();
}

ListItem* ListView::Add(int index, const QString& key, const QString& text, const com::Variant& icon,
                        const com::Variant& smallIcon)
{
    if (!key.isEmpty() && keys_.contains(key)) com::raise(com::err::KeyNotUnique);
    const int count = Count();
    if (index == -1 || index == 0) index = count + 1;
    if (index < 1 || index > count + 1) com::raise(com::err::IndexOutOfBounds);
    std::shared_ptr<ListItem> li = newItem();
    li->key_ = key;
    li->texts_.reserve(std::max(1, ColumnCount()));  // the sub-items follow at once
    li->texts_.resize(1);
    li->texts_[0] = text;
    if (!smallIcon.isEmpty()) li->icon_ = iconFor(smallIcon);
    else if (!icon.isEmpty()) li->icon_ = iconFor(icon);
    ListItem* added = li.get();
    if (index == count + 1) rows_->append(std::move(li));
    else rows_->insert(index - 1, std::move(li));
    if (!key.isEmpty()) keys_.insert(key, added);
    if (sorted_) rows_->sortLater(sortKey_, sortOrder_ == 1);
    return added;
}

void ListView::addRows(int count, RowFill fill)
{
    if (count < 0) com::raise(com::err::InvalidCall);
    if (count == 0) return;
    rows_->appendLater(count, std::move(fill));
    if (sorted_) rows_->sortLater(sortKey_, sortOrder_ == 1);
}

ListItem* ListView::ListItems(int index) const
{
    if (index < 1 || index > Count()) com::raise(com::err::IndexOutOfBounds);
    return rows_->at(index - 1);
}

ListItem* ListView::ListItems(const QString& key) const { return keys_.value(key, nullptr); }

int ListView::Count() const { return rows_->size(); }

void ListView::Clear()
{
    rows_->clear();
    keys_.clear();
}

void ListView::Remove(int index)
{
    ListItem* li = ListItems(index);
    forgetKey(*li);
    rows_->remove(index - 1);
}

void ListView::forgetKey(const ListItem& item)
{
    if (!item.key_.isEmpty()) keys_.remove(item.key_);
}

ListItem* ListView::SelectedItem() const
{
    const QModelIndex current = tree()->currentIndex();
    return current.isValid() ? rows_->at(current.row()) : nullptr;
}

void ListView::setCheckboxes(bool on)
{
    checkboxes_ = on;
    // Switching the boxes on or off leaves every row unticked.
    rows_->uncheckAll();
    rows_->allRowsChanged();
}

void ListView::applySort()
{
    if (sortKey_ < 0 || sortKey_ >= ColumnCount()) return;
    rows_->sortNow(sortKey_, sortOrder_ == 1);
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

QIcon ListView::iconFor(const com::Variant& key)
{
    if (smallIcons_.isEmpty() || key.isEmpty()) return {};
    const QString name = (key.isNumeric() ? u'#' : u'=') + key.toString();  // an index or a key
    const auto known = icons_.constFind(name);
    if (known != icons_.cend()) return *known;
    auto* list = dynamic_cast<ImageList*>(form().findControl(smallIcons_));
    QIcon icon = list ? QIcon(list->picture(key)) : QIcon();
    icons_.insert(name, icon);
    return icon;
}

void ListView::setImageLists(const QString&, const QString& smallIcons, const QString&)
{
    smallIcons_ = smallIcons;
    icons_.clear();
    tree_->setIconSize(QSize(16, 16));
}

void ListView::applyDesign(const QJsonObject& d)
{
    applyLook(tree_, d);
    for (const auto& v : d.value(u"columns").toArray()) {
        const QJsonObject c = v.toObject();
        AddColumn(c.value(u"text").toString(), c.value(u"width").toInt(1440), c.value(u"alignment").toInt());
    }
    setCheckboxes(d.value(u"checkboxes").toBool());
    tree_->setAllColumnsShowFocus(d.value(u"fullRowSelect").toBool(true));
    tree_->setHeaderHidden(d.value(u"hideColumnHeaders").toBool());
    if (d.value(u"gridLines").toBool()) tree_->setItemDelegate(new GridLinesDelegate(tree_));
    sortKey_ = d.value(u"sortKey").toInt();
    sortOrder_ = d.value(u"sortOrder").toInt();
    sorted_ = d.value(u"sorted").toBool();
    setImageLists(d.value(u"icons").toString(), d.value(u"smallIcons").toString(),
                  d.value(u"columnHeaderIcons").toString());
}

}  // namespace talvex::forms
