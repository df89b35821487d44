// The scroll bars over Qt's scroll bar: the value changes on release of a dragged thumb, and
// Scroll reports the drag.
#include "ScrollBar.h"

#include "com/RuntimeError.h"
#include "win/DeviceContext.h"

#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <algorithm>
#include <limits>

namespace talvex::forms {

namespace {
int16_t checkedInteger(int value)
{
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        com::raise(com::err::Overflow);
    return static_cast<int16_t>(value);
}
}  // namespace

class ScrollBar::View : public QScrollBar {
public:
    explicit View(Qt::Orientation o) : QScrollBar(o)
    {
        setFocusPolicy(Qt::TabFocus);
        setContextMenuPolicy(Qt::NoContextMenu);
        // The value follows the thumb only when it is released.
        setTracking(false);
        // A scroll bar is an opaque window of its own: a control painted again beneath it (a
        // page turned in a preview under its bars) leaves it as it is instead of painting the
        // bar once more on top.
        setAutoFillBackground(true);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && isEnabled() && !hasFocus()) {
            QPointer<View> self(this);
            setFocus(Qt::MouseFocusReason);
            if (!self) return;
        }
        QScrollBar::mousePressEvent(e);
    }

    // The style draws no focus on a scroll bar: it shows the focus as the other controls do, a
    // dotted rectangle, inside the thumb that the keys move.
    void paintEvent(QPaintEvent* e) override
    {
        QScrollBar::paintEvent(e);
        if (!hasFocus() || !isEnabled()) return;
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
        QPainter p(this);
        win::invertFocusDots(p, thumb.adjusted(2, 2, -2, -2));
    }
};

ScrollBar::ScrollBar(ControlHost& host, Qt::Orientation orientation)
    : Control(host, orientation == Qt::Horizontal ? QStringLiteral("HScrollBar") : QStringLiteral("VScrollBar"))
    , view_(new View(orientation))
{
    setWidget(view_);
    applyRange();
    QObject::connect(view_, &QAbstractSlider::valueChanged, view_, [this](int v) {
        if (!syncing_) valueMoved(v);
    });
    QObject::connect(view_, &QAbstractSlider::sliderMoved, view_, [this](int) {
        if (!syncing_) raise(QStringLiteral("Scroll"));
    });
}

QScrollBar* ScrollBar::bar() const { return view_; }

Qt::Orientation ScrollBar::orientation() const { return view_->orientation(); }

void ScrollBar::applyRange()
{
    syncing_ = true;
    view_->setRange(std::min(min_, max_), std::max(min_, max_));
    view_->setInvertedAppearance(min_ > max_);
    view_->setInvertedControls(min_ > max_);
    view_->setSingleStep(smallChange_);
    view_->setPageStep(largeChange_);
    view_->setValue(value_);
    syncing_ = false;
}

int16_t ScrollBar::Value() const
{
    return view_->isSliderDown() ? static_cast<int16_t>(view_->sliderPosition()) : value_;
}

void ScrollBar::valueMoved(int value)
{
    if (value == value_) return;
    value_ = static_cast<int16_t>(value);
    raise(QStringLiteral("Change"));
}

void ScrollBar::setValueQuietly(int value)
{
    value_ = static_cast<int16_t>(value);
    applyRange();
}

void ScrollBar::setValue(int value)
{
    const int16_t v = checkedInteger(value);
    if (v < std::min(min_, max_) || v > std::max(min_, max_)) com::raise(com::err::InvalidPropertyValue);
    if (v == value_) return;
    setValueQuietly(v);
    raise(QStringLiteral("Change"));
}

// A new end that leaves the value outside the range brings the value to that end.
void ScrollBar::setMin(int min)
{
    min_ = checkedInteger(min);
    const int16_t old = value_;
    setValueQuietly(std::clamp(value_, std::min(min_, max_), std::max(min_, max_)));
    if (value_ != old) raise(QStringLiteral("Change"));
}

void ScrollBar::setMax(int max)
{
    max_ = checkedInteger(max);
    const int16_t old = value_;
    setValueQuietly(std::clamp(value_, std::min(min_, max_), std::max(min_, max_)));
    if (value_ != old) raise(QStringLiteral("Change"));
}

void ScrollBar::setSmallChange(int step)
{
    const int16_t s = checkedInteger(step);
    if (s < 1) com::raise(com::err::InvalidPropertyValue);
    smallChange_ = s;
    applyRange();
}

void ScrollBar::setLargeChange(int step)
{
    const int16_t s = checkedInteger(step);
    if (s < 1) com::raise(com::err::InvalidPropertyValue);
    largeChange_ = s;
    applyRange();
}

void ScrollBar::applyDesign(const QJsonObject& d)
{
    min_ = checkedInteger(d.value(u"min").toInt(0));
    max_ = checkedInteger(d.value(u"max").toInt(32767));
    smallChange_ = std::max<int16_t>(1, checkedInteger(d.value(u"smallChange").toInt(1)));
    largeChange_ = std::max<int16_t>(1, checkedInteger(d.value(u"largeChange").toInt(1)));
    const int16_t v = checkedInteger(d.value(u"value").toInt(0));
    value_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    applyRange();
}

com::Variant ScrollBar::property(QStringView name) const
{
    if (sameName(name, u"Min")) return com::Variant::integer(min_);
    if (sameName(name, u"Max")) return com::Variant::integer(max_);
    if (sameName(name, u"Value")) return com::Variant::integer(Value());
    if (sameName(name, u"SmallChange")) return com::Variant::integer(smallChange_);
    if (sameName(name, u"LargeChange")) return com::Variant::integer(largeChange_);
    return Control::property(name);
}

void ScrollBar::setProperty(QStringView name, const com::Variant& v)
{
    if (sameName(name, u"Min")) return setMin(v.toLong());
    if (sameName(name, u"Max")) return setMax(v.toLong());
    if (sameName(name, u"Value")) return setValue(v.toLong());
    if (sameName(name, u"SmallChange")) return setSmallChange(v.toLong());
    if (sameName(name, u"LargeChange")) return setLargeChange(v.toLong());
    Control::setProperty(name, v);
}

}  // namespace talvex::forms
