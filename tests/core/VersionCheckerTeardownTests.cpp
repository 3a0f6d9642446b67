#include "core/VersionChecker.h"
#include "core/ZRManager.h"
#include "core/ZRProcessor.h"
#include "core/ZRStorage.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace
{
/** The bound: the aim is far less, but a loaded machine must not make the test
    flaky, while the fault it guards against takes ten seconds. */
constexpr double teardownBoundMs = 1000.0;

/** Set for the copy of this test program that runs inside a private network
    namespace whose name server never answers. */
constexpr const char* insideSilentNetworkVariable = "LUMENFOLD_INSIDE_SILENT_NETWORK";

/** Points every manager built meanwhile at another update server. */
struct ScopedUpdateServer
{
    explicit ScopedUpdateServer (const juce::String& address)
    {
        ZRManager::setUpdateServerAddress (address);

        // A hosting test may have switched the alerts off for this user.
        ZRStorage::getInstance().dataFolder.getChildFile ("pluginDefault.zrx").deleteFile();
    }

    ~ScopedUpdateServer() { ZRManager::setUpdateServerAddress (previous); }

    const juce::String previous { ZRManager::getUpdateServerAddress() };
};

/** Builds a plug-in instance (which starts its update check), waits until the
    check is stuck where the test wants it, and returns how long destroying the
    instance took. */
double millisecondsToDestroyWhen (const std::function<bool()>& checkIsStuck)
{
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    auto processor = std::make_unique<ZRProcessor>();

    EXPECT_TRUE (processor->manager.getVersionChecker().isThreadRunning());
    EXPECT_TRUE (lumenfold::test::runMessageLoopUntil (checkIsStuck, 10000));

    const auto started = juce::Time::getMillisecondCounterHiRes();
    processor.reset();
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - started;
    ::testing::Test::RecordProperty ("teardownMs", juce::String (elapsed, 1).toStdString());

    lumenfold::test::drainMessageQueue();
    return elapsed;
}

//==============================================================================
/** A server on the loopback interface that takes the request and then answers
    never, or one byte a second. */
class StallingServer
{
public:
    enum class Behaviour
    {
        neverAnswers,
        tricklesAByteASecond
    };

    explicit StallingServer (Behaviour b) : behaviour (b)
    {
        listening = listener.createListener (0, "127.0.0.1");
        thread = std::thread ([this] { serve(); });
    }

    ~StallingServer()
    {
        stop = true;
        thread.join();
    }

    bool isListening() const { return listening; }
    juce::String getAddress() const { return "http://127.0.0.1:" + juce::String (listener.getBoundPort()); }

    bool hasRequest() const { return requested.load(); }
    int getBytesSent() const { return bytesSent.load(); }

private:
    void serve()
    {
        std::unique_ptr<juce::StreamingSocket> client;

        while (! stop && client == nullptr)
            if (listener.waitUntilReady (true, 20) == 1)
                client.reset (listener.waitForNextConnection());

        if (client == nullptr)
            return;

        juce::String request;

        while (! stop && ! request.contains ("\r\n\r\n"))
        {
            if (client->waitUntilReady (true, 20) != 1)
                continue;

            char buffer[512];
            const auto n = client->read (buffer, (int) sizeof (buffer), false);

            if (n <= 0)
                return;

            request += juce::String::fromUTF8 (buffer, n);
        }

        requested = true;

        const juce::String answer ("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 40\r\n\r\n"
                                   "{\"latest_version\":\"9.9\",\"x\":\"xxxxxxxx\"}");
        auto next = juce::Time::getMillisecondCounter();

        while (! stop)
        {
            juce::Thread::sleep (10);

            if (behaviour == Behaviour::neverAnswers || juce::Time::getMillisecondCounter() < next
                || bytesSent.load() >= answer.length())
                continue;

            client->write (answer.toRawUTF8() + bytesSent.load(), 1);
            ++bytesSent;
            next += 1000;
        }
    }

    const Behaviour behaviour;
    juce::StreamingSocket listener;
    bool listening = false;
    std::atomic<bool> stop { false }, requested { false };
    std::atomic<int> bytesSent { 0 };
    std::thread thread;
};

TEST (VersionCheckerTeardown, DestroyingAnInstanceWhoseServerStallsReturnsAtOnce)
{
    for (const auto behaviour : { StallingServer::Behaviour::neverAnswers, StallingServer::Behaviour::tricklesAByteASecond })
    {
        const auto trickles = behaviour == StallingServer::Behaviour::tricklesAByteASecond;
        SCOPED_TRACE (trickles ? "a byte a second" : "never answers");

        StallingServer server (behaviour);
        ASSERT_TRUE (server.isListening());
        const ScopedUpdateServer updates (server.getAddress());

        // Trickling: destroyed while the answer is half read.
        const auto elapsed = millisecondsToDestroyWhen ([&]
                                                        { return server.hasRequest() && (! trickles || server.getBytesSent() >= 2); });

        EXPECT_TRUE (server.hasRequest());
        EXPECT_LT (elapsed, teardownBoundMs);
    }
}

//==============================================================================
/** Runs the next test in a copy of this program inside a private network
    namespace, on whose loopback interface the only name server reads queries
    and never answers: a network whose name lookups hang. */
TEST (VersionCheckerTeardown, DestroyingAnInstanceWhoseNameLookupHangsReturnsAtOnce)
{
    if (::geteuid() != 0 || ! juce::File ("/usr/bin/unshare").existsAsFile())
        GTEST_SKIP() << "needs root and unshare(1) to make a private network namespace whose name server never answers";

    const juce::TemporaryFile resolverSettings;
    ASSERT_TRUE (resolverSettings.getFile().replaceWithText ("nameserver 127.0.0.1\noptions timeout:5 attempts:2\n"));

    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    const juce::String script ("ip link set lo up && mount --bind \"$0\" /etc/resolv.conf && echo namespace-ready"
                               " && exec \"$1\" --gtest_filter=VersionCheckerTeardownInside.*");

    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray { "/usr/bin/unshare", "--mount", "--net",
                                                  "env", juce::String (insideSilentNetworkVariable) + "=1",
                                                  "sh", "-c", script,
                                                  resolverSettings.getFile().getFullPathName(), self }));

    const auto output = child.readAllProcessOutput();
    const auto exitCode = child.getExitCode();

    if (! output.contains ("namespace-ready"))
        GTEST_SKIP() << "could not make a private network namespace here:\n" << output;

    EXPECT_EQ (exitCode, 0u) << output;
    EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;
}

/** A name server on 127.0.0.1:53 that reads every query and answers none. */
class SilentNameServer
{
public:
    SilentNameServer()
    {
        bound = udp.bindToPort (53, "127.0.0.1") && tcp.createListener (53, "127.0.0.1");
        thread = std::thread ([this] { serve(); });
    }

    ~SilentNameServer()
    {
        stop = true;
        thread.join();
    }

    bool isBound() const { return bound; }
    int getQueries() const { return queries.load(); }

private:
    void serve()
    {
        std::vector<std::unique_ptr<juce::StreamingSocket>> held;

        while (! stop)
        {
            if (udp.waitUntilReady (true, 10) == 1)
            {
                char query[1500];

                if (udp.read (query, (int) sizeof (query), false) > 0)
                    ++queries;
            }

            if (tcp.waitUntilReady (true, 0) == 1)
                if (auto* connection = tcp.waitForNextConnection())
                    held.emplace_back (connection);
        }
    }

    juce::DatagramSocket udp { false };
    juce::StreamingSocket tcp;
    bool bound = false;
    std::atomic<bool> stop { false };
    std::atomic<int> queries { 0 };
    std::thread thread;
};

TEST (VersionCheckerTeardownInside, DestroyingWhileTheNameServerNeverAnswers)
{
    if (std::getenv (insideSilentNetworkVariable) == nullptr)
        GTEST_SKIP() << "runs only inside the private network namespace that "
                        "VersionCheckerTeardown.DestroyingAnInstanceWhoseNameLookupHangsReturnsAtOnce makes";

    SilentNameServer nameServer;
    ASSERT_TRUE (nameServer.isBound());

    const ScopedUpdateServer updates (VersionChecker::defaultUpdateServerAddress);
    const auto elapsed = millisecondsToDestroyWhen ([&] { return nameServer.getQueries() > 0; });

    EXPECT_GT (nameServer.getQueries(), 0);
    EXPECT_LT (elapsed, teardownBoundMs);
}
} // namespace
