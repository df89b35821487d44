// The run's output hand-off (see RunOutput.h).
#include "RunOutput.h"

namespace folhara {

RunOutput::~RunOutput() = default;

}  // namespace folhara
