#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <mutex>

//==============================================================================
/**
    One HTTP GET, run on the calling thread and cancellable at once from any
    other thread, whatever the network does.

    The request is driven by libcurl's multi interface, so no step of it blocks
    the calling thread for long: connecting, the TLS handshake and reading all
    wait in a poll that a cancel wakes. A name lookup cannot be interrupted, so
    it runs on libcurl's own resolver thread; a cancelled or timed-out request
    leaves that thread to finish the lookup inside libcurl on its own rather
    than waiting for it, and libcurl is kept loaded for the rest of the process
    so the thread always has its code. Nothing of ours runs on it.

    Redirects are not followed: the caller decides about each one.
*/
class ZRWebRequest
{
public:
    //==============================================================================
    struct Options
    {
        /** Covers the name lookup, the connection and the TLS handshake. */
        int connectionTimeoutMs = 10000;

        /** Covers the whole request; a server that trickles its answer ends here. */
        int totalTimeoutMs = 30000;

        /** Larger bodies are not read into memory: the request fails. */
        size_t maxBodyBytes = 64 * 1024;
    };

    struct Response
    {
        /** True when a whole answer arrived, whatever its status. */
        bool completed = false;

        int status = 0;

        /** For a redirect: the absolute address its Location names, else empty. */
        juce::String redirectAddress;

        juce::MemoryBlock body;
    };

    //==============================================================================
    ZRWebRequest() = default;
    ~ZRWebRequest() = default;

    /** Fetches address. Returns when the answer is complete, the request failed or
        timed out, or cancel() was called (then the response is not completed). */
    Response perform (const juce::String& address, const Options& options);

    /** Makes a running perform() return within moments, and any later one at once.
        Callable from any thread. */
    void cancel();

    bool isCancelled() const noexcept { return cancelled.load(); }

private:
    //==============================================================================
    struct Transfer;

    static size_t receiveBody (char* data, size_t size, size_t count, void* transfer);
    static int checkProgress (void* transfer, long long, long long, long long, long long);

    std::atomic<bool> cancelled { false };

    // Guards the multi handle's lifetime against a cancel from another thread.
    std::mutex pollLock;
    void* activePoll = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ZRWebRequest)
};
