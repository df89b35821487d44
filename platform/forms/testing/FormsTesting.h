// Helpers for tests of forms: a recorder that answers message boxes and keeps what they
// showed, a driver that runs code inside each modal form while it is up, a form whose
// handlers a test registers, and small helpers for focus, keys and rendering.
#pragma once

#include "forms/Form.h"
#include "forms/Services.h"

#include <QImage>
#include <QRect>
#include <deque>
#include <functional>
#include <vector>

class QAbstractItemView;

namespace talvex::forms::testing {

// While alive, message boxes are recorded and answered from a queue (the default button
// when the queue is empty).
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    void answer(int result) { answers_.push_back(result); }
    const std::vector<MessageBoxRequest>& shown() const { return shown_; }
    int count() const { return int(shown_.size()); }
    const MessageBoxRequest& last() const { return shown_.back(); }
    void clear() { shown_.clear(); }

private:
    std::vector<MessageBoxRequest> shown_;
    std::deque<int> answers_;
};

// While alive, each form that starts running modally gets the next queued action, run inside
// its nested loop; an action must hide or unload the form to let its caller go on. A modal
// form without an action is unloaded (and the test fails), so a test never hangs.
class ModalDriver {
public:
    using Action = std::function<void(Form&)>;
    ModalDriver();
    ~ModalDriver();
    void then(Action action) { actions_.push_back(std::move(action)); }
    const std::vector<QString>& shownForms() const { return shown_; }

private:
    std::deque<Action> actions_;
    std::vector<QString> shown_;
};

// A form whose handlers the test binds with lambdas.
class ScriptedForm : public Form {
public:
    using Form::Form;
    using Form::on;
    template <class F>
    void handle(const QString& control, const QString& event, F fn)
    {
        Form::on(control, event, HandlerFn([fn](std::span<com::Variant> args) { fn(args); }));
    }
};

// Shows the form modeless and makes its window the active one.
void showActive(Form& form);
// Makes another top-level widget active (the form's window loses activation).
void activate(QWidget* window);
// The widget that has the keyboard focus now.
QWidget* focused();
// Presses and releases a key at the focus widget, then processes queued events.
void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
void typeText(const QString& text);
// Lets queued events (SendKeys, timers at 0) run.
void settle();
// The form's window as the screen shows it.
QImage render(Form& form);

// The whole row (0-based) of a list view's item view, every column, in its viewport.
QRect listRowRect(const QAbstractItemView* view, int row);

}  // namespace talvex::forms::testing
