// The timer control: a Timer event every Interval milliseconds while enabled and the form
// is loaded.
#pragma once

#include "forms/Control.h"

class QTimer;

namespace talvex::forms {

class Timer : public Control {
public:
    explicit Timer(ControlHost& host);
    ~Timer() override;
    int Interval() const { return interval_; }
    void setInterval(int milliseconds);  // 0 stops it
    void setEnabled(bool enabled) override;
    void setVisible(bool) override {}
    void applyDesign(const QJsonObject& d) override;
    void fire();                // one tick now (tests)
    void terminate() override;  // no tick after the form unloads

private:
    void apply();
    QTimer* timer_;
    int interval_ = 0;
};

}  // namespace talvex::forms
