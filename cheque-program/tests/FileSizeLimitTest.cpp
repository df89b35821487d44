// The program started under a file-size limit (`ulimit -f`, `prlimit --fsize`): the real
// Cheques, whose first writes pass the limit (Qt's plugin loader reporting to its standard
// error, a file), has those writes refused instead of being ended by SIGXFSZ, reaches its start
// and ends on a log-out as it always does. The limit's signal is ignored by the program's own
// main: the child is started with the signal at its default action.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

constexpr rlim_t kLimit = 1024;  // in bytes: far below what the plugin loader reports

// Whether the process has a handler for `signal`, from its status in /proc.
bool catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        bool ok = false;
        const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mask >> (signal - 1)) & 1;
    }
    return false;
}

}  // namespace

TEST(FileSizeLimit, TheProgramsWritesPastTheLimitFailAndTheProgramGoesOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString errors = dir.filePath(QStringLiteral("stderr.txt"));
    QProcess program;
    program.setProgram(QStringLiteral(CHEQUES_PROGRAM_PATH));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(errors);
    program.setChildProcessModifier([] {
        // As an administrator's limit finds a program: the signal at its default action, whatever
        // this test process did with it.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = kLimit;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    program.start();
    ASSERT_TRUE(program.waitForStarted(30000));

    // Past its start-up once it handles a log-out: its handler is installed after the
    // application (and its plugin loader's writes) is made.
    QElapsedTimer waited;
    waited.start();
    while (program.state() == QProcess::Running && !catches(program.processId(), SIGTERM) && waited.elapsed() < 120000)
        program.waitForFinished(20);
    ASSERT_EQ(program.state(), QProcess::Running)
        << "the program ended at its start, "
        << (program.exitStatus() == QProcess::CrashExit ? "by a signal" : "by itself") << " (exit code "
        << program.exitCode() << ")";
    ASSERT_TRUE(catches(program.processId(), SIGTERM)) << "the program did not reach its start in two minutes";
    EXPECT_EQ(QFileInfo(errors).size(), qint64(kLimit))
        << "its writes reached the limit, and those past it were refused";

    program.terminate();  // a log-out's SIGTERM
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
}
