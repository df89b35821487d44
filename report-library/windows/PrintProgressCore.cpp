/*
 * Holds the print-progress window's texts and visibility for the run and connects its PageOutput
 * loop. The constructor wires the output's ports, so messages go to the label and a finished
 * output fills the bar. Each text change calls the window's changed callback, while progress goes
 * straight to the bar's port.
 */
#include "PrintProgressCore.h"

#include "LanguageTexts.h"

#include "forms/Services.h"

namespace folhara {

PrintProgressCore::PrintProgressCore()
{
    output_.showMessage = [this](const QString& m) {
        message_ = m;
        notify();
    };
    output_.letEventsRun = [] { talvex::forms::DoEvents(); };
    // Operation 2 sets the bar's Value to its current Max.
    output_.progressFull = [this] { ShowProgress(2, 0); };
}

void PrintProgressCore::notify()
{
    if (changed) changed();
}

void PrintProgressCore::setCaption(const QString& caption)
{
    caption_ = caption;
    notify();
}

void PrintProgressCore::setTitulo(const QString& titulo)
{
    titulo_ = titulo;
    notify();
}

void PrintProgressCore::setLinguaInterface(int16_t lingua)
{
    for (const TextRow& row : printProgressTexts()) {
        const auto text = textFor(row, lingua);
        // A row with no text in this language is skipped, so the text already held stays.
        if (!text) continue;
        // Rows for the cancel button set its caption or tooltip; any other Caption row sets the
        // message, and any other member sets the output's page word.
        const bool button = QStringView(row.control) == u"cmd_Cancela";
        if (button && row.member == TextMember::Caption) cancelCaption_ = *text;
        else if (button) cancelToolTip_ = *text;
        else if (row.member == TextMember::Caption) message_ = *text;
        else output_.pageWord = *text;
    }
    notify();
}

// No notify here: the bar is set through the progress port itself.
void PrintProgressCore::ShowProgress(int32_t mode, int32_t amount) { progress_.apply(mode, amount); }

void PrintProgressCore::Show()
{
    visible_ = true;
    if (showWindow) showWindow(true);
}

void PrintProgressCore::Hide()
{
    visible_ = false;
    if (showWindow) showWindow(false);
}

}  // namespace folhara
