// KeyRouter: the event filter that turns Qt key events into the handlers' key events.
#include "KeyRouter.h"

#include "Control.h"
#include "usercontrol/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace talvex::forms {

namespace {

class KeyRouter : public QObject {
public:
    static KeyRouter& instance()
    {
        // One filter, created on first use and never deleted, serves every watched widget, so the
        // replaying flag is shared by all of them.
        static KeyRouter* router = new KeyRouter;
        return *router;
    }

    void watch(QWidget* w)
    {
        w->installEventFilter(this);
        // Only children present at this call are filtered; widgets added later need another call.
        for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        // The replacement event sent below passes through untouched, so it reaches the widget as
        // plain input without raising a second KeyPress.
        if (replaying_) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // A key event can reach several filtered widgets; only the copy at the focus widget is
        // routed.
        if (!w || w != QApplication::focusWidget()) return false;  // each key once, at the focus
        Control* c = Control::of(w);
        if (!c || c->object()) return false;  // library controls raise their own
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab is left to Qt so focus navigation works and raises no key events.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
        // A handler may destroy the widget; the guard lets each later step see that, consume the
        // event and stop touching it.
        QPointer<QWidget> guard(w);
        const int16_t code = uc::keyCodeOf(*key);
        const int16_t shift = uc::shiftState(key->modifiers());
        ControlHost& form = c->host();
        // With KeyPreview the form sees each key before its control does.
        auto preview = [&](const QString& event, std::vector<com::Variant>& args) {
            if (form.KeyPreview()) form.raiseFormEvent(event, args);
            // The form and the control share one argument vector, so a form handler that sets the
            // code to 0 cancels the key before the control sees it.
            return guard && (args.empty() || args[0].toInteger() != 0);
        };
        if (event->type() == QEvent::KeyRelease) {
            // A key with no code raises no KeyUp.
            if (code == 0) return false;
            std::vector<com::Variant> args{com::Variant::integer(code), com::Variant::integer(shift)};
            if (!preview(QStringLiteral("KeyUp"), args)) return true;
            c->raise(QStringLiteral("KeyUp"), args);
            return false;
        }
        if (code != 0) {
            std::vector<com::Variant> args{com::Variant::integer(code), com::Variant::integer(shift)};
            if (!preview(QStringLiteral("KeyDown"), args)) return true;
            c->raise(QStringLiteral("KeyDown"), args);
            if (!guard) return true;
            // KeyDown setting KeyCode to 0 swallows the whole key: no KeyPress is raised and the
            // widget never gets the event.
            if (args[0].toInteger() == 0) return true;
            // The control is looked up again because a handler may have changed what stands behind
            // the widget.
            c = Control::of(w);
            if (!c) return true;
        }
        const int ascii = uc::keyAsciiOf(*key);
        if (ascii == 0) return false;
        std::vector<com::Variant> args{com::Variant::integer(int16_t(ascii))};
        if (!preview(QStringLiteral("KeyPress"), args)) return true;
        c->raise(QStringLiteral("KeyPress"), args);
        if (!guard) return true;
        const int changed = args[0].toInteger();
        // KeyAscii 0 swallows the character: the event is consumed.
        if (changed == 0) return true;
        // Unchanged, the event goes on to the widget as it was typed.
        if (changed == ascii) return false;
        // Another character replaces the typed one.
        const QChar ch = uc::fromAnsi(uint8_t(changed));
        // Example: 'a' replaced by 'b' sends Key_B with text "b"; 13 and 8 become Return and
        // Backspace so the widget acts on them. Only Shift is kept from the modifiers.
        const int qtKey = changed == 13  ? int(Qt::Key_Return)
                          : changed == 8 ? int(Qt::Key_Backspace)
                                         : int(ch.toUpper().unicode());
        QKeyEvent replacement(QEvent::KeyPress, qtKey, key->modifiers() & Qt::ShiftModifier, QString(ch));
        // The flag brackets the synchronous send so this filter lets the replacement through;
        // returning true drops the typed event.
        replaying_ = true;
        QApplication::sendEvent(w, &replacement);
        replaying_ = false;
        return true;
    }

private:
    bool replaying_ = false;
};

}  // namespace

void watchKeys(QWidget* widget) { KeyRouter::instance().watch(widget); }

}  // namespace talvex::forms
