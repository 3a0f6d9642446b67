/*
 * Carries SIGTERM and SIGINT out of the signal handler through a non-blocking pipe, whose read end
 * the message loop watches to run the callback. Setup opens the pipe and registers its reader
 * before installing the handlers; teardown starts by putting the old handlers back. On other
 * platforms the callback is stored but not called.
 */
#include "QDQuitSignals.h"

#if JUCE_LINUX || JUCE_BSD
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace
{
constexpr int handledSignals[] = {SIGTERM, SIGINT};
struct sigaction previousActions[std::size (handledSignals)];

// The handler may run on any thread at any moment: it reads only this.
std::atomic<int> signalPipeWriteEnd{-1};

extern "C" void writeQuitByte (int)
{
    // The interrupted code may be about to read errno, which write can change.
    const auto savedErrno = errno;

    if (const auto fd = signalPipeWriteEnd.load(); fd >= 0)
    {
        const char byte = 1;
        // A full pipe makes this fail instead of blocking; the bytes already waiting still cause a
        // request, so the result is dropped.
        [[maybe_unused]] const auto written = ::write (fd, &byte, 1);
    }

    errno = savedErrno;
}

void installHandlers()
{
    struct sigaction action
    {
    };
    action.sa_handler = writeQuitByte;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;

    for (size_t i = 0; i < std::size (handledSignals); ++i)
        ::sigaction (handledSignals[i], &action, &previousActions[i]);
}

void restoreHandlers()
{
    for (size_t i = 0; i < std::size (handledSignals); ++i)
        ::sigaction (handledSignals[i], &previousActions[i], nullptr);
}
} // namespace

QDQuitSignals::QDQuitSignals (std::function<void()> callback)
    : onQuitRequest (std::move (callback))
{
    int ends[2];

    // On failure both ends stay -1 and no handler is installed, which the destructor recognises by
    // readEnd.
    if (::pipe2 (ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    readEnd = ends[0];
    writeEnd = ends[1];
    signalPipeWriteEnd = writeEnd;

    juce::LinuxEventLoop::registerFdCallback (readEnd, [this] (int)
                                              { drainPipe(); });

    installHandlers();
}

QDQuitSignals::~QDQuitSignals()
{
    if (readEnd < 0)
        return;

    restoreHandlers();

    signalPipeWriteEnd = -1;
    juce::LinuxEventLoop::unregisterFdCallback (readEnd);
    ::close (readEnd);
    ::close (writeEnd);
}

void QDQuitSignals::drainPipe()
{
    char buffer[64];
    bool received = false;

    // Empties the pipe until read fails for lack of data, so three waiting bytes give one
    // callback.
    while (::read (readEnd, buffer, sizeof (buffer)) > 0)
        received = true;

    if (received && onQuitRequest != nullptr)
        onQuitRequest();
}

#else

QDQuitSignals::QDQuitSignals (std::function<void()> callback)
    : onQuitRequest (std::move (callback))
{
}

QDQuitSignals::~QDQuitSignals() = default;

void QDQuitSignals::drainPipe() {}

#endif
