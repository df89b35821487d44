// A menu of a control's own design, never shown in a menu bar, popped up with
// UserControl::PopupMenu: an array of items (caption with "&" access key, "-" a separator),
// each enabled, visible and checked on its own; choosing one runs Click with its index.
#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

namespace talvex::uc {

class Menu {
public:
    struct Item {
        QString caption;
        bool enabled = true;
        bool visible = true;
        bool checked = false;
        bool isSeparator() const { return caption == QStringLiteral("-"); }
    };

    explicit Menu(QString caption = {}) : caption_(std::move(caption)) {}
    const QString& caption() const { return caption_; }

    int add(const QString& caption);  // returns the new item's index
    int count() const { return static_cast<int>(items_.size()); }
    Item& item(int index);  // error 340 (no such element) out of range
    const Item& item(int index) const;

    std::function<void(int16_t index)> Click;

    // Shows the menu at `globalPos` and returns the chosen index, -1 when dismissed.
    using Presenter = std::function<int(const Menu& menu, QPoint globalPos)>;
    static void setPresenter(Presenter presenter);  // test seam; empty: a real QMenu
    int exec(QPoint globalPos);                     // runs Click for the chosen item

private:
    QString caption_;
    std::vector<Item> items_;
};

}  // namespace talvex::uc
