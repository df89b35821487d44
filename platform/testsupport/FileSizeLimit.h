// A disk that fills, for the tests: a body run in a child process whose files may not grow past
// a limit it sets. The child starts with the signal of that limit at its default action, which
// ends a process at its first write past the limit: the body runs the program's own start-up
// step (runtime/FileSizeLimit.h) so that the write fails with EFBIG, as on a full disk. The
// child's facts come back to the test through a pipe; the limit never touches the test process.
#pragma once

#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

namespace talvex::test {

// In the child: from now on no file may grow past `bytes`; 0 lifts the limit again.
inline void setFileSizeLimit(rlim_t bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes ? bytes : limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Runs `body` in a child process and returns the facts it gathered; nothing when the child
// failed (threw, crashed or sent nothing).
template <typename Facts, typename Body>
std::optional<Facts> inChildProcess(Body&& body)
{
    static_assert(std::is_trivially_copyable_v<Facts>);
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        close(fds[0]);
        std::signal(SIGXFSZ, SIG_DFL);  // whatever the test process did with it
        int code = 0;
        try {
            const Facts facts = body();
            if (::write(fds[1], &facts, sizeof facts) != ssize_t(sizeof facts)) code = 1;
        } catch (...) {
            code = 2;
        }
        _exit(code);  // the test process's own clean-up is not the child's to run
    }
    close(fds[1]);
    Facts facts{};
    const ssize_t got = ::read(fds[0], &facts, sizeof facts);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) std::fprintf(stderr, "the child process was ended by signal %d\n", WTERMSIG(status));
    if (got != ssize_t(sizeof facts) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return facts;
}

}  // namespace talvex::test
