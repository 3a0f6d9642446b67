/*
 * Checks the update checker in two ways: its static decisions about documents and addresses run
 * through tables of cases with no network, and whole checks run on the checker's own thread
 * against a loopback server. A whole check sets the server address, attaches Reports to the
 * callbacks and then goes through runCheck, which runs the message loop until the thread ends and
 * drains what it posted. Reports arrive as messages, so counting them before that drain could miss
 * one. The last two tests destroy the checker instead, once while a request hangs and once while
 * an answer still waits in the queue.
 */
#include "core/VersionChecker.h"
#include "core/ZRPopupController.h"

#include "TestHelpers.h"
#include "core/LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace
{
using UpdateVerdict = VersionChecker::Verdict;
using lumenfold::test::LoopbackServer;

/** What a checker reported, and on which thread. */
struct Reports
{
    // Both callbacks capture this, so the object must stay where it was built and outlive every
    // report that can still be delivered. A copy would not be filled: the callbacks would go on
    // writing to the original.
    explicit Reports (VersionChecker& checker)
    {
        checker.onNewVersionAvailable = [this] (const juce::String& address)
        {
            newVersionAddresses.push_back (address);
            // The flag latches: one report on another thread turns it false, and later reports
            // cannot turn it back.
            allOnMessageThread = allOnMessageThread && juce::MessageManager::existsAndIsCurrentThread();
        };

        checker.onNoNewVersion = [this]
        {
            ++upToDateReports;
            allOnMessageThread = allOnMessageThread && juce::MessageManager::existsAndIsCurrentThread();
        };
    }

    // Adds both kinds of report, so zero means the checker stayed silent, not that it found itself
    // up to date.
    int count() const { return (int) newVersionAddresses.size() + upToDateReports; }

    // Holds one entry for each report, so comparing it with a one-element list also catches a
    // report sent twice.
    std::vector<juce::String> newVersionAddresses;
    int upToDateReports = 0;
    // Starts true and so stays true when nothing was reported: it proves something only next to a
    // check that a report came.
    bool allOnMessageThread = true;
};

/** Runs one check against the server and delivers what it posted. */
void runCheck (VersionChecker& checker, const Reports&)
{
    // The Reports argument is never read, but a caller must have built one to pass it, so the
    // callbacks are in place before the thread starts.
    checker.startThread();
    const auto finished = lumenfold::test::runMessageLoopUntil ([&] { return ! checker.isThreadRunning(); }, 15000);
    // A fatal assertion leaves only this function. After a time-out the calling test still goes on
    // to its own expectations.
    ASSERT_TRUE (finished);

    // The thread posts its report before it ends: deliver every posted message,
    // however long a loaded machine takes, so an absent report means none was sent.
    lumenfold::test::drainMessageQueue();
}

//==============================================================================
TEST (VersionChecker, DocumentDecidesBetweenNewerUpToDateAndUnreadable)
{
    const struct
    {
        const char* document;
        UpdateVerdict verdict;
        const char* download;
    } cases[] = {
        { R"({"latest_version":"1.4","download_url":"https://lumenfold.app/get"})", UpdateVerdict::newerVersion, "https://lumenfold.app/get" },
        { R"({"latest_version":"1.3.10","download_url":"https://x.test/a"})", UpdateVerdict::newerVersion, "https://x.test/a" },
        { R"({"latest_version":"2"})", UpdateVerdict::newerVersion, "" },
        { R"({"latest_version":"1.3.1.1","other":[1,2]})", UpdateVerdict::newerVersion, "" },
        { R"({"latest_version":2})", UpdateVerdict::newerVersion, "" },
        { R"({"latest_version":"1.3.1","download_url":"https://x.test/a"})", UpdateVerdict::upToDate, "" },
        { R"({"latest_version":"1.3"})", UpdateVerdict::upToDate, "" },
        { R"({"latest_version":"1.2.9"})", UpdateVerdict::upToDate, "" },
        { R"({"latest_version":"v1.4"})", UpdateVerdict::upToDate, "" },
        { R"({"download_url":"https://x.test/a"})", UpdateVerdict::upToDate, "" },
        { R"({})", UpdateVerdict::upToDate, "" },
        { "", UpdateVerdict::unreadable, "" },
        { "<html>Not Found</html>", UpdateVerdict::unreadable, "" },
        { R"({"latest_version":)", UpdateVerdict::unreadable, "" },
        { R"(["1.4"])", UpdateVerdict::unreadable, "" },
        { R"("1.4")", UpdateVerdict::unreadable, "" },
        { "42", UpdateVerdict::unreadable, "" },
    };

    for (const auto& c : cases)
    {
        // Every row fails at the same source line, so the trace is what tells which row it was.
        SCOPED_TRACE (c.document);
        const auto answer = VersionChecker::readVersionDocument (c.document, "1.3.1");
        EXPECT_EQ (answer.verdict, c.verdict);
        EXPECT_EQ (answer.downloadAddress, juce::String (c.download));
    }
}

TEST (VersionChecker, RequestsGoOverHttpsOrToTheLoopbackOnly)
{
    // Plain http passes only when the whole host is the loopback. The row 127.0.0.1.example.test
    // starts like it but names another host, so comparing prefixes would wrongly let it through.
    // The scheme is matched in either case, another port is fine, and an address with no host or
    // with a raw space is refused.
    const struct
    {
        const char* address;
        bool allowed;
    } cases[] = {
        { "https://updates.lumenfold.app/version.json", true },
        { "HTTPS://updates.lumenfold.app/version.json", true },
        { "https://updates.lumenfold.app:8443/version.json", true },
        { "http://updates.lumenfold.app/version.json", false },
        { "http://127.0.0.1:8080/version.json", true },
        { "http://localhost:8080/version.json", true },
        { "http://127.0.0.1.example.test/version.json", false },
        { "ftp://updates.lumenfold.app/version.json", false },
        { "file:///etc/version.json", false },
        { "https:///version.json", false },
        { "updates.lumenfold.app/version.json", false },
        { "https://updates.lumenfold.app/ver sion.json", false },
        { "", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.address);
        EXPECT_EQ (VersionChecker::isAllowedRequestAddress (juce::URL (c.address)), c.allowed);
    }
}

TEST (VersionChecker, RedirectsNeverLeaveHttpsForPlainHttp)
{
    const struct
    {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        { "https://updates.lumenfold.app/version.json", "https://cdn.lumenfold.app/version.json", true },
        { "https://updates.lumenfold.app/version.json", "http://cdn.lumenfold.app/version.json", false },
        { "https://updates.lumenfold.app/version.json", "http://127.0.0.1:80/version.json", false },
        { "http://127.0.0.1:8080/version.json", "http://127.0.0.1:8080/moved.json", true },
        { "http://127.0.0.1:8080/version.json", "https://updates.lumenfold.app/version.json", true },
        { "http://127.0.0.1:8080/version.json", "http://updates.lumenfold.app/version.json", false },
        { "https://updates.lumenfold.app/version.json", "file:///etc/passwd", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " -> " + c.to);
        EXPECT_EQ (VersionChecker::isAllowedRedirect (juce::URL (c.from), juce::URL (c.to)), c.allowed);
    }
}

TEST (VersionChecker, OnlyAbsoluteHttpsDownloadAddressesAreOpened)
{
    // This rule is stricter than the one for requests, since the address comes out of the server's
    // document and is handed on to be opened. Only https with a host passes, and characters such
    // as spaces, quotes, backticks, backslashes, line breaks or $( must be absent; an escaped
    // space, %20, is accepted.
    const struct
    {
        const char* address;
        bool openable;
    } cases[] = {
        { "https://lumenfold.app/download", true },
        { "https://lumenfold.app/download?os=win&v=1.4#latest", true },
        { "https://lumenfold.app/Lumenfold%201.4.zip", true },
        { "HTTPS://lumenfold.app/download", true },
        { "http://lumenfold.app/download", false },
        { "//lumenfold.app/download", false },
        { "/download", false },
        { "lumenfold.app/download", false },
        { "javascript:alert(1)", false },
        { "file:///etc/passwd", false },
        { "https://", false },
        { "https:///download", false },
        { "", false },
        { " https://lumenfold.app/download", false },
        { "https://lumenfold.app/a b", false },
        { "https://lumenfold.app/$(touch /tmp/x)", false },
        { "https://lumenfold.app/`id`", false },
        { "https://lumenfold.app/\" ; rm -rf ~ ; \"", false },
        { "https://lumenfold.app/a\\b", false },
        { "https://lumenfold.app/\nfile:///etc", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.address);
        // The text goes in as it stands, not wrapped in juce::URL as in the request tests, so a
        // leading space or a line break is judged too.
        EXPECT_EQ (VersionChecker::isOpenableDownloadAddress (c.address), c.openable);
    }
}

TEST (VersionChecker, NoticeButtonsOpenTheDownloadOrTheSupportPage)
{
    const juce::String good ("https://lumenfold.app/download");
    // Differs from the good address in its scheme alone, so a refusal can have no other cause.
    const juce::String bad ("http://lumenfold.app/download");

    // The download button judges its address again when pressed, so a bad or empty one opens
    // nothing. The what's-new button ignores the download address: even with the bad one it opens
    // the support page. The other results open nothing although a good address is at hand.
    const struct
    {
        int result;
        juce::String download;
        juce::String opened;
    } cases[] = {
        { ZRPopupController::downloadResult, good, good },
        { ZRPopupController::downloadResult, bad, {} },
        { ZRPopupController::downloadResult, {}, {} },
        { ZRPopupController::whatsNewResult, bad, VersionChecker::supportPageAddress },
        { ZRPopupController::okResult, good, {} },
        { ZRPopupController::ignoreResult, good, {} },
        { ZRPopupController::noResult, good, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.result);
        // An empty URL turns into an empty string, which is how the rows with {} say that nothing
        // is opened.
        EXPECT_EQ (VersionChecker::getAddressToOpen (c.result, c.download).toString (true), c.opened);
    }

    // The built-in support page has to meet the same rule as a published download address.
    EXPECT_TRUE (VersionChecker::isOpenableDownloadAddress (VersionChecker::supportPageAddress));
}

TEST (VersionChecker, DefaultServerIsReachedOverHttps)
{
    VersionChecker checker;
    EXPECT_TRUE (checker.getVersionDocumentAddress().startsWith ("https://"));
    EXPECT_TRUE (checker.getVersionDocumentAddress().endsWith ("/version.json"));
    EXPECT_TRUE (VersionChecker::isAllowedRequestAddress (juce::URL (checker.getVersionDocumentAddress())));
    EXPECT_EQ (checker.getThreadName(), "Version Check Thread");

    // The address ends in a slash, and joining must not double it: the result has one slash before
    // version.json.
    checker.setUpdateServerAddress ("http://127.0.0.1:9/");
    EXPECT_EQ (checker.getVersionDocumentAddress(), "http://127.0.0.1:9/version.json");
}

TEST (VersionChecker, UpdateNoticeIsRaisedAsPopupKindFour)
{
    ZRPopupController popups;
    VersionChecker::showUpdateNotice (popups, "https://lumenfold.app/download");

    // Fatal on purpose: the next lines dereference the top popup.
    ASSERT_EQ (popups.getNumPopups(), 1);
    EXPECT_EQ (popups.getTopPopup()->getKind(), ZRPopupType::newVersionAvailable);

    // IGNORE opens nothing and dismisses the notice.
    popups.getTopPopup()->pressButton (ZRPopupController::ButtonSlot::ignore);
    EXPECT_EQ (popups.getNumPopups(), 0);
}

//==============================================================================
TEST (VersionChecker, NewerPublishedVersionIsReportedWithItsDownloadAddress)
{
    LoopbackServer server ([] (const juce::String&)
    {
        // Holds as long as the version the checker compares with is below 1.4.
        return LoopbackServer::answer (200, R"({"latest_version":"1.4","download_url":"https://lumenfold.app/get"})");
    });
    ASSERT_TRUE (server.isListening());

    VersionChecker checker;
    checker.setUpdateServerAddress (server.getAddress());
    Reports reports (checker);
    runCheck (checker, reports);

    // Comparing the whole list shows that exactly one report came, not just that the address was
    // among them.
    EXPECT_EQ (reports.newVersionAddresses, std::vector<juce::String> { "https://lumenfold.app/get" });
    EXPECT_EQ (reports.upToDateReports, 0);
    EXPECT_TRUE (reports.allOnMessageThread);
    EXPECT_EQ (server.getRequestedPaths(), std::vector<juce::String> { "/version.json" });
}

TEST (VersionChecker, CurrentPublishedVersionIsReportedAsUpToDate)
{
    LoopbackServer server ([] (const juce::String&)
    {
        return LoopbackServer::answer (200, R"({"latest_version":"1.3.1","download_url":"https://lumenfold.app/get"})");
    });
    ASSERT_TRUE (server.isListening());

    VersionChecker checker;
    checker.setUpdateServerAddress (server.getAddress());
    Reports reports (checker);
    runCheck (checker, reports);

    // The document does carry a download address, but without a newer version it must not reach
    // the callback.
    EXPECT_TRUE (reports.newVersionAddresses.empty());
    EXPECT_EQ (reports.upToDateReports, 1);
    EXPECT_TRUE (reports.allOnMessageThread);
}

TEST (VersionChecker, BadOrMissingDocumentsReportNothing)
{
    // The 404 row carries a valid document with a newer version, so the status has to be judged as
    // well as the body. The second row lacks its closing brace. The redirect stays on the
    // loopback, which the redirect rule allows, so there the silence has to come from the request
    // that follows.
    const LoopbackServer::Response cases[] = {
        LoopbackServer::answer (200, "<html><body>Service unavailable</body></html>"),
        LoopbackServer::answer (200, R"({"latest_version":"1.4")"),
        LoopbackServer::answer (200, ""),
        LoopbackServer::answer (404, R"({"latest_version":"1.4"})"),
        LoopbackServer::answer (500, ""),
        LoopbackServer::answer (302, "", "Location: http://127.0.0.1:1/nowhere.json\r\n"),
    };

    for (const auto& response : cases)
    {
        SCOPED_TRACE (juce::String (response.status) + " " + response.body);
        LoopbackServer server ([&] (const juce::String&) { return response; });
        ASSERT_TRUE (server.isListening());

        VersionChecker checker;
        checker.setUpdateServerAddress (server.getAddress());
        Reports reports (checker);
        runCheck (checker, reports);
        lumenfold::test::drainMessageQueue();

        EXPECT_EQ (reports.count(), 0);
    }
}

TEST (VersionChecker, UnreachableServerReportsNothing)
{
    // Bound, then closed: nothing listens on this port any more.
    int port = 0;
    {
        juce::StreamingSocket probe;
        // Port 0 lets the system pick a free port, so the number must be read back while the
        // socket is still bound.
        ASSERT_TRUE (probe.createListener (0, "127.0.0.1"));
        port = probe.getBoundPort();
    }

    VersionChecker checker;
    checker.setUpdateServerAddress ("http://127.0.0.1:" + juce::String (port));
    Reports reports (checker);
    runCheck (checker, reports);
    lumenfold::test::drainMessageQueue();

    EXPECT_EQ (reports.count(), 0);
}

TEST (VersionChecker, RedirectOnTheSameServerIsFollowed)
{
    LoopbackServer server ([] (const juce::String& path)
    {
        // The Location is relative and has to be resolved against the address just requested;
        // otherwise the second path would never reach this server.
        if (path == "/version.json")
            return LoopbackServer::answer (302, "", "Location: /moved/version.json\r\n");

        return LoopbackServer::answer (200, R"({"latest_version":"2.0","download_url":"https://lumenfold.app/get"})");
    });
    ASSERT_TRUE (server.isListening());

    VersionChecker checker;
    checker.setUpdateServerAddress (server.getAddress());
    Reports reports (checker);
    runCheck (checker, reports);

    EXPECT_EQ (reports.newVersionAddresses, std::vector<juce::String> { "https://lumenfold.app/get" });
    EXPECT_EQ (server.getRequestedPaths(), (std::vector<juce::String> { "/version.json", "/moved/version.json" }));
}

TEST (VersionChecker, EndlessRedirectsStopAfterFiveHops)
{
    LoopbackServer server ([] (const juce::String&)
    {
        // Each answer leads back to the same path, so the chain ends only when the checker stops
        // following it.
        return LoopbackServer::answer (301, "", "Location: /version.json\r\n");
    });
    ASSERT_TRUE (server.isListening());

    VersionChecker checker;
    checker.setUpdateServerAddress (server.getAddress());
    Reports reports (checker);
    runCheck (checker, reports);
    lumenfold::test::drainMessageQueue();

    EXPECT_EQ (reports.count(), 0);
    // The first request is not a redirect, hence the one added: five hops followed make six
    // requests.
    EXPECT_EQ (server.getRequestedPaths().size(), (size_t) VersionChecker::maxRedirects + 1);
}

TEST (VersionChecker, DisallowedServerAddressIsNeverContacted)
{
    VersionChecker checker;
    // Plain http to a host that is not the loopback, which the request rule refuses. The thread
    // must still end by itself, since runCheck waits for it.
    checker.setUpdateServerAddress ("http://updates.lumenfold.app");
    Reports reports (checker);
    runCheck (checker, reports);
    lumenfold::test::drainMessageQueue();

    EXPECT_EQ (reports.count(), 0);
}

//==============================================================================
TEST (VersionChecker, DestroyingDuringASilentServerCancelsTheRequestPromptly)
{
    LoopbackServer server ([] (const juce::String&)
    {
        LoopbackServer::Response response;
        response.neverAnswer = true;
        return response;
    });
    ASSERT_TRUE (server.isListening());

    // Declared before the checker but filled after it exists: the callbacks need a checker to
    // attach to, yet must outlive it. If an assertion leaves the test early, the checker is still
    // destroyed first.
    std::optional<Reports> reports;
    auto checker = std::make_unique<VersionChecker>();
    checker->setUpdateServerAddress (server.getAddress());
    reports.emplace (*checker);
    checker->startThread();

    // Wait until the request hangs on the server.
    ASSERT_TRUE (lumenfold::test::runMessageLoopUntil ([&] { return ! server.getRequestedPaths().empty(); }, 5000));

    const auto started = juce::Time::getMillisecondCounter();
    checker.reset();
    // Both readings are unsigned, so the difference stays right even if the millisecond counter
    // wraps between them.
    const auto teardownMs = juce::Time::getMillisecondCounter() - started;

    // Far less than the ten-second connection time-out, and no kill.
    EXPECT_LT (teardownMs, (juce::uint32) 3000);

    lumenfold::test::drainMessageQueue();
    // A cancelled request must not pass for an answer: neither callback may have run.
    EXPECT_EQ (reports->count(), 0);
}

TEST (VersionChecker, AnswerPostedJustBeforeTheCheckerGoesIsDropped)
{
    LoopbackServer server ([] (const juce::String&)
    {
        return LoopbackServer::answer (200, R"({"latest_version":"1.4"})");
    });
    ASSERT_TRUE (server.isListening());

    // The callback shares ownership of the counter, so a late report would still have a valid
    // place to count itself after the checker is gone.
    auto reported = std::make_shared<int> (0);
    auto checker = std::make_unique<VersionChecker>();
    checker->setUpdateServerAddress (server.getAddress());
    checker->onNewVersionAvailable = [reported] (const juce::String&) { ++*reported; };
    checker->startThread();

    // The answer is posted but not yet delivered when the checker goes.
    const auto end = juce::Time::getMillisecondCounter() + 10000;

    // Sleeps instead of running the message loop, as runCheck would: that would deliver the report
    // and leave nothing in the queue to drop.
    while (checker->isThreadRunning() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (5);

    // The checker must go before the queue is drained; the other way round the report would
    // rightly arrive.
    checker.reset();
    lumenfold::test::drainMessageQueue();

    EXPECT_EQ (*reported, 0);
}
} // namespace
