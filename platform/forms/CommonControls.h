// The common controls the program's forms use: list view (report view), date picker, tabbed
// dialog, status bar, toolbar, image list, and the menus of a form.
#pragma once

#include "Control.h"

#include <QDate>
#include <QPixmap>
#include <QStringList>
#include <memory>
#include <unordered_map>

class QAction;
class QDateEdit;
class QMenu;
class QTabBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace talvex::forms {

class ImageList;
class ListView;
class Toolbar;

// A small component object handed to handlers as an event argument (a list item, a column
// header, a toolbar button); it answers no late-bound calls.
class EventObject : public com::Object {
public:
    const com::TypeInfo& typeInfo() const override;
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;
};

class ColumnHeader : public EventObject {
public:
    int Index() const { return index_; }  // 1-based
    QString Text() const;
    void setText(const QString& text);
    int Width() const;  // in twips
    void setWidth(int twips);
    int Alignment() const { return alignment_; }  // 0 left, 1 right, 2 centre

private:
    friend class ListView;
    ListView* view_ = nullptr;
    int index_ = 0;
    int alignment_ = 0;
};

class ListItem : public EventObject {
public:
    int Index() const;  // 1-based, in the order shown
    QString Key() const { return key_; }
    QString Text() const;
    void setText(const QString& text);
    QString SubItems(int index) const;  // 1 .. columns - 1
    void setSubItems(int index, const QString& text);
    bool Checked() const;
    void setChecked(bool checked);
    bool Selected() const;
    void setSelected(bool selected);
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    void setIcon(const com::Variant& imageKeyOrIndex);
    void setSmallIcon(const com::Variant& imageKeyOrIndex);

private:
    friend class ListView;
    ListView* view_ = nullptr;
    QTreeWidgetItem* item_ = nullptr;
    QString key_;
    QString tag_;
};

// The report view of a list view: columns with widths in twips, rows with sub-item texts,
// optional check boxes; ItemClick(Item), ItemCheck(Item) and ColumnClick(ColumnHeader).
class ListView : public Control {
public:
    explicit ListView(Form& form);
    ~ListView() override;

    // ColumnHeaders
    ColumnHeader* AddColumn(const QString& text, int widthTwips = 1440, int alignment = 0);
    ColumnHeader* ColumnHeaders(int index) const;  // 1-based; error 35600 out of range
    int ColumnCount() const { return int(columns_.size()); }
    void ClearColumns();

    // ListItems
    ListItem* Add(int index = -1, const QString& key = {}, const QString& text = {}, const com::Variant& icon = {},
                  const com::Variant& smallIcon = {});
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
    QTreeWidget* tree() const { return tree_; }

private:
    friend class ListItem;
    friend class ColumnHeader;
    ListItem* itemOf(QTreeWidgetItem* item) const;
    void applySort();
    QPixmap imageFor(const QString& listName, const com::Variant& key) const;

    QTreeWidget* tree_;
    std::vector<std::shared_ptr<ColumnHeader>> columns_;
    std::unordered_map<QTreeWidgetItem*, std::shared_ptr<ListItem>> items_;
    bool checkboxes_ = false;
    bool sorted_ = false;
    int sortKey_ = 0;
    int sortOrder_ = 0;
    bool settingCheck_ = false;
    QString smallIcons_;
};

// The date picker: a date typed or picked from a calendar; today until the program sets one.
class DTPicker : public Control {
public:
    explicit DTPicker(Form& form);
    com::Date Value() const;                   // the date, without a time of day
    void setValue(const com::Variant& value);  // a date, or text that reads as one
    QDate date() const;
    void setDate(const QDate& date);
    bool canFocus() const override { return true; }
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

private:
    QDateEdit* edit_;
};

// The tabbed dialog: pages holding controls; a Tab key to a control on a hidden page shows it.
class SSTab : public Control {
public:
    explicit SSTab(Form& form);
    int Tab() const;
    void setTab(int page);  // raises Click(PreviousTab)
    int Tabs() const;
    QString TabCaption(int page) const;
    void setTabCaption(int page, const QString& caption);
    QWidget* childArea(int page) const override;
    void showPageOf(Control& inner) override;
    bool canFocus() const override { return true; }
    void applyDesign(const QJsonObject& d) override;

private:
    class View;
    View* view_;
};

class StatusBar : public Control {
public:
    enum PanelStyle { Text = 0, Caps = 1, Num = 2, Ins = 3, Scrl = 4, Time = 5, Date = 6 };
    struct Panel {
        QString text;
        int widthTwips = 1440;
        int style = Text;
        int alignment = 0;
        int autoSize = 0;  // 0 none, 1 takes the room left (spring), 2 fits its contents
        int bevel = 1;     // 0 none, 1 inset, 2 raised
    };
    explicit StatusBar(Form& form);
    int PanelCount() const { return int(panels_.size()); }
    QString PanelText(int index) const;  // 1-based
    void setPanelText(int index, const QString& text);
    Panel& Panels(int index);  // 1-based; call Refresh after a change
    QString SimpleText() const { return simpleText_; }
    // The text a panel shows now (a date panel shows today's date).
    QString shownText(int index) const;
    void applyDesign(const QJsonObject& d) override;

private:
    class View;
    friend class View;
    std::vector<Panel> panels_;
    QString simpleText_;
};

class ToolbarButton : public EventObject {
public:
    int Index() const { return index_; }  // 1-based
    QString Key() const { return key_; }
    QString ToolTipText() const { return toolTip_; }
    QString Caption() const { return caption_; }
    int Style() const { return style_; }  // 0 default, 1 check, 3 separator ...
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);
    QString Tag() const { return tag_; }

private:
    friend class Toolbar;
    QAction* action_ = nullptr;
    int index_ = 0;
    QString key_, toolTip_, caption_, image_, tag_;
    int style_ = 0;
};

// Keyed buttons with pictures from an image list, tooltips and separators; ButtonClick(Button).
class Toolbar : public Control {
public:
    explicit Toolbar(Form& form);
    int ButtonCount() const { return int(buttons_.size()); }
    ToolbarButton* Buttons(int index) const;  // 1-based
    ToolbarButton* Buttons(const QString& key) const;
    void clickButton(int index);  // as a click by the user
    void applyDesign(const QJsonObject& d) override;
    void afterLoad() override;

private:
    QToolBar* bar_;
    QString imageList_;
    std::vector<std::shared_ptr<ToolbarButton>> buttons_;
};

// Pictures by key or 1-based index, all of one size; the mask colour shows through.
class ImageList : public Control {
public:
    explicit ImageList(Form& form);
    void Add(const QString& key, const QImage& image);
    int Count() const { return int(images_.size()); }
    QPixmap picture(const com::Variant& keyOrIndex) const;  // error 35601 when absent
    QPixmap find(const com::Variant& keyOrIndex) const;     // null when absent
    int ImageWidth() const { return width_; }
    int ImageHeight() const { return height_; }
    void setVisible(bool) override {}
    void applyDesign(const QJsonObject& d) override;

private:
    struct Image {
        QString key;
        QPixmap pixmap;
    };
    std::vector<Image> images_;
    int width_ = 16, height_ = 16;  // in pixels
    uint32_t maskColor_ = 0xC0C0C0;
    bool useMask_ = true;
};

// A menu entry of the form's menu bar: "&" marks its access key, "-" makes a separator, a
// top-level entry opens its sub-entries; Click when chosen (or opened, for a top entry).
class MenuItem : public Control {
public:
    explicit MenuItem(Form& form);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool Checked() const;
    void setChecked(bool checked);
    void setEnabled(bool enabled) override;
    void setVisible(bool visible) override;
    bool isSeparator() const { return caption_ == u"-"; }
    bool isWindowList() const { return windowList_; }
    QString parentName() const { return parent_; }
    QAction* action() const { return action_; }
    QMenu* menu() const { return menu_; }
    void trigger();  // as a choice by the user
    void applyDesign(const QJsonObject& d) override;

private:
    friend class Form;
    friend class DesignLoader;
    QString caption_;
    QString parent_;
    bool windowList_ = false;
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
};

}  // namespace talvex::forms
