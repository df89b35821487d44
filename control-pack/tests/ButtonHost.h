// A button hosted on a stand-in form for tests: shown, sized 80 × 24 pixels at (20, 20), with
// its events recorded by name.
#pragma once

#include "buttons/TovanButtons.h"

#include "usercontrol/testing/StandaloneSite.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace talvex::pack::test {

struct ButtonHost {
    explicit ButtonHost(bool command, bool activeBorder = true, const QString& caption = QStringLiteral("&Salvar"))
    {
        form.resize(200, 80);
        // The form's first field takes the focus when the form is shown, as on a real form.
        field.setGeometry(110, 50, 80, 20);
        if (command) button = std::make_shared<TovanActiveCommand>();
        else button = std::make_shared<TovanTBButton>();
        site.host(*button);
        button->initNew();
        site.onEvent([this](com::DispId id, std::span<com::Variant>) {
            events << (id == buttonevent::Click ? "Click" : id == buttonevent::MouseEnter ? "MouseEnter" : "MouseExit");
        });
        if (!command) button->setProperty(ButtonProp::AutoSize, false);
        button->setProperty(ButtonProp::ActiveBorder, activeBorder);
        button->setProperty(ButtonProp::Caption, caption);
        button->widget()->setGeometry(20, 20, 80, 24);
        form.show();
        form.activateWindow();
        (void)QTest::qWaitForWindowExposed(&form);
        (void)QTest::qWaitForWindowActive(&form);
        // Park the pointer on the form, away from the button, before a test drives it.
        QTest::mouseMove(&form, QPoint(5, 75));
        QTest::mouseMove(&form, QPoint(6, 75));
    }
    ~ButtonHost() { button->terminate(); }

    QWidget* w() const { return button->widget(); }

    QWidget form;
    QLineEdit field{&form};
    uc::StandaloneSite site{&form};
    std::shared_ptr<PictureButton> button;
    QStringList events;
};

}  // namespace talvex::pack::test
