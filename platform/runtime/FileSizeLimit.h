// A program started under a file-size limit (`ulimit -f`, `prlimit --fsize`, as an
// administrator may set): by default a write past it ends the whole process by SIGXFSZ, with
// no message and nothing of the other open forms kept. The program's main has such a write
// fail instead (EFBIG), so it takes the path of a full disk, which every writer already tells.
#pragma once

namespace talvex::runtime {

// From now on a write past the process's file-size limit fails rather than ending the
// process. Called first thing by a program's main, before anything writes.
void refuseWritesPastFileSizeLimit();

}  // namespace talvex::runtime
