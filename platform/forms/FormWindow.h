// FormWindow: the top-level widget of a loaded form. It hands closing, resizing, showing,
// activation and Tab to its form.
#pragma once

#include "Form.h"

#include <QCloseEvent>
#include <QWidget>

namespace talvex::forms {

class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form) : form_(form) {}
    Form& form_;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        bool accept = false;
        form_.windowClosing(accept);
        if (accept) e->accept();
        else e->ignore();
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        form_.layoutClient();
        form_.windowResized();
    }
    void showEvent(QShowEvent* e) override
    {
        QWidget::showEvent(e);
        form_.windowShown();
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate) form_.windowActivated(true);
        else if (e->type() == QEvent::WindowDeactivate) form_.windowActivated(false);
        return QWidget::event(e);
    }
    // Tab and Shift+Tab walk the form's tab order (tab indexes), across containers and pages.
    bool focusNextPrevChild(bool next) override { return form_.tabToNext(next); }
};

}  // namespace talvex::forms
