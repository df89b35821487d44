// The one place that chooses the report run's output (see RunOutput.h).
#include "RunOutput.h"

#include "OutputWindows.h"
#include "WindowsOutput.h"

namespace folhara {

RunOutput::~RunOutput() = default;

// The library's windows.
std::unique_ptr<RunOutput> makeRunOutput(ReportRun& run) { return std::make_unique<WindowsOutput>(run); }

bool previewWindowLoaded() { return OutputWindows::library().previewLoaded(); }

}  // namespace folhara
