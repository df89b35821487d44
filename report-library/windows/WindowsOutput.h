// WindowsOutput: the report run's output through the library's windows. It answers the run's
// calls (RunOutput.h) with the output steps (OutputSteps.h) over the preview and the
// print-progress window, reading the run's pass and run state before each step and writing
// back what the step changed (Cancelar, the print announcement, direct printing, the page
// range and the copies chosen in the preview).
#pragma once

#include "OutputSteps.h"
#include "run/RunOutput.h"

namespace folhara {

class ReportRun;

// The run's output through the library's windows, as the library's entry hands it to the run.
RunOutputFactory windowsOutputFactory();

class WindowsOutput : public RunOutput, private RunOutputHost {
public:
    explicit WindowsOutput(ReportRun& run);
    ~WindowsOutput() override;

    void loadPreview() override;
    void startProgress() override;
    void showPreview() override;
    void pageCompleted() override;
    void pollStop() override;
    void progress(int16_t request, int32_t value) override;
    EndOfPages pagesFinished() override;
    void release(bool failed) override;

private:
    bool announcePrinting() override;
    bool applyCopies() override;
    PassSettings passSettings();
    void syncIn();
    void syncOut();

    ReportRun& run_;
    RunChoices choices_;
    OutputSteps steps_;
};

}  // namespace folhara
