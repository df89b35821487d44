// The toolbar and its buttons.
#pragma once

#include "EventObject.h"
#include "forms/Control.h"

#include <memory>

class QAction;
class QToolBar;

namespace talvex::forms {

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
    explicit Toolbar(ControlHost& host);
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

}  // namespace talvex::forms
