// MdiAccessKeys: an MDI child form lives inside its frame's top-level window, so Qt sees the child's
// access keys (buttons, labels, library controls) and the frame's menu titles as one window's
// shortcuts; two with one letter are ambiguous and Qt alternates between them, so Alt+R would open
// the "Relatórios" menu one time and press "Sai&r" the next. The form the clerk is typing in wins:
// its access key claims the key before the shortcut map sees it, and runs when the key arrives.
#include "MdiAccessKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShortcut>

#include <functional>

namespace talvex::forms {

namespace {

bool usable(const QWidget* w, const QWidget* form) { return w->isEnabled() && w->isVisibleTo(form); }

// What the child's access key for this key sequence does, or nothing when the child has none.
std::function<void()> accessKeyOf(QWidget* form, const QKeySequence& key)
{
    for (QShortcut* s : form->findChildren<QShortcut*>()) {
        if (!s->isEnabled() || s->key() != key) continue;
        auto* owner = qobject_cast<QWidget*>(s->parent());
        if (owner && !owner->isVisible()) continue;
        return [s = QPointer<QShortcut>(s)] {
            if (s) emit s->activated();
        };
    }
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (!usable(b, form) || QKeySequence::mnemonic(b->text()) != key) continue;
        return [b = QPointer<QAbstractButton>(b)] {
            if (!b) return;
            b->setFocus(Qt::ShortcutFocusReason);
            b->click();
        };
    }
    for (QLabel* l : form->findChildren<QLabel*>()) {
        QWidget* buddy = l->buddy();
        if (!buddy || !usable(l, form) || !usable(buddy, form) || QKeySequence::mnemonic(l->text()) != key) continue;
        return [buddy = QPointer<QWidget>(buddy)] {
            if (buddy) buddy->setFocus(Qt::ShortcutFocusReason);
        };
    }
    return {};
}

class MdiAccessKeys : public QObject {
public:
    static MdiAccessKeys& instance()
    {
        static auto* filter = [] {
            auto* f = new MdiAccessKeys;
            qApp->installEventFilter(f);
            return f;
        }();
        return *filter;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) return claim(watched, static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::KeyPress && pending_) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->keyCombination() != pendingKey_) {
                pending_ = {};
                return false;
            }
            const auto run = std::move(pending_);
            pending_ = {};
            run();
            return true;
        }
        return false;
    }

private:
    bool claim(QObject* watched, QKeyEvent* key)
    {
        pending_ = {};
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier))) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w != QApplication::focusWidget()) return false;  // once, at the focus
        QMdiSubWindow* sub = nullptr;
        for (QWidget* p = w; p && !sub; p = p->parentWidget()) sub = qobject_cast<QMdiSubWindow*>(p);
        if (!sub || !sub->widget()) return false;
        auto action = accessKeyOf(sub->widget(), QKeySequence(key->keyCombination()));
        if (!action) return false;
        pending_ = std::move(action);
        pendingKey_ = key->keyCombination();
        key->accept();
        return true;
    }

    std::function<void()> pending_;
    QKeyCombination pendingKey_;
};

}  // namespace

void claimMdiChildAccessKeys() { MdiAccessKeys::instance(); }

}  // namespace talvex::forms
