#include "ScriptedUser.h"

#include "windows/frm_Impressao.h"
#include "windows/frm_Visualizar.h"

#include "forms/Form.h"
#include "forms/Forms.h"

#include <QCoreApplication>
#include <QTest>

namespace folhara::test {

namespace forms = talvex::forms;

namespace {
// A posted event is delivered at the next turn of the event loop; one posted while the turn
// delivers its events waits for the turn after, so each turn sees the user once.
const QEvent::Type kTurn = static_cast<QEvent::Type>(QEvent::registerEventType());
}  // namespace

ScriptedUser::ScriptedUser() { postTurn(); }

ScriptedUser::~ScriptedUser() { QCoreApplication::removePostedEvents(this, kTurn); }

ScriptedUser& ScriptedUser::then(std::function<bool()> seen, std::function<void()> act)
{
    steps_.push_back({std::move(seen), std::move(act)});
    return *this;
}

ScriptedUser& ScriptedUser::everyTurn(std::function<void()> turn)
{
    everyTurn_ = std::move(turn);
    return *this;
}

void ScriptedUser::postTurn() { QCoreApplication::postEvent(this, new QEvent(kTurn)); }

void ScriptedUser::customEvent(QEvent* event)
{
    if (event->type() != kTurn) return;
    // An action may let events run (a click that prints): the user does one thing at a time.
    if (!acting_) {
        acting_ = true;
        if (!steps_.empty() && steps_.front().seen()) {
            const Step step = std::move(steps_.front());
            steps_.pop_front();
            step.act();
        } else if (steps_.empty() && everyTurn_) {
            everyTurn_();
        }
        acting_ = false;
    }
    postTurn();
}

bool previewLoaded() { return forms::Forms::isLoaded<frm_Visualizar>(); }

// A preview writing a report file takes no input: it waits again only if the file failed.
bool previewWaiting()
{
    return previewLoaded() && previewForm().window()->isEnabled() && previewForm().control(u"cmd_Salvar").Enabled();
}

bool printProgressLoaded() { return forms::Forms::isLoaded<frm_Impressao>(); }

forms::Form& previewForm() { return forms::Forms::get<frm_Visualizar>(); }

forms::Form& printProgressForm() { return forms::Forms::get<frm_Impressao>(); }

void click(forms::Form& form, const char16_t* control, int index)
{
    QTest::mouseClick(form.control(QStringView(control), index).widget(), Qt::LeftButton);
}

}  // namespace folhara::test
