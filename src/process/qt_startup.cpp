#include "process/qt_startup.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <future>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "process/qt_messages.h"
#include "translation/user_language.h"

namespace chartview {

using namespace Qt::StringLiterals;

namespace {

// The address space Qt, its plugins and the fonts take to draw a small chart, measured with
// prlimit --as: about 100 MiB for the window on Xvfb and for a PNG or SVG, 140 MiB for a PDF
// (its fonts are embedded); with some room on top. Under a lower limit they fail deep inside
// in ways that cannot be reported (libraries that cannot be mapped, a hang, a crash).
constexpr std::uint64_t kStartupAddressSpace = std::uint64_t{160} << 20;

// How long the thread pool's threads may take to start on a loaded machine.
constexpr int kPoolStartLimitMs = 10000;
// How long the system may take to reap threads that have ended.
constexpr int kReapLimitMs = 1000;

QString mebibytes(std::uint64_t bytes) {
    return QStringLiteral("%1 MiB").arg(bytes >> 20);
}

std::optional<ProcessFailure> addressSpaceFailure() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    // Under a limit, one malloc arena for all threads: each thread's own arena would reserve
    // 64 MiB of the address space, and whether a late allocation fits would then depend on
    // which thread made the earlier ones.
    mallopt(M_ARENA_MAX, 1);
    if (limit.rlim_cur >= kStartupAddressSpace) {
        return std::nullopt;
    }
    return ProcessFailure{
        ExitStatus::DataError,
        translate("QtStartup", "address-space limit of %1 is below the %2 needed to start")
            .arg(mebibytes(limit.rlim_cur), mebibytes(kStartupAddressSpace))
            .toStdString()};
}

ProcessFailure threadFailure(int error) {
    return {ExitStatus::Software, translate("QtStartup", "cannot start a thread: %1")
                                      .arg(QString::fromLocal8Bit(std::strerror(error)))
                                      .toStdString()};
}

// Threads Qt starts for a display and then waits on, never noticing when one could not start:
// the display's event readers (one on X11, two on Wayland) and the accessibility bridge's
// D-Bus thread.
constexpr int kDisplayThreads = 3;

// The threads of this process that have not yet been reaped. A thread counts against the
// user's process limit until then, which is a little after a join returns.
int livingThreads() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "Threads:") {
            int count = 0;
            status >> count;
            return count;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

// Whether `count` more threads can run at once: starts them all, each held until the last has
// started or one could not, ends them, and waits until the system has taken them back.
std::optional<ProcessFailure> threadsFailure(int count) {
    const int before = livingThreads();
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::vector<std::thread> threads;
    std::optional<ProcessFailure> failure;
    for (int i = 0; i < count && !failure; ++i) {
        try {
            threads.emplace_back([released] { released.wait(); });
        } catch (const std::system_error& error) {
            failure = threadFailure(error.code().value());
        }
    }
    release.set_value();
    for (std::thread& thread : threads) {
        thread.join();
    }
    const QDeadlineTimer deadline(kReapLimitMs);
    while (livingThreads() > before && !deadline.hasExpired()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return failure;
}

// Qt's raster engine and image conversions hand work to the global thread pool and wait for
// it. Starting all of the pool's threads now and keeping them for the whole run means that
// work never waits for a thread that can no longer start, as when the process later runs
// short of address space.
std::optional<ProcessFailure> keepPoolThreads(int count) {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(count);
    pool->setExpiryTimeout(-1);
    // Static: a task that starts only after the limit below still finds them.
    static QSemaphore started;
    static QSemaphore release;
    for (int i = 0; i < count; ++i) {
        // Each task holds its thread until all have started, so that each gets its own.
        pool->start([] {
            started.release();
            release.acquire();
        });
    }
    const bool allStarted = started.tryAcquire(count, kPoolStartLimitMs);
    release.release(count);
    if (!allStarted) {
        return threadFailure(EAGAIN);
    }
    return std::nullopt;
}

// Every thread the run will wait on must be able to start: the pool's, kept from here on, and
// those Qt starts for a display. All of them are started at once first, so that a process
// limit that leaves too few ends the run here, not in a wait for ever.
std::optional<ProcessFailure> checkBeforeQt(QtPlatform platform) {
    if (auto failure = addressSpaceFailure()) {
        return failure;
    }
    const int poolThreads = std::max(1, QThread::idealThreadCount());
    const int qtThreads = platform == QtPlatform::Display ? kDisplayThreads : 0;
    if (auto failure = threadsFailure(poolThreads + qtThreads)) {
        return failure;
    }
    return keepPoolThreads(poolThreads);
}

}  // namespace

std::variant<std::unique_ptr<QApplication>, ProcessFailure> startQt(const char* program,
                                                                    QtPlatform platform) {
    takeQtMessages(program);
    if (auto failure = checkBeforeQt(platform)) {
        return std::move(*failure);
    }
    if (platform == QtPlatform::Offscreen) {
        qputenv("QT_QPA_PLATFORM", "offscreen");  // no display is needed, or used
    }
    // Qt keeps a reference to the argument count for the whole run. An empty program name:
    // Qt shows the application name for an empty window caption, and there is none.
    static char programName[] = "";
    static char* qtArgv[] = {programName, nullptr};
    static int qtArgc = 1;
    auto app = std::make_unique<QApplication>(qtArgc, qtArgv);
    installUserLanguage();
    if (platform == QtPlatform::Display) {
        QGuiApplication::setDesktopFileName(u"chartview"_s);
        // Asking makes the platform start its accessibility bridge, and with it the D-Bus
        // thread, now: left to the first show, it would start only after the data file has
        // taken its memory, and Qt would wait for ever on a thread that could not start.
        QAccessible::isActive();
    }
    return app;
}

}  // namespace chartview
