/*
 * Runs one HTTP GET by stepping a libcurl transfer in a loop on the calling thread. perform() sets
 * up the handles, publishes the multi handle for cancel(), then alternates between letting libcurl
 * work and waiting in a poll, while the callbacks collect the body and stop the transfer on a
 * cancel or an oversized answer. cancel() sets a flag that is not cleared again, so an object once
 * cancelled fetches nothing more. The published pointer has room for one request, so perform()
 * must not run twice at once on one object.
 */
#include "core/ZRWebRequest.h"

#include <curl/curl.h>
#include <dlfcn.h>

namespace
{
/** How long a poll waits at most before the transfer is looked at again. A
    cancel wakes it sooner. */
constexpr int pollIntervalMs = 50;

/** A lookup that outlives its request goes on in libcurl's resolver thread. If
    the host unloaded the plug-in, and libcurl with it, that thread would lose
    its code, so libcurl stays loaded once a request has been made. */
void keepNetworkLibraryLoaded()
{
    static const bool kept = []
    {
        // RTLD_NOLOAD only finds a library already in memory, and RTLD_NODELETE marks it to stay
        // there.
        if (dlopen ("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr)
            return true;

        // If the library was loaded under another file name, the address of one of its functions
        // leads to it.
        Dl_info info {};

        if (dladdr (reinterpret_cast<void*> (&curl_multi_init), &info) != 0 && info.dli_fname != nullptr)
            return dlopen (info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;

        return false;
    }();

    juce::ignoreUnused (kept);
}

bool isLoopbackAddress (const juce::String& address)
{
    const auto host = juce::URL (address).getDomain();
    return host == "127.0.0.1" || host.equalsIgnoreCase ("localhost") || host == "[::1]" || host == "::1";
}
} // namespace

//==============================================================================
struct ZRWebRequest::Transfer
{
    ZRWebRequest& owner;
    size_t maxBodyBytes;
    juce::MemoryOutputStream body;
    bool tooLarge = false;
};

size_t ZRWebRequest::receiveBody (char* data, size_t size, size_t count, void* transferPointer)
{
    auto& transfer = *static_cast<Transfer*> (transferPointer);
    const auto bytes = size * count;

    // Returning fewer bytes than were delivered makes libcurl abort the transfer.
    if (transfer.owner.isCancelled())
        return 0;

    // A server need not announce the length, so each piece is checked too: with 65000 bytes held
    // and a limit of 65536, a piece of 1000 is refused.
    if (transfer.body.getDataSize() + bytes > transfer.maxBodyBytes)
    {
        transfer.tooLarge = true;
        return 0;
    }

    transfer.body.write (data, bytes);
    return bytes;
}

int ZRWebRequest::checkProgress (void* transferPointer, long long, long long, long long, long long)
{
    return static_cast<Transfer*> (transferPointer)->owner.isCancelled() ? 1 : 0;
}

//==============================================================================
ZRWebRequest::Response ZRWebRequest::perform (const juce::String& address, const Options& options)
{
    Response response;

    if (cancelled)
        return response;

    keepNetworkLibraryLoaded();

    auto* easy = curl_easy_init();
    auto* multi = curl_multi_init();

    if (easy == nullptr || multi == nullptr)
    {
        if (multi != nullptr)
            curl_multi_cleanup (multi);

        if (easy != nullptr)
            curl_easy_cleanup (easy);

        return response;
    }

    Transfer transfer { *this, options.maxBodyBytes, {}, false };

    curl_easy_setopt (easy, CURLOPT_URL, address.toRawUTF8());
    curl_easy_setopt (easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt (easy, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt (easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt (easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt (easy, CURLOPT_CONNECTTIMEOUT_MS, (long) options.connectionTimeoutMs);
    curl_easy_setopt (easy, CURLOPT_TIMEOUT_MS, (long) options.totalTimeoutMs);
    curl_easy_setopt (easy, CURLOPT_MAXFILESIZE_LARGE, (curl_off_t) options.maxBodyBytes);
    curl_easy_setopt (easy, CURLOPT_WRITEFUNCTION, &ZRWebRequest::receiveBody);
    curl_easy_setopt (easy, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the progress callback only while this option is 0.
    curl_easy_setopt (easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt (easy, CURLOPT_XFERINFOFUNCTION, &ZRWebRequest::checkProgress);
    curl_easy_setopt (easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt (easy, CURLOPT_USERAGENT, JucePlugin_Name);

    // Cleaning up a request whose lookup still runs leaves the lookup to
    // libcurl's resolver thread instead of waiting for it.
    curl_easy_setopt (easy, CURLOPT_QUICK_EXIT, 1L);

    // A proxy set for the user's browsing never stands between us and this machine.
    if (isLoopbackAddress (address))
        curl_easy_setopt (easy, CURLOPT_NOPROXY, "*");

    curl_multi_add_handle (multi, easy);

    {
        // A cancel before this point finds no handle to wake, but the loop reads the flag before
        // its first step.
        const std::lock_guard<std::mutex> lock (pollLock);
        activePoll = multi;
    }

    while (! cancelled)
    {
        int running = 0;

        if (curl_multi_perform (multi, &running) != CURLM_OK)
            break;

        if (running == 0)
        {
            int queued = 0;

            // A transfer that no longer runs may have ended well or badly; its message tells
            // which.
            while (auto* message = curl_multi_info_read (multi, &queued))
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    response.completed = message->data.result == CURLE_OK;

            break;
        }

        // A wake-up sent between the loop's test and this call is not lost: libcurl remembers it,
        // and the poll returns at once.
        curl_multi_poll (multi, nullptr, 0, pollIntervalMs, nullptr);
    }

    {
        // Must come before the cleanup below: from here on cancel() finds no handle, so it cannot
        // wake one already freed.
        const std::lock_guard<std::mutex> lock (pollLock);
        activePoll = nullptr;
    }

    if (response.completed && ! cancelled && ! transfer.tooLarge)
    {
        long status = 0;
        curl_easy_getinfo (easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = (int) status;

        char* redirect = nullptr;

        // The string belongs to the easy handle, so it is copied before the cleanup.
        if (curl_easy_getinfo (easy, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect != nullptr)
            response.redirectAddress = juce::String::fromUTF8 (redirect);

        response.body = transfer.body.getMemoryBlock();
    }
    else
    {
        response.completed = false;
    }

    curl_multi_remove_handle (multi, easy);
    curl_easy_cleanup (easy);
    curl_multi_cleanup (multi);
    return response;
}

void ZRWebRequest::cancel()
{
    // The flag is set before the wake-up, so the woken loop sees it; the lock keeps perform() from
    // freeing the handle meanwhile.
    cancelled = true;

    const std::lock_guard<std::mutex> lock (pollLock);

    if (activePoll != nullptr)
        curl_multi_wakeup (static_cast<CURLM*> (activePoll));
}
