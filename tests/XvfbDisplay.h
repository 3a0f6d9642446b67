#pragma once

#include <JuceHeader.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace lumenfold::test
{
/** An Xvfb server of the given screen size on a display number it picks itself
    (-displayfd, which also takes no lock file), so it never meets another
    test's server. Stopped with SIGTERM, which lets it clean up after itself. */
class XvfbDisplay
{
public:
    explicit XvfbDisplay (const char* screenSize)
    {
        if (!juce::File ("/usr/bin/Xvfb").existsAsFile())
            return;

        int fds[2];

        if (::pipe (fds) != 0)
            return;

        const auto writeEnd = std::to_string (fds[1]);
        pid = ::fork();

        if (pid == 0)
        {
            ::close (fds[0]);
            const auto devNull = ::open ("/dev/null", O_WRONLY);

            if (devNull >= 0)
            {
                ::dup2 (devNull, 1);
                ::dup2 (devNull, 2);
            }

            ::execl ("/usr/bin/Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", screenSize,
                     "-nolisten", "tcp", (char*) nullptr);
            ::_exit (127);
        }

        ::close (fds[1]);

        // The server writes its display number once it accepts connections.
        std::string number;
        pollfd waiting{fds[0], POLLIN, 0};

        while (pid > 0 && ::poll (&waiting, 1, 10000) > 0)
        {
            char c = 0;

            if (::read (fds[0], &c, 1) != 1 || c == '\n')
                break;

            number += c;
        }

        ::close (fds[0]);

        if (!number.empty())
            name = ":" + juce::String (number);
    }

    ~XvfbDisplay() { stop(); }

    /** The display's name (":N"), or empty when no server started. */
    const juce::String& getName() const noexcept { return name; }

    /** The socket the server listens on while it runs. */
    juce::File getSocket() const { return juce::File ("/tmp/.X11-unix/X" + name.substring (1)); }

    /** The X servers' lock files present now. */
    static juce::StringArray lockFiles()
    {
        juce::StringArray names;

        for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/tmp"), false, ".X*-lock", juce::File::findFiles))
            names.add (entry.getFile().getFileName());

        names.sort (false);
        return names;
    }

    /** Ends the server and waits for it; returns whether it ended by itself
        after the request rather than being killed. */
    bool stop()
    {
        if (pid <= 0)
            return true;

        ::kill (pid, SIGTERM);
        auto status = 0;
        auto ended = false;

        for (int i = 0; i < 100 && !ended; ++i)
        {
            ended = ::waitpid (pid, &status, WNOHANG) == pid;

            if (!ended)
                juce::Thread::sleep (50);
        }

        if (!ended)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, &status, 0);
        }

        pid = -1;
        return ended;
    }

private:
    pid_t pid = -1;
    juce::String name;
};

/** Runs this test binary again with the given filter and environment changes,
    and returns its exit status, or -1 when it did not end normally. */
inline int runSelf (const juce::String& filter, const juce::StringPairArray& environment)
{
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName().toStdString();
    const auto filterArgument = ("--gtest_filter=" + filter).toStdString();
    const auto pid = ::fork();

    if (pid == 0)
    {
        for (const auto& key : environment.getAllKeys())
        {
            const auto value = environment[key];

            if (value.isEmpty())
                ::unsetenv (key.toRawUTF8());
            else
                ::setenv (key.toRawUTF8(), value.toRawUTF8(), 1);
        }

        ::execl (self.c_str(), self.c_str(), filterArgument.c_str(), (char*) nullptr);
        ::_exit (127);
    }

    auto status = 0;
    ::waitpid (pid, &status, 0);
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}
} // namespace lumenfold::test
