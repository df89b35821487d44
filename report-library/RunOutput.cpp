// The one place that chooses the report run's output (see RunOutput.h).
#include "RunOutput.h"

#include "WaitingOutput.h"

namespace folhara {

RunOutput::~RunOutput() = default;

std::unique_ptr<RunOutput> makeRunOutput(ReportRun& run) { return std::make_unique<WaitingOutput>(run); }

bool previewWindowLoaded() { return WaitingOutput::previewLoaded(); }

}  // namespace folhara
