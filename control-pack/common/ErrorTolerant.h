// The error-tolerant sections of the pack's controls: a section of steps (painting a face,
// reading stored properties, copying to the clipboard ...) where a step that fails is skipped
// and the next one runs, so one bad step never leaves the rest undone.
#pragma once

#include <exception>

namespace talvex::pack {

template <class F>
void ignoringErrors(F&& step)
{
    try {
        step();
    } catch (const std::exception&) {
        // A step of an error-tolerant section: a failure skips it and the next step runs.
    }
}

}  // namespace talvex::pack
