#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lumenfold::test
{
//==============================================================================
/** A tiny HTTP server on the loopback interface that answers each request
    from a handler, for a bounded time. */
class LoopbackServer
{
public:
    struct Response
    {
        int status = 200;
        juce::String body;
        // Each header must end with a line break of its own, since the blank line that closes the
        // headers follows directly.
        juce::String extraHeaders;
        // Holds the connection open without a byte until the server stops or its lifetime ends; no
        // other client is served meanwhile.
        bool neverAnswer = false;
    };

    static Response answer (int status, const juce::String& body, const juce::String& extraHeaders = {})
    {
        Response response;
        response.status = status;
        response.body = body;
        response.extraHeaders = extraHeaders;
        return response;
    }

    explicit LoopbackServer (std::function<Response (const juce::String& path)> handler)
        : respond (std::move (handler))
    {
        // Port 0 lets the system pick a free port, which getAddress then reports.
        listening = listener.createListener (0, "127.0.0.1");
        thread = std::thread ([this]
                              { serve(); });
    }

    ~LoopbackServer()
    {
        stop = true;
        // The thread uses the members, so it must be over before they are destroyed.
        thread.join();
    }

    bool isListening() const { return listening; }

    juce::String getAddress() const { return "http://127.0.0.1:" + juce::String (listener.getBoundPort()); }

    std::vector<juce::String> getRequestedPaths()
    {
        const std::lock_guard<std::mutex> lock (pathsLock);
        return paths;
    }

private:
    static constexpr juce::uint32 lifetimeMs = 30000;

    void serve()
    {
        const auto end = juce::Time::getMillisecondCounter() + lifetimeMs;

        while (!stop && juce::Time::getMillisecondCounter() < end)
        {
            // The short wait lets the loop notice a stop soon.
            if (listener.waitUntilReady (true, 20) != 1)
                continue;

            std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());

            if (client == nullptr)
                continue;

            const auto path = readRequestPath (*client);

            {
                // Recorded before the answer goes out, so a client that has its answer finds its
                // path listed.
                const std::lock_guard<std::mutex> lock (pathsLock);
                paths.push_back (path);
            }

            const auto response = respond (path);

            if (response.neverAnswer)
            {
                while (!stop && juce::Time::getMillisecondCounter() < end)
                    juce::Thread::sleep (10);

                continue;
            }

            // The length counts UTF-8 bytes, not characters: "é" counts as two.
            const auto text = "HTTP/1.1 " + juce::String (response.status) + " Answer\r\n" + "Content-Type: application/json\r\n" + "Content-Length: " + juce::String ((int) response.body.getNumBytesAsUTF8()) + "\r\n" + "Connection: close\r\n" + response.extraHeaders + "\r\n" + response.body;

            client->write (text.toRawUTF8(), (int) text.getNumBytesAsUTF8());

            // Let the client read everything before the connection goes.
            client->waitUntilReady (true, 1000);
        }
    }

    static juce::String readRequestPath (juce::StreamingSocket& client)
    {
        juce::MemoryOutputStream request;
        const auto end = juce::Time::getMillisecondCounter() + 2000;

        // Searches all the text so far, as the closing blank line may be split between two reads.
        while (juce::Time::getMillisecondCounter() < end && !request.toString().contains ("\r\n\r\n"))
        {
            if (client.waitUntilReady (true, 20) != 1)
                continue;

            char buffer[512];
            // Passing false takes what has arrived instead of waiting for a full buffer.
            const auto bytesRead = client.read (buffer, (int) sizeof (buffer), false);

            if (bytesRead <= 0)
                break;

            request.write (buffer, (size_t) bytesRead);
        }

        // "GET /latest HTTP/1.1" gives "/latest"; a client that sent nothing gives an empty path.
        return request.toString().fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);
    }

    std::function<Response (const juce::String&)> respond;
    juce::StreamingSocket listener;
    bool listening = false;
    std::atomic<bool> stop{false};
    std::mutex pathsLock;
    std::vector<juce::String> paths;
    std::thread thread;
};
} // namespace lumenfold::test
