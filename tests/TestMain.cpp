#include <JuceHeader.h>

#include "core/ZRManager.h"
#include "editor/ZRMainPanel.h"
#include "support/CallbackLockRule.h"
#include "support/LockWaitRecorder.h"
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace
{
/** Every test process gets a fresh home folder, so tests never read or write
    the developer's own presets, looks and settings, and a temporary folder
    inside it: processes running side by side that each pick a free name in one
    shared folder can pick the same one, and then one deletes what the other
    is using. */
void useTemporaryHome()
{
    char pattern[] = "/tmp/lumenfold-test-home-XXXXXX";

    if (const char* home = ::mkdtemp (pattern))
    {
        ::setenv ("HOME", home, 1);
        ::unsetenv ("XDG_CONFIG_HOME");
        ::unsetenv ("XDG_MUSIC_DIR");
        ::unsetenv ("XDG_DATA_HOME");

        const auto temporary = std::string (home) + "/tmp";

        if (::mkdir (temporary.c_str(), 0700) == 0)
            ::setenv ("TMPDIR", temporary.c_str(), 1);
    }
}

/** Holds every test to the rule that a thread holding the callback lock never
    waits for a lock others hold for a while, whatever the test is about: a
    test during which a thread did so fails, naming the lock, its holder and
    what the holder was waiting for. */
class CallbackLockRuleListener final : public ::testing::EmptyTestEventListener
{
    void OnTestStart (const ::testing::TestInfo&) override
    {
        lumenfold::test::LockWaitRecorder::forgetThreads();
        lumenfold::test::LockWaitRecorder::nameThisThread ("the message thread");
        lumenfold::test::CallbackLockRule::startNoting();
    }

    // Told before the printer reports the test (the listeners hear of a test's
    // end in reverse order), and while the test is still the current one.
    void OnTestEnd (const ::testing::TestInfo&) override
    {
        for (const auto& breach : lumenfold::test::CallbackLockRule::takeBreaches())
            ADD_FAILURE() << "a thread waited for a lock while it held the callback lock: "
                          << lumenfold::test::CallbackLockRule::describe (breach);
    }
};
} // namespace

int main (int argc, char** argv)
{
    useTemporaryHome();

    // A write into a pipe or socket whose other end is gone must fail as a
    // write, not end the process: the framework's message queue is a socket
    // pair that a thread can still post into while the process shuts down.
    std::signal (SIGPIPE, SIG_IGN);

    // Every manager starts an update check; keep them all on this machine. The
    // discard port refuses at once, so no check ever reports anything.
    ZRManager::setUpdateServerAddress ("http://127.0.0.1:9");
    // A display without working GL would end the process when spectator mode
    // attached its context; nothing drawn depends on it.
    ZRMainPanel::openGLInSpectatorMode = false;
    ::testing::InitGoogleTest (&argc, argv);

    // Not in a sanitizer's build, whose own hold of the C library's locks
    // leaves the rule blind: the ThreadSanitizer checks the lock order there.
    if (lumenfold::test::CallbackLockRule::isAvailable())
    {
        lumenfold::test::CallbackLockRule::turnOn();
        ::testing::UnitTest::GetInstance()->listeners().Append (new CallbackLockRuleListener());
    }

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const auto result = RUN_ALL_TESTS();

    juce::File::getSpecialLocation (juce::File::userHomeDirectory).deleteRecursively();
    return result;
}
