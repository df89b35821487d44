// ListBox: items, list index and Click.
#include "ListBox.h"

#include "ListPositions.h"
#include "com/RuntimeError.h"
#include "forms/Form.h"
#include "forms/Look.h"

#include <QJsonArray>
#include <QListWidget>

namespace talvex::forms {

namespace {

// A row of the list box with its item data beside its text. The data is the program's and never
// shown: kept in a role of the item, every value stored would tell the view its row changed, and
// a list filled with a key per item would be looked at once more for each.
class Row : public QListWidgetItem {
public:
    static constexpr int Kind = QListWidgetItem::UserType;
    explicit Row(const QString& text) : QListWidgetItem(text, nullptr, Kind) {}
    int32_t data = 0;
};

// The row's own, or null for an item another list put there (a file list's names).
Row* rowOf(QListWidgetItem* item) { return item->type() == Row::Kind ? static_cast<Row*>(item) : nullptr; }

}  // namespace

ListBox::ListBox(ControlHost& host) : Control(host, QStringLiteral("ListBox")), list_(new QListWidget)
{
    setWidget(list_);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row is one line of text: the rows are laid out without measuring each one, which
    // keeps a list that is filled while it is shown from laying out all its rows again and
    // again.
    list_->setUniformItemSizes(true);
    QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int row) {
        if (row >= 0) raise(QStringLiteral("Click"));
    });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, list_, [this] { raise(QStringLiteral("DblClick")); });
}

void ListBox::AddItem(const QString& item, int index)
{
    const int count = list_->count();
    if (index < -1 || index > count) com::raise(com::err::InvalidCall);
    if (index == -1)
        index = sorted_ ? sortedPosition(item, count, [this](int i) { return list_->item(i)->text(); }) : count;
    const QSignalBlocker block(list_);
    list_->insertItem(index, new Row(item));
    newIndex_ = index;
}

void ListBox::RemoveItem(int index)
{
    checkIndex(index, list_->count());
    const QSignalBlocker block(list_);
    delete list_->takeItem(index);
}

void ListBox::Clear()
{
    const QSignalBlocker block(list_);
    list_->clear();
    newIndex_ = -1;
}

int ListBox::ListCount() const { return list_->count(); }
QString ListBox::List(int index) const
{
    return index >= 0 && index < list_->count() ? list_->item(index)->text() : QString();
}

int32_t ListBox::ItemData(int index) const
{
    checkIndex(index, list_->count());
    QListWidgetItem* item = list_->item(index);
    if (const Row* row = rowOf(item)) return row->data;
    return item->data(Qt::UserRole).toInt();
}

void ListBox::setItemData(int index, int32_t data)
{
    checkIndex(index, list_->count());
    QListWidgetItem* item = list_->item(index);
    if (Row* row = rowOf(item)) row->data = data;
    else item->setData(Qt::UserRole, data);
}

int ListBox::ListIndex() const { return list_->currentRow(); }

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= list_->count()) com::raise(com::err::InvalidCall);
    if (index == list_->currentRow()) {
        if (index >= 0) raise(QStringLiteral("Click"));
        return;
    }
    list_->setCurrentRow(index);
    if (index < 0) list_->clearSelection();
}

QString ListBox::Text() const { return List(ListIndex()); }

void ListBox::applyDesign(const QJsonObject& d)
{
    applyLook(list_, d);
    sorted_ = d.value(u"sorted").toBool();
    for (const auto& v : d.value(u"items").toArray()) AddItem(v.toString());
}

}  // namespace talvex::forms
