#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    A text that one thread may replace while others read it.

    A juce::String is not safe to copy while another thread assigns it: the
    reader may take the old buffer just as the writer lets it go. Every read
    here returns a copy taken under a short lock of its own, and every write
    replaces the text under the same lock, so no reader ever waits for more
    than one copy (a reference count, no allocation).
*/
class ZRLockedString
{
public:
    ZRLockedString() = default;

    /** A copy of the current text. */
    juce::String get() const
    {
        const juce::SpinLock::ScopedLockType sl (lock);
        return text;
    }

    /** Replaces the text. */
    void set (const juce::String& newText)
    {
        auto copy = newText;
        {
            const juce::SpinLock::ScopedLockType sl (lock);
            std::swap (text, copy);
        }
        // The old text, if this held its last reference, is freed here, outside
        // the lock.
    }

    ZRLockedString& operator= (const juce::String& newText)
    {
        set (newText);
        return *this;
    }

    ZRLockedString& operator= (const char* newText)
    {
        set (juce::String (newText));
        return *this;
    }

    operator juce::String() const { return get(); }

    bool isEmpty() const { return get().isEmpty(); }
    bool isNotEmpty() const { return get().isNotEmpty(); }

    bool operator== (const juce::String& other) const { return get() == other; }
    bool operator== (const char* other) const { return get() == other; }
    bool operator!= (const juce::String& other) const { return get() != other; }
    bool operator!= (const char* other) const { return get() != other; }

    friend std::ostream& operator<< (std::ostream& os, const ZRLockedString& s)
    {
        return os << s.get().toStdString();
    }

private:
    mutable juce::SpinLock lock;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE (ZRLockedString)
};
