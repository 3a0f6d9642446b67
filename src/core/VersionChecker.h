#pragma once

#include <JuceHeader.h>

#include "shared/ZRVersion.h"
#include "core/ZRWebRequest.h"

#include <functional>

class ZRPopupController;

/** The update server: where "version.json" is published. A setting of the
    build; define it to point a build at another server. */
#ifndef LUMENFOLD_UPDATE_SERVER_ADDRESS
 #define LUMENFOLD_UPDATE_SERVER_ADDRESS "https://updates.lumenfold.app"
#endif

/** The maker's support page, opened by the update notice's WHAT'S NEW?. */
#ifndef LUMENFOLD_SUPPORT_PAGE_ADDRESS
 #define LUMENFOLD_SUPPORT_PAGE_ADDRESS "https://lumenfold.app/support"
#endif

/** The product's home page (the same address as the build's company web site),
    the video channel, the contact page and the site's address as printed on
    the info card. The info card's links open them. */
#ifndef LUMENFOLD_HOME_PAGE_ADDRESS
 #define LUMENFOLD_HOME_PAGE_ADDRESS "https://lumenfold.app"
#endif

#ifndef LUMENFOLD_VIDEOS_PAGE_ADDRESS
 #define LUMENFOLD_VIDEOS_PAGE_ADDRESS "https://lumenfold.app/videos"
#endif

#ifndef LUMENFOLD_CONTACT_PAGE_ADDRESS
 #define LUMENFOLD_CONTACT_PAGE_ADDRESS "https://lumenfold.app/contact"
#endif

#ifndef LUMENFOLD_PRINTED_SITE_ADDRESS
 #define LUMENFOLD_PRINTED_SITE_ADDRESS LUMENFOLD_HOME_PAGE_ADDRESS
#endif

//==============================================================================
/** Asks the update server whether a newer version has been published.

    Each start of the thread runs one check: it fetches "version.json" from the
    update server over HTTPS, compares its "latest_version" with the running
    version and posts the answer to the message thread, where it calls
    onNewVersionAvailable or onNoNewVersion. A failed request or an unreadable
    document reports nothing.

    The thread is never killed: destroying the checker cancels a request in
    flight and waits for the thread to end, which takes moments whatever the
    network does (see ZRWebRequest), and an answer posted shortly before the
    checker goes is dropped.
*/
class VersionChecker : public juce::Thread
{
public:
    //==============================================================================
    static constexpr const char* defaultUpdateServerAddress = LUMENFOLD_UPDATE_SERVER_ADDRESS;
    static constexpr const char* supportPageAddress = LUMENFOLD_SUPPORT_PAGE_ADDRESS;
    static constexpr const char* homePageAddress = LUMENFOLD_HOME_PAGE_ADDRESS;
    static constexpr const char* videosPageAddress = LUMENFOLD_VIDEOS_PAGE_ADDRESS;
    static constexpr const char* contactPageAddress = LUMENFOLD_CONTACT_PAGE_ADDRESS;
    static constexpr const char* printedSiteAddress = LUMENFOLD_PRINTED_SITE_ADDRESS;
    static constexpr const char* versionDocumentName = "version.json";

    static constexpr int connectionTimeoutMs = 10000;

    /** A server that answers a byte at a time is given up on after this. */
    static constexpr int requestTimeoutMs = 30000;
    static constexpr int maxRedirects = 5;
    static constexpr int teardownWaitMs = 4000;

    /** A version document is a few dozen bytes; anything far larger is not
        one and is not read into memory. */
    static constexpr int maxDocumentBytes = 64 * 1024;

    //==============================================================================
    /** Creates the thread, not started, without handlers. */
    VersionChecker();

    /** Cancels a check in flight and waits for the thread to end. */
    ~VersionChecker() override;

    //==============================================================================
    /** Called on the message thread with the download address when a newer
        version is published. */
    std::function<void (const juce::String&)> onNewVersionAvailable;

    /** Called on the message thread when the running version is current. */
    std::function<void()> onNoNewVersion;

    //==============================================================================
    /** Points the checker at another server (the base in front of
        "/version.json"). Only while no check runs; tests use a local one. */
    void setUpdateServerAddress (const juce::String& baseAddress);

    /** The address of the version document that the next check fetches. */
    juce::String getVersionDocumentAddress() const;

    /** Asks a running check to stop and aborts its request; it then reports
        nothing. Callable from any thread. */
    void cancelCheck();

    /** Cancels a running check and waits until its thread has ended; the thread
        is never killed. Not from the check's own thread. */
    void stopCheck();

    /** One check; runs on the "Version Check Thread". */
    void run() override;

    //==============================================================================
    /** What a version document says. */
    enum class Verdict
    {
        unreadable,   ///< not a JSON object: nothing is reported
        newerVersion, ///< a newer version is published
        upToDate      ///< the running version is current
    };

    struct Answer
    {
        Verdict verdict = Verdict::unreadable;

        /** The document's "download_url", read only for a newer version. */
        juce::String downloadAddress;
    };

    /** Reads a fetched document against the running version. */
    static Answer readVersionDocument (const juce::String& document,
                                       const juce::String& runningVersion = ZRVersion::current);

    /** True for the addresses a check may fetch: HTTPS, or plain HTTP on the
        loopback interface only. */
    static bool isAllowedRequestAddress (const juce::URL& address);

    /** True when a check may follow a redirect from one address to another:
        the target must be allowed itself and a secure request never moves to
        plain HTTP. */
    static bool isAllowedRedirect (const juce::URL& from, const juce::URL& to);

    /** True when a published download address may be handed to the browser:
        an absolute https address made only of plain address characters. */
    static bool isOpenableDownloadAddress (const juce::String& address);

    /** The web address the update notice opens for a result: the download
        address for DOWNLOAD (only when it is openable), the support page for
        WHAT'S NEW?, and an empty address, which opens nothing, otherwise. */
    static juce::URL getAddressToOpen (int noticeResult, const juce::String& downloadAddress);

    /** Raises the update notice, whose buttons open getAddressToOpen() in the
        default web browser. Callable from any thread. */
    static void showUpdateNotice (ZRPopupController& popups, const juce::String& downloadAddress);

private:
    //==============================================================================
    juce::String fetchVersionDocument();
    void post (Answer answer);

    juce::String updateServerAddress { defaultUpdateServerAddress };

    // Guards the request in flight, so that another thread can cancel it.
    juce::CriticalSection requestLock;
    ZRWebRequest* activeRequest = nullptr;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VersionChecker)

    // Made once here on the message thread, so the check only ever copies it.
    const juce::WeakReference<VersionChecker> selfReference { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionChecker)
};
