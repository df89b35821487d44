// The frame: a titled box holding other controls.
#pragma once

#include "forms/Control.h"

class QGroupBox;

namespace talvex::forms {

class Frame : public Control {
public:
    explicit Frame(ControlHost& host);
    QString Caption() const;
    void setCaption(const QString& caption);
    QWidget* childArea(int) const override { return widget(); }
    void applyDesign(const QJsonObject& d) override;

private:
    QGroupBox* box_;
};

}  // namespace talvex::forms
