// The tabbed dialog.
#pragma once

#include "forms/Control.h"

namespace talvex::forms {

// The tabbed dialog: pages holding controls; a Tab key to a control on a hidden page shows it.
class SSTab : public Control {
public:
    explicit SSTab(ControlHost& host);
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

}  // namespace talvex::forms
