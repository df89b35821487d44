// The list view in report view, with its column headers and list items. Its rows are kept by
// ListViewRows, which the item view reads only for the rows it shows; rows added with addRows
// get their texts from the form only when something first needs them.
#pragma once

#include "ColumnHeader.h"
#include "ListItem.h"
#include "ListViewRows.h"
#include "forms/Control.h"

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QTreeView;

namespace talvex::forms {

// The report view of a list view: columns with widths in twips, rows with sub-item texts,
// optional check boxes; ItemClick(Item), ItemCheck(Item) and ColumnClick(ColumnHeader).
class ListView : public Control, private ListViewRows::Owner {
public:
    explicit ListView(ControlHost& host);
    ~ListView() override;

    // ColumnHeaders
    ColumnHeader* AddColumn(const QString& text, int widthTwips = 1440, int alignment = 0);
    ColumnHeader* ColumnHeaders(int index) const;  // 1-based; error 35600 out of range
    int ColumnCount() const { return int(columns_.size()); }
    void ClearColumns();

    // ListItems
    ListItem* Add(int index = -1, const QString& key = {}, const QString& text = {}, const com::Variant& icon = {},
                  const com::Variant& smallIcon = {});
    // Appends `count` rows whose texts come later: the first time anything needs one of them
    // (the view showing it, a sort, code reading its texts or tag), `fill` gets the row's number
    // in this call (0-based) and its item, and sets its text, sub-items, tag and small icon as a
    // handler does after Add. Each row is filled once; rows added so have no key; `fill` must
    // not add or remove rows. A fill that fails while the view paints leaves the rest of that
    // row blank and is reported as a failing handler is, once the paint is done.
    using RowFill = std::function<void(int row, ListItem& item)>;
    void addRows(int count, RowFill fill);
    ListItem* ListItems(int index) const;  // 1-based
    ListItem* ListItems(const QString& key) const;
    int Count() const;
    void Clear();
    void Remove(int index);
    ListItem* SelectedItem() const;

    bool Checkboxes() const { return checkboxes_; }
    void setCheckboxes(bool on);
    bool Sorted() const { return sorted_; }
    void setSorted(bool sorted);
    int SortKey() const { return sortKey_; }  // 0-based column
    void setSortKey(int column);
    int SortOrder() const { return sortOrder_; }  // 0 ascending, 1 descending
    void setSortOrder(int order);
    void setImageLists(const QString& icons, const QString& smallIcons, const QString& headerIcons);

    bool canFocus() const override { return true; }
    void applyDesign(const QJsonObject& d) override;
    // The item view, knowing every row added so far.
    QTreeView* tree() const;

private:
    friend class ListItem;
    friend class ColumnHeader;
    void applySort();
    QIcon iconFor(const com::Variant& key);
    void forgetKey(const ListItem& item);

    // ListViewRows::Owner
    int columnCount() const override { return ColumnCount(); }
    const ColumnHeader& column(int index) const override { return *columns_[size_t(index)]; }
    bool showsCheckboxes() const override { return checkboxes_; }
    std::shared_ptr<ListItem> newItem() override;
    void userTicked(ListItem& item) override;
    void rowsFlushed() override;

    QPointer<QTreeView> tree_;
    std::unique_ptr<ListViewRows> rows_;
    std::vector<std::shared_ptr<ColumnHeader>> columns_;
    QHash<QString, ListItem*> keys_;  // items with a key
    // The pictures of one fill: a list of thousands of rows shows the same few.
    QHash<QString, QIcon> icons_;
    bool checkboxes_ = false;
    bool sorted_ = false;
    int sortKey_ = 0;
    int sortOrder_ = 0;
    QString smallIcons_;
};

}  // namespace talvex::forms
