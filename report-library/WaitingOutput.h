// A plain output for the report run without the library's windows, kept for the run's
// benchmark: while previewing it keeps the pages and, when they are all built, asks the
// installed answer what the user did (or waits until its small window is closed);
// when printing directly it prints each page of the range as soon as it is complete, and the
// rest at the end, with the copies the printer takes or the range repeated.
#pragma once

#include "RunOutput.h"

#include <QPointer>
#include <functional>

class QWidget;

namespace folhara {

class WaitingOutput : public RunOutput {
public:
    // What the user did in the preview once every page was built.
    enum class Answer { Close, Print, OtherPrinter };
    // Stands in for the user at the end of the preview (tests); none: the small window waits.
    using UserAtWait = std::function<Answer(ReportRun&)>;
    static void setUserAtWait(UserAtWait answer);
    static bool standsInForUser();

    explicit WaitingOutput(ReportRun& run);
    ~WaitingOutput() override;

    void loadPreview() override;
    void startProgress() override {}
    void showPreview() override;
    void pageCompleted() override;
    void pollStop() override {}
    void progress(int16_t, int32_t) override {}
    EndOfPages pagesFinished() override;
    void release(bool failed) override;

    static bool previewLoaded();

private:
    void PreparaImpressao();
    void printReadyPages();
    bool NextStep();
    int32_t lastOfRange() const;
    void unloadPreview();

    ReportRun& run_;
    QPointer<QWidget> window_;  // the preview; deleted when the user closes it
    bool previewLoaded_ = false;
    bool printing_ = false;    // a printer document was started by this output
    int32_t nextToPrint_ = 0;  // the next page of the range not yet printed
    int16_t copiesToRepeat_ = 1;
    bool finished_ = false;  // every page of the range is out
};

}  // namespace folhara
