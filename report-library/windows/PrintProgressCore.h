// PrintProgressCore: the print-progress window's members for the run, apart from its
// controls: caption, title, the message label and its page word in the chosen language, the
// progress operations and the output loop (PageOutput).
#pragma once

#include "OutputWindows.h"
#include "PageOutput.h"
#include "ProgressOperations.h"

#include <functional>

namespace folhara {

class PrintProgressCore : public PrintProgressWindow {
public:
    PrintProgressCore();

    void setCaption(const QString& caption) override;
    void setLinguaInterface(int16_t lingua) override;
    void setTitulo(const QString& titulo) override;
    void ShowProgress(int32_t mode, int32_t amount) override;
    PageOutput& output() override { return output_; }
    void Show() override;
    void Hide() override;
    void RequestCancel() { output_.setCancelRequested(true); }

    QString caption() const { return caption_; }
    QString titulo() const { return titulo_; }
    QString message() const { return message_; }
    QString cancelCaption() const { return cancelCaption_; }
    QString cancelToolTip() const { return cancelToolTip_; }
    // The progress bar's values; its port sets the window's bar.
    ProgressOperations& progress() { return progress_; }
    bool visible() const { return visible_; }

    std::function<void()> changed;
    std::function<void(bool visible)> showWindow;

private:
    void notify();

    PageOutput output_;
    QString caption_;
    QString titulo_ = QStringLiteral("Título");
    QString message_ = QStringLiteral("Imprimindo... Aguarde.");
    QString cancelCaption_ = QStringLiteral("Cancelar");
    QString cancelToolTip_ = QStringLiteral("Cancela a Impressão");
    ProgressOperations progress_;
    bool visible_ = false;
};

}  // namespace folhara
