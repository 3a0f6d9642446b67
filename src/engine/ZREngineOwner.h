#pragma once

#include <JuceHeader.h>

class ZREngineTransport;
class ZRExposedParameter;

//==============================================================================
/**
    What the engine model needs from the object that owns it, and nothing more:
    the transport it plays against, the run mode, the host reports and the MIDI
    channel of each trigger bar.

    The central owner implements it in the application and the plug-in; a test
    or a tool can hand the model a small owner of its own, so the engine builds
    and runs without the rest of the program.
*/
class ZREngineOwner
{
public:
    virtual ~ZREngineOwner() = default;

    /** The transport the engine plays against. The model keeps its address while
        the owner is still being built, so an implementation must return the
        object without reading it. */
    virtual ZREngineTransport& getTransport() const noexcept = 0;

    /** Whether the program runs as the standalone application rather than as a
        plug-in. */
    virtual bool runsAsStandalone() const noexcept = 0;

    /** Reports a normalised value to a host parameter; may be called on any
        thread, the audio thread included, so it must not block or allocate. */
    virtual void setExposedParameterValue (ZRExposedParameter* parameter, float normalisedValue) = 0;

    /** The MIDI channel (1 to 16) that trigger bar bar (0 to 7) plays on. The note
        engine asks for it inside the audio block: lock-free and allocation-free. */
    virtual int getMidiChannelForTriggerBar (int bar) const noexcept = 0;

    /** Changes the MIDI channel of trigger bar bar (0 to 7). Message thread. */
    virtual void setMidiChannelForTriggerBar (int bar, int channel) = 0;
};
