#include "UserAtTheWait.h"

#include "windows/frm_Visualizar.h"

#include "forms/Forms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace bench {

namespace forms = talvex::forms;

UserAtTheWait::UserAtTheWait(Look look, Answer answer) : look_(std::move(look)), answer_(answer)
{
    QCoreApplication::instance()->installEventFilter(this);
}

UserAtTheWait::~UserAtTheWait() { QCoreApplication::instance()->removeEventFilter(this); }

bool UserAtTheWait::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::EnabledChange || !forms::Forms::isLoaded<folhara::frm_Visualizar>()) return false;
    const QWidget* save = forms::Forms::get<folhara::frm_Visualizar>().control(u"cmd_Salvar").widget();
    // The wait begins right after the button is enabled: the user answers at the next turn.
    if (watched == save && save->isEnabled())
        QMetaObject::invokeMethod(this, &UserAtTheWait::answer, Qt::QueuedConnection);
    return false;
}

void UserAtTheWait::answer()
{
    if (!forms::Forms::isLoaded<folhara::frm_Visualizar>()) return;
    auto& preview = forms::Forms::get<folhara::frm_Visualizar>();
    if (look_) look_(*preview.core().pageStore());
    // Print, as its button does: the run prints every page and ends.
    if (answer_ == Answer::Print) preview.core().print();
    // The close box: the window stays, the run stops and unloads it.
    else preview.window()->close();
}

}  // namespace bench
