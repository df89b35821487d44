// The one place that chooses the report run's output (see RunOutput.h).
#include "RunOutput.h"

#include "OutputWindows.h"
#include "WaitingOutput.h"
#include "WindowsOutput.h"

namespace folhara {

RunOutput::~RunOutput() = default;

// The library's windows; a benchmark that stands in for the user at the end of the preview
// through WaitingOutput gets that output.
std::unique_ptr<RunOutput> makeRunOutput(ReportRun& run)
{
    if (WaitingOutput::standsInForUser()) return std::make_unique<WaitingOutput>(run);
    return std::make_unique<WindowsOutput>(run);
}

bool previewWindowLoaded() { return WaitingOutput::previewLoaded() || OutputWindows::library().previewLoaded(); }

}  // namespace folhara
