// A masked text box hosted on a stand-in form for tests: shown at (10, 10), 120 × 21 pixels,
// beside a plain line edit that can take the focus away, with its events recorded by name and
// the beeps counted.
#pragma once

#include "textedit/TovanTextEdit.h"

#include "usercontrol/testing/StandaloneSite.h"
#include "win/System.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace talvex::pack::test {

struct TextEditHost {
    // An empty maskText leaves the box without a mask; with show false the form stays hidden.
    explicit TextEditHost(const QString& maskText = {}, bool show = true)
    {
        // Beeps are silenced and their count reset to zero, so beeps() counts only the beeps made
        // after this point.
        win::seam::setSilentBeep(true);
        win::resetBeepCount();
        form.resize(260, 80);
        other.setGeometry(140, 10, 100, 21);
        site.host(*box);
        box->initNew();
        // Installed after initNew, so events raised while the box is created are not recorded;
        // event ids other than the five listed are ignored.
        site.onEvent([this](com::DispId id, std::span<com::Variant> args) {
            switch (id) {
            case textedit::Click: events << QStringLiteral("Click"); break;
            case textedit::DblClick: events << QStringLiteral("DblClick"); break;
            case textedit::Changed: events << QStringLiteral("Changed"); break;
            // KeyPress records its first argument as a number.
            case textedit::KeyPress: events << QStringLiteral("KeyPress %1").arg(args[0].toLong()); break;
            case textedit::MouseMove: events << QStringLiteral("MouseMove"); break;
            default: break;
            }
        });
        box->widget()->setGeometry(10, 10, 120, 21);
        if (!maskText.isEmpty()) box->setProperty(TextEditProp::Mask, maskText);
        box->setProperty(TextEditProp::Text, QString());
        // Drops the changes made during setup, so tests see only their own.
        site.changedProperties.clear();
        // Showing waits until the form is exposed and active, so later focus and key events reach
        // the box; the results of the waits are ignored.
        if (show) {
            form.show();
            form.activateWindow();
            (void)QTest::qWaitForWindowExposed(&form);
            (void)QTest::qWaitForWindowActive(&form);
        }
    }
    // Terminates the box before the members are destroyed, then turns beeps back on.
    ~TextEditHost()
    {
        box->terminate();
        win::seam::setSilentBeep(false);
    }

    QWidget* w() const { return box->widget(); }
    // Both focus and leave run pending events before returning, so the focus change has taken
    // effect when they return.
    void focus()
    {
        w()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void leave()
    {
        other.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void type(const QString& text) { QTest::keyClicks(w(), text); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(w(), k, mods); }
    QString stored() const { return box->core().storedText(); }
    int beeps() const { return win::beepCount(); }

    // form is declared first because other and site are built with it as parent, and members are
    // built in declaration order.
    QWidget form;
    QLineEdit other{&form};
    uc::StandaloneSite site{&form};
    std::shared_ptr<TovanTextEdit> box = std::make_shared<TovanTextEdit>();
    QStringList events;
};

}  // namespace talvex::pack::test
