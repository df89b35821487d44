// The status bar: panels of text, key states, date and time, sized by their AutoSize rule.
#pragma once

#include "forms/Control.h"

namespace talvex::forms {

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
    explicit StatusBar(ControlHost& host);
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

}  // namespace talvex::forms
