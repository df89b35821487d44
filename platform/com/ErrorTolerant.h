// Error-tolerant steps: a section of steps (painting a face, reading stored properties, pushing
// settings to a printer, cleaning up after a run ...) where a step that fails is skipped and the
// next one runs, so one bad step never leaves the rest undone.
//
// Which failures a step lets pass is its policy:
//   - Tolerate::RuntimeErrors, the usual one: the runtime's errors (`RuntimeError`). Anything
//     else (memory exhausted, a fault of the C++ library or of our own code) still reaches the
//     caller, whose handler reports it.
//   - Tolerate::EveryException: every `std::exception`. Only where a rule of the caller says
//     that every failure of the step is ignored (a control's painting, a picture that cannot be
//     made, a run's clean-up); each use names its rule in a comment.
// Neither lets through anything that is not a `std::exception`: no code of ours throws one.
#pragma once

#include "com/RuntimeError.h"

#include <exception>
#include <type_traits>
#include <utility>

namespace talvex::com {

enum class Tolerate {
    RuntimeErrors,
    EveryException,
};

// Runs `step`; true when it ran to its end, false when it failed in a way the policy lets pass.
template <Tolerate policy = Tolerate::RuntimeErrors, class F>
bool ignoringErrors(F&& step)
{
    using Tolerated = std::conditional_t<policy == Tolerate::RuntimeErrors, RuntimeError, std::exception>;
    try {
        std::forward<F>(step)();
        return true;
    } catch (const Tolerated&) {
        return false;
    }
}

}  // namespace talvex::com
