// CheckBox: value, caption and Click.
#include "CheckBox.h"

#include "com/RuntimeError.h"
#include "forms/Form.h"
#include "forms/Look.h"

#include <QCheckBox>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace talvex::forms {

namespace {
class CheckWidget : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // A click toggles between unchecked and checked; grayed is set only by the program.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }

    // The focus rectangle shows whenever the box has the focus, however it came (a click, Tab,
    // or Enter moving on), as every other control that takes the focus shows it.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        if (hasFocus()) option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        painter.drawControl(QStyle::CE_CheckBox, option);
    }
};
}  // namespace

CheckBox::CheckBox(ControlHost& host) : Control(host, QStringLiteral("CheckBox")), box_(new CheckWidget)
{
    setWidget(box_);
    QObject::connect(box_, &QCheckBox::stateChanged, box_, [this] { raise(QStringLiteral("Click")); });
}

int CheckBox::Value() const
{
    switch (box_->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int value)
{
    if (value < 0 || value > 2) com::raise(com::err::InvalidPropertyValue);
    box_->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

QString CheckBox::Caption() const { return box_->text(); }
void CheckBox::setCaption(const QString& caption) { box_->setText(caption); }
void CheckBox::setBackColor(uint32_t ole) { setRoleColor(box_, {QPalette::Window}, ole, true); }

void CheckBox::applyDesign(const QJsonObject& d)
{
    applyLook(box_, d);
    box_->setText(d.value(u"caption").toString());
    const QSignalBlocker block(box_);
    setValue(d.value(u"value").toInt());
}

com::Variant CheckBox::property(QStringView name) const
{
    if (sameName(name, u"Value")) return com::Variant::integer(int16_t(Value()));
    if (sameName(name, u"Caption")) return Caption();
    return Control::property(name);
}

void CheckBox::setProperty(QStringView name, const com::Variant& v)
{
    if (sameName(name, u"Value")) return setValue(v.toInteger());
    if (sameName(name, u"Caption")) return setCaption(v.toString());
    Control::setProperty(name, v);
}

}  // namespace talvex::forms
