// A number box hosted on a stand-in form for tests: 120 × 24 pixels at (20, 20) beside a
// plain field that takes the focus away, its events recorded, beeps counted in silence.
#pragma once

#include "numberedit/TovanNumberEdit.h"

#include "usercontrol/testing/StandaloneSite.h"
#include "win/System.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace talvex::pack::test {

// Builds a form holding the number box, hosted through a standalone site, and a line edit beside
// it. It then shows and activates the form and gives the field the focus, so each test starts with
// the box unfocused. The constructor order matters: silent beeps come first, the site's user mode
// is set before hosting, and initNew runs before the box's widget gets its geometry. Each site
// event is appended to events as text, with KeyPress and MouseMove carrying their arguments.
// KeyPress also passes its arguments to onKeyPress, and other events are dropped. The beep count
// is reset after the focus moves, so a test sees only its own beeps.
struct NumberBoxHost {
    explicit NumberBoxHost(bool userMode = true)
    {
        win::seam::setSilentBeep(true);
        form.resize(300, 80);
        field.setGeometry(160, 20, 100, 24);
        site.userMode = userMode;
        site.host(*box);
        box->initNew();
        box->widget()->setGeometry(20, 20, 120, 24);
        site.onEvent([this](com::DispId id, std::span<com::Variant> args) {
            switch (id) {
            case numberevent::Click: events << QStringLiteral("Click"); break;
            case numberevent::DblClick: events << QStringLiteral("DblClick"); break;
            case numberevent::Changed: events << QStringLiteral("Changed"); break;
            case numberevent::KeyPress:
                events << QStringLiteral("KeyPress %1").arg(args[0].toLong());
                if (onKeyPress) onKeyPress(args);
                break;
            case numberevent::MouseMove:
                events << QStringLiteral("MouseMove %1 %2 %3 %4")
                              .arg(args[0].toLong())
                              .arg(args[1].toLong())
                              .arg(args[2].toSingle())
                              .arg(args[3].toSingle());
                break;
            default: break;
            }
        });
        form.show();
        form.activateWindow();
        (void)QTest::qWaitForWindowExposed(&form);
        (void)QTest::qWaitForWindowActive(&form);
        field.setFocus();
        win::resetBeepCount();
    }
    ~NumberBoxHost()
    {
        box->terminate();
        win::seam::setSilentBeep(false);
    }

    QWidget* w() const { return box->widget(); }
    QString raw() const { return box->core().rawText(); }
    void set(NumberProp p, const com::Variant& v) { box->setProperty(p, v); }
    void focusBox()
    {
        box->SetFocus();
        QCoreApplication::processEvents();
    }
    void focusField()
    {
        field.setFocus();
        QCoreApplication::processEvents();
    }

    QWidget form;
    QLineEdit field{&form};
    uc::StandaloneSite site{&form};
    std::shared_ptr<TovanNumberEdit> box = std::make_shared<TovanNumberEdit>();
    QStringList events;
    std::function<void(std::span<com::Variant>)> onKeyPress;
};

}  // namespace talvex::pack::test
