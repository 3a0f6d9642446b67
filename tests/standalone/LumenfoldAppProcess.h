#pragma once

#include <JuceHeader.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace lumenfold::test
{
//==============================================================================
/** How the application is run. */
struct AppRunOptions
{
    /** Largest file the application may write, in bytes; 0 for no limit. */
    rlim_t fileSizeLimit = 0;

    /** Starts the application with no display to connect to, as over ssh. */
    bool withoutDisplay = false;
};

//==============================================================================
/**
    Runs the built LumenfoldApp as a child process with its own home folder, so it
    reads and writes the state file there and never the developer's. Output goes to
    a log file in that home, shown when something goes wrong.
*/
class LumenfoldAppProcess
{
public:
    using Options = AppRunOptions;

    LumenfoldAppProcess (const juce::File& homeFolder, Options options)
        : home (homeFolder)
        , log (homeFolder.getChildFile ("app.log"))
    {
        std::vector<std::string> environment;

        for (auto** entry = environ; *entry != nullptr; ++entry)
        {
            const juce::String variable (*entry);

            const auto isDisplay = variable.startsWith ("DISPLAY=") || variable.startsWith ("WAYLAND_DISPLAY=");

            if (!variable.startsWith ("HOME=") && !variable.startsWith ("XDG_") && !(options.withoutDisplay && isDisplay))
                environment.push_back (*entry);
        }

        environment.push_back ("HOME=" + home.getFullPathName().toStdString());

        std::vector<char*> envp;

        for (auto& entry : environment)
            envp.push_back (entry.data());

        envp.push_back (nullptr);

        const std::string appPath (LUMENFOLD_APP_PATH);
        const std::string logPath (log.getFullPathName().toStdString());
        char* const argv[] = {const_cast<char*> (appPath.c_str()), nullptr};

        pid = ::fork();

        if (pid == 0)
        {
            // Only async-signal-safe calls between fork and exec.
            const auto fd = ::open (logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

            if (fd >= 0)
            {
                ::dup2 (fd, 1);
                ::dup2 (fd, 2);
                ::close (fd);
            }

            if (options.fileSizeLimit > 0)
            {
                // Writes beyond the limit then fail with an error instead of a signal.
                ::signal (SIGXFSZ, SIG_IGN);
                const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
                ::setrlimit (RLIMIT_FSIZE, &limit);
            }

            ::execve (appPath.c_str(), argv, envp.data());
            ::_exit (127);
        }
    }

    ~LumenfoldAppProcess()
    {
        if (isRunning())
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, nullptr, 0);
        }
    }

    bool started() const noexcept { return pid > 0; }

    bool isRunning()
    {
        if (pid <= 0 || exited)
            return false;

        int status = 0;

        if (::waitpid (pid, &status, WNOHANG) == pid)
        {
            exited = true;
            exitStatus = status;
            return false;
        }

        return true;
    }

    /** Waits until the application handles termination requests itself, which it
        does from the start of its initialisation on. */
    bool waitUntilQuitRequestsAreHandled (int timeoutMs = 20000)
    {
        return waitFor ([this]
                        { return catchesSignal (SIGTERM); },
                        timeoutMs);
    }

    /** Waits until the application runs a thread whose name starts with prefix. */
    bool waitForThread (const juce::String& prefix, int timeoutMs = 20000)
    {
        return waitFor ([this, prefix]
                        { return hasThreadNamed (prefix); },
                        timeoutMs);
    }

    void sendSignal (int signal) { ::kill (pid, signal); }

    /** Waits for the process to end; true when it ended by returning 0 from main. */
    bool waitForCleanExit (int timeoutMs = 20000)
    {
        if (!waitFor ([this]
                      { return !isRunning(); },
                      timeoutMs))
            return false;

        return WIFEXITED (exitStatus) && WEXITSTATUS (exitStatus) == 0;
    }

    juce::String describeExit() const
    {
        if (!exited)
            return "still running";

        if (WIFSIGNALED (exitStatus))
            return "killed by signal " + juce::String (WTERMSIG (exitStatus));

        return "exit code " + juce::String (WEXITSTATUS (exitStatus));
    }

    juce::String getLog() const { return log.loadFileAsString(); }

    /** The status waitpid gave once the process ended; meaningful only then. */
    int getExitStatus() const noexcept { return exitStatus; }

    /** Starts the application, waits until it runs, asks it to quit with the given
        signal and waits for it to end. Returns an empty text on a clean run, else
        what went wrong with the application's output. */
    static juce::String runOnce (const juce::File& home, int quitSignal = SIGTERM, Options options = {})
    {
        LumenfoldAppProcess app (home, options);

        if (!app.started())
            return "could not start " LUMENFOLD_APP_PATH;

        if (!app.waitUntilQuitRequestsAreHandled())
            return "never became ready (" + app.describeExit() + ")\n" + app.getLog();

        // Let the start-up finish (window shown, device running) before quitting.
        juce::Thread::sleep (300);
        app.sendSignal (quitSignal);

        if (!app.waitForCleanExit())
            return "did not quit cleanly (" + app.describeExit() + ")\n" + app.getLog();

        return {};
    }

private:
    template <typename Condition>
    static bool waitFor (Condition&& condition, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (!condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            juce::Thread::sleep (20);
        }

        return true;
    }

    bool catchesSignal (int signal)
    {
        if (!isRunning())
            return false;

        juce::StringArray lines;
        lines.addLines (juce::File ("/proc/" + juce::String (pid) + "/status").loadFileAsString());

        for (const auto& line : lines)
        {
            if (line.startsWith ("SigCgt:"))
            {
                const auto mask = (juce::uint64) line.fromFirstOccurrenceOf (":", false, false).trim().getHexValue64();
                return (mask & ((juce::uint64) 1 << (signal - 1))) != 0;
            }
        }

        return false;
    }

    bool hasThreadNamed (const juce::String& prefix)
    {
        if (!isRunning())
            return false;

        for (const auto& task : juce::File ("/proc/" + juce::String (pid) + "/task")
                                    .findChildFiles (juce::File::findDirectories, false))
            if (task.getChildFile ("comm").loadFileAsString().startsWith (prefix))
                return true;

        return false;
    }

    juce::File home, log;
    pid_t pid = -1;
    bool exited = false;
    int exitStatus = 0;

    JUCE_DECLARE_NON_COPYABLE (LumenfoldAppProcess)
};
} // namespace lumenfold::test
