// Timer: interval, enabling and the tick.
#include "Timer.h"

#include "com/RuntimeError.h"
#include "forms/Form.h"

#include <QTimer>

namespace talvex::forms {

// The QTimer has no parent; the destructor deletes it.
Timer::Timer(ControlHost& host) : Control(host, QStringLiteral("Timer")), timer_(new QTimer)
{
    tabStop_ = false;
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { fire(); });
}

Timer::~Timer() { delete timer_; }

void Timer::apply()
{
    // Starting again restarts the countdown. An interval of 0 or a disabled timer stops it.
    if (enabled_ && interval_ > 0) timer_->start(interval_);
    else timer_->stop();
}

void Timer::setInterval(int ms)
{
    if (ms < 0) com::raise(com::err::InvalidPropertyValue);
    interval_ = ms;
    apply();
}

void Timer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    apply();
}

// A tick is only the Timer event, so a test can call fire without waiting.
void Timer::fire() { raise(QStringLiteral("Timer")); }

void Timer::terminate() { timer_->stop(); }

void Timer::applyDesign(const QJsonObject& d)
{
    interval_ = d.value(u"interval").toInt();
    // A design without "enabled" starts the timer enabled.
    enabled_ = d.value(u"enabled").toBool(true);
    apply();
}

}  // namespace talvex::forms
