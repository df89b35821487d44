// The menu entries of a form.
#pragma once

#include "Control.h"

class QAction;
class QMenu;

namespace talvex::forms {

// A menu entry of the form's menu bar: "&" marks its access key, "-" makes a separator, a
// top-level entry opens its sub-entries; Click when chosen (or opened, for a top entry).
class MenuItem : public Control {
public:
    explicit MenuItem(ControlHost& host);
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
    friend class FormMenus;
    friend class DesignLoader;
    QString caption_;
    QString parent_;
    bool windowList_ = false;
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
};

}  // namespace talvex::forms
