/*
 * Runs one update check on a background thread and carries the outcome to the message thread.
 * run() calls fetchVersionDocument(), hands the text to readVersionDocument() and lets post()
 * queue the resulting Answer; an empty text or an unreadable verdict ends the check silently. The
 * server address and the pointer to the request in flight are shared between threads under
 * requestLock, which is how cancelCheck() reaches a request owned by another thread. The static
 * address checks stand apart from the thread: they decide which addresses and redirects are
 * fetched, and later which link the update notice may open.
 */
#include "core/VersionChecker.h"

#include "core/ZRPopupController.h"

namespace
{
bool isLoopbackHost (const juce::String& host)
{
    return host == "127.0.0.1" || host.equalsIgnoreCase ("localhost") || host == "[::1]" || host == "::1";
}

/** Letters, digits and the punctuation an address may carry. Everything else,
    blanks and the characters a shell gives meaning to inside quotes ($, `, ",
    \) above all, must arrive percent-encoded. */
bool isPlainAddressCharacter (juce::juce_wchar c)
{
    // The limit of 128 matters because isLetterOrDigit() also accepts letters outside ASCII, such
    // as é.
    if (c < 128 && juce::CharacterFunctions::isLetterOrDigit (c))
        return true;

    return juce::String ("-._~:/?#[]@!&'()*+,;=%").containsChar (c);
}

/** "https:///x" has no host, though the framework's parser finds one in the
    path. */
bool hasHost (const juce::String& address, const juce::String& parsedHost)
{
    return parsedHost.isNotEmpty() && ! address.fromFirstOccurrenceOf ("://", false, false).startsWithChar ('/');
}

// Other 3xx codes are left out on purpose of the match: a 304 is then handled as a plain answer
// outside 200 to 299, which ends the check.
bool isRedirectStatus (int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
} // namespace

//==============================================================================
VersionChecker::VersionChecker()
    : juce::Thread ("Version Check Thread")
{
}

VersionChecker::~VersionChecker()
{
    // This has to finish before the members go: run() uses requestLock and activeRequest, and the
    // base class destructor runs only after they are destroyed.
    stopCheck();

    onNoNewVersion = nullptr;
    onNewVersionAvailable = nullptr;
}

//==============================================================================
void VersionChecker::setUpdateServerAddress (const juce::String& baseAddress)
{
    // The check's thread reads this string through getVersionDocumentAddress(), so it must not be
    // replaced halfway through a read.
    const juce::ScopedLock sl (requestLock);
    updateServerAddress = baseAddress;
}

juce::String VersionChecker::getVersionDocumentAddress() const
{
    const juce::ScopedLock sl (requestLock);
    return updateServerAddress.trimCharactersAtEnd ("/") + "/" + versionDocumentName;
}

void VersionChecker::cancelCheck()
{
    // The exit flag is raised before the lock is taken. fetchVersionDocument() tests that flag
    // under the same lock before it publishes a request, so either it sees the flag and gives up,
    // or the request is visible here and gets cancelled.
    signalThreadShouldExit();

    const juce::ScopedLock sl (requestLock);

    if (activeRequest != nullptr)
        activeRequest->cancel();
}

void VersionChecker::stopCheck()
{
    // Never killed: a killed thread could leave the network library's locks
    // held. The cancelled request ends within moments, well before the wait.
    cancelCheck();

    // Each round waits up to 4000 ms and then cancels again. There is no upper limit, so calling
    // this from the check's own thread would wait for itself forever.
    while (! waitForThreadToExit (teardownWaitMs))
        cancelCheck();
}

//==============================================================================
void VersionChecker::run()
{
    const auto document = fetchVersionDocument();

    // An empty string stands for every failure of the fetch, so a failed or cancelled check calls
    // neither handler.
    if (threadShouldExit() || document.isEmpty())
        return;

    const auto answer = readVersionDocument (document);

    if (answer.verdict != Verdict::unreadable)
        post (answer);
}

// Returns the body of the first answer in the 200 to 299 range, following allowed redirects on the
// way, or an empty string for a refused address, a failed request, a cancellation or any other
// status.
juce::String VersionChecker::fetchVersionDocument()
{
    juce::String address (getVersionDocumentAddress());

    if (! isAllowedRequestAddress (juce::URL (address)))
        return {};

    ZRWebRequest::Options options;
    options.connectionTimeoutMs = connectionTimeoutMs;
    options.totalTimeoutMs = requestTimeoutMs;
    options.maxBodyBytes = (size_t) maxDocumentBytes;

    // Redirects are followed here rather than by the network library, so that
    // every hop is checked and a secure request never moves to plain HTTP.
    for (int hop = 0;; ++hop)
    {
        // Each hop gets a request of its own on the stack, so activeRequest may point to it only
        // while this iteration lasts.
        ZRWebRequest request;

        {
            const juce::ScopedLock sl (requestLock);

            // Tested inside the lock, together with publishing the pointer; tested outside, a
            // cancel could slip in between the two and miss this request.
            if (threadShouldExit())
                return {};

            activeRequest = &request;
        }

        const auto response = request.perform (address, options);

        {
            // Cleared under the lock before the request goes out of scope, so cancelCheck() can't
            // call into a destroyed object.
            const juce::ScopedLock sl (requestLock);
            activeRequest = nullptr;
        }

        if (threadShouldExit() || ! response.completed)
            return {};

        if (! isRedirectStatus (response.status))
        {
            if (response.status < 200 || response.status >= 300)
                return {};

            // The length is passed explicitly because the body is a block of bytes, not a
            // terminated string.
            return juce::String::fromUTF8 (static_cast<const char*> (response.body.getData()),
                                           (int) response.body.getSize());
        }

        const auto target = response.redirectAddress;

        // hop counts the redirects already followed. With a limit of 5, the redirect answering the
        // first request arrives at hop 0 and the fifth at hop 4; a sixth, at hop 5, ends the
        // check, so at most six requests are made.
        if (target.isEmpty() || hop >= maxRedirects || ! isAllowedRedirect (juce::URL (address), juce::URL (target)))
            return {};

        address = target;
    }
}

void VersionChecker::post (Answer answer)
{
    // The callback carries a copy of the weak reference instead of this, because the checker may
    // be destroyed while the message is still queued.
    juce::MessageManager::callAsync ([target = selfReference, answer]
                                     {
                                         auto* checker = target.get();

                                         if (checker == nullptr)
                                             return;

                                         // Copies, so a handler may reinstall the handlers.
                                         if (answer.verdict == Verdict::newerVersion)
                                         {
                                             // An unset handler is skipped. A newer version
                                             // without a handler does not fall through to
                                             // onNoNewVersion, since that branch belongs to the
                                             // outer test.
                                             if (auto handler = checker->onNewVersionAvailable)
                                                 handler (answer.downloadAddress);
                                         }
                                         else if (auto handler = checker->onNoNewVersion)
                                         {
                                             handler();
                                         }
                                     });
}

//==============================================================================
VersionChecker::Answer VersionChecker::readVersionDocument (const juce::String& document,
                                                            const juce::String& runningVersion)
{
    // Text that is not JSON parses to an empty var, which fails the object test below and returns
    // the default verdict, unreadable.
    const auto parsed = juce::JSON::parse (document);

    // Arrays count as objects to the framework's var, but not as documents.
    if (parsed.getDynamicObject() == nullptr)
        return {};

    // A missing field turns into an empty string and a JSON number into its text, so the
    // comparison always receives a string.
    const auto latest = parsed.getProperty ("latest_version", {}).toString();

    if (! ZRVersion::isVersionGreater (latest, runningVersion))
        return { Verdict::upToDate, {} };

    // The link is passed on as published; getAddressToOpen() checks it when a button is pressed.
    return { Verdict::newerVersion, parsed.getProperty ("download_url", {}).toString() };
}

bool VersionChecker::isAllowedRequestAddress (const juce::URL& address)
{
    const auto text = address.toString (false);

    for (auto c : text)
        if (! isPlainAddressCharacter (c))
            return false;

    const auto scheme = address.getScheme();
    const auto host = address.getDomain();

    if (! hasHost (text, host))
        return false;

    if (scheme.equalsIgnoreCase ("https"))
        return true;

    return scheme.equalsIgnoreCase ("http") && isLoopbackHost (host);
}

bool VersionChecker::isAllowedRedirect (const juce::URL& from, const juce::URL& to)
{
    if (! isAllowedRequestAddress (to))
        return false;

    // The target has passed the check above, so the only pair left to refuse is HTTPS to loopback
    // HTTP. HTTP to HTTPS and loopback HTTP to loopback HTTP both go through.
    return to.getScheme().equalsIgnoreCase ("https") || ! from.getScheme().equalsIgnoreCase ("https");
}

bool VersionChecker::isOpenableDownloadAddress (const juce::String& address)
{
    // Stricter than the fetch rule: a loopback HTTP address may be fetched but is not opened in
    // the browser.
    if (! address.startsWithIgnoreCase ("https://"))
        return false;

    for (auto c : address)
        if (! isPlainAddressCharacter (c))
            return false;

    return hasHost (address, juce::URL::createWithoutParsing (address).getDomain());
}

juce::URL VersionChecker::getAddressToOpen (int noticeResult, const juce::String& downloadAddress)
{
    // Built without parsing, so that the URL keeps the very text that was checked. A refused
    // address matches no later case and ends as the empty URL.
    if (noticeResult == ZRPopupController::downloadResult && isOpenableDownloadAddress (downloadAddress))
        return juce::URL::createWithoutParsing (downloadAddress);

    if (noticeResult == ZRPopupController::whatsNewResult)
        return juce::URL::createWithoutParsing (supportPageAddress);

    return {};
}

void VersionChecker::showUpdateNotice (ZRPopupController& popups, const juce::String& downloadAddress)
{
    // The callback holds its own copy of the address, since the notice may be answered after the
    // caller's string has gone.
    popups.addPopupMessage (ZRPopupType::newVersionAvailable,
                            {},
                            [downloadAddress] (int result)
                            {
                                const auto address = getAddressToOpen (result, downloadAddress);

                                if (! address.isEmpty())
                                    address.launchInDefaultBrowser();
                            });
}
