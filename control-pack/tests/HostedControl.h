// A pack control hosted on a stand-in form for tests: created new (or loaded from a bag), placed
// at (10, 10) with a size in pixels, shown, and its events recorded by name with their
// arguments, e.g. "LeftLinesMouseMove(5,75,150)".
#pragma once

#include "usercontrol/UserControl.h"
#include "usercontrol/testing/StandaloneSite.h"

#include <QTest>
#include <QWidget>
#include <memory>

namespace talvex::pack::test {

template <class Control>
struct HostedControl {
    explicit HostedControl(QSize pixels, const com::PropertyBag* bag = nullptr, bool userMode = true)
    {
        form.resize(pixels.width() + 40, pixels.height() + 40);
        site.userMode = userMode;
        site.host(*control);
        if (bag) control->load(*bag);
        else control->initNew();
        site.onEvent([this](com::DispId id, std::span<com::Variant> args) {
            QString text = control->events().eventInterface()->find(id)->name;
            if (!args.empty()) {
                QStringList values;
                for (const com::Variant& a : args) values << QString::number(a.toDouble());
                text += QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
            }
            events << text;
        });
        control->widget()->setGeometry(QRect(QPoint(10, 10), pixels));
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }
    ~HostedControl() { control->terminate(); }

    QWidget* w() const { return control->widget(); }
    QSize size() const { return w()->size(); }

    QWidget form;
    uc::StandaloneSite site{&form};
    std::shared_ptr<Control> control = std::make_shared<Control>();
    QStringList events;
};

}  // namespace talvex::pack::test
