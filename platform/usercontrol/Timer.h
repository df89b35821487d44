// A timer constituent of a control, as the runtime's timer control: Interval in
// milliseconds (0 stops it), Enabled, and the Timer event at each tick on the user-interface
// thread.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace talvex::uc {

class Timer : public QObject {
public:
    explicit Timer(QObject* parent = nullptr);

    int32_t Interval() const { return interval_; }
    void setInterval(int32_t milliseconds);  // negative: error 380
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isRunning() const { return timer_.isActive(); }

    std::function<void()> Timer_;  // the tick handler
    void fire();                   // runs one tick now (tests, hosts)

private:
    void apply();
    QTimer timer_;
    int32_t interval_ = 0;
    bool enabled_ = true;
};

}  // namespace talvex::uc
