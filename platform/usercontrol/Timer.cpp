/*
 * Drives a QTimer from Interval and Enabled: each setter records its value, and apply() runs the
 * timer only while enabled with a positive interval. Each tick calls fire(), which runs Timer_ and
 * reports any std::exception.
 */
#include "Timer.h"

#include "UserControl.h"

#include "com/RuntimeError.h"

namespace talvex::uc {

Timer::Timer(QObject* parent) : QObject(parent)
{
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { fire(); });
}

void Timer::setInterval(int32_t milliseconds)
{
    if (milliseconds < 0) com::raise(com::err::InvalidPropertyValue);
    interval_ = milliseconds;
    apply();
}

void Timer::setEnabled(bool enabled)
{
    // Setting the same value again returns early, so a running timer is not restarted.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    apply();
}

void Timer::apply()
{
    if (enabled_ && interval_ > 0) timer_.start(interval_);
    else timer_.stop();
}

void Timer::fire()
{
    if (!Timer_) return;
    try {
        Timer_();
    } catch (const std::exception& e) {
        UserControl::reportFailure(e);
    }
}

}  // namespace talvex::uc
