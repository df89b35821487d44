// Test helpers for forms.
#include "FormsTesting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace talvex::forms::testing {

MessageBoxRecorder::MessageBoxRecorder()
{
    // Every request is recorded before it is answered; queued answers are used in order.
    setMessageBoxHandler([this](const MessageBoxRequest& r) {
        shown_.push_back(r);
        if (answers_.empty()) return r.defaultResult();
        const int a = answers_.front();
        answers_.pop_front();
        return a;
    });
}

// Clearing the handler puts message boxes back to normal once the recorder goes.
MessageBoxRecorder::~MessageBoxRecorder() { setMessageBoxHandler({}); }

ModalDriver::ModalDriver()
{
    setModalHook([this](Form& form) {
        // The name is recorded even when no action is queued.
        shown_.push_back(form.Name());
        if (actions_.empty()) {
            ADD_FAILURE() << "modal form " << form.Name().toStdString() << " shown with nothing to drive it";
            // Unloading ends the modal loop, so the test fails instead of hanging.
            form.Unload();
            return;
        }
        Action a = std::move(actions_.front());
        actions_.pop_front();
        a(form);
        // An action that leaves the form modal and visible fails the test; the form is unloaded to
        // free its caller.
        if (form.isModal() && form.Visible()) {
            ADD_FAILURE() << "the action left modal form " << form.Name().toStdString() << " up";
            form.Unload();
        }
    });
}

ModalDriver::~ModalDriver() { setModalHook({}); }

void activate(QWidget* window)
{
    if (!window) return;
    window->show();
    window->activateWindow();
    // Setting the active window directly as well helps where activateWindow alone is not enough.
    QApplication::setActiveWindow(window);
    // A loaded machine may take long to activate a window: the wait is for the activation,
    // with a generous cap, never a fixed time.
    (void)QTest::qWaitForWindowActive(window, 10000);
    settle();
}

void showActive(Form& form)
{
    form.Show();
    // window()->window() reaches the form's top-level widget.
    activate(form.window()->window());
}

QWidget* focused() { return QApplication::focusWidget(); }

void settle()
{
    // Three rounds also run events that earlier events posted.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void pressKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWidget* w = focused();
    if (!w) {
        ADD_FAILURE() << "no widget has the focus";
        return;
    }
    // Without text, QTest synthesises the key click.
    if (text.isEmpty()) QTest::keyClick(w, Qt::Key(key), modifiers);
    else {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(w, &press);
        // The release goes to whatever has focus after the press, since the press may move focus;
        // with no focus, no release is sent.
        if (QWidget* again = focused()) {
            QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
            QApplication::sendEvent(again, &release);
        }
    }
    settle();
}

void typeText(const QString& text)
{
    for (QChar c : text) {
        // ASCII letters map to their uppercase key codes, matching Qt::Key values; the text keeps
        // the original case.
        const int key = c.isLetter() && c.unicode() < 128 ? c.toUpper().unicode() : c.unicode();
        pressKey(key, Qt::NoModifier, QString(c));
    }
}

QImage render(Form& form)
{
    QWidget* w = form.window();
    // Pending layouts and paints are run before the grab.
    settle();
    return w->grab().toImage();
}

QRect listRowRect(const QAbstractItemView* view, int row)
{
    const QAbstractItemModel* model = view->model();
    QRect whole;
    // The row's rectangle is the union of its cells' visual rectangles, column by column.
    for (int column = 0; column < model->columnCount(); ++column)
        whole = whole.united(view->visualRect(model->index(row, column)));
    return whole;
}

}  // namespace talvex::forms::testing
