// The run's output hand-off (see RunOutput.h): the factory the library's entry hands over.
#include "RunOutput.h"

#include "com/RuntimeError.h"

#include <utility>

namespace folhara {

namespace {
constinit RunOutputFactory handedRunOutput;  // none until the library's entry hands it over
}  // namespace

RunOutput::~RunOutput() = default;

RunOutputFactory setRunOutputFactory(const RunOutputFactory& factory)
{
    return std::exchange(handedRunOutput, factory);
}

std::unique_ptr<RunOutput> makeRunOutput(ReportRun& run)
{
    if (!handedRunOutput.make) talvex::com::raise(talvex::com::err::ObjectNotSet);
    return handedRunOutput.make(run);
}

bool previewWindowLoaded() { return handedRunOutput.previewLoaded && handedRunOutput.previewLoaded(); }

}  // namespace folhara
