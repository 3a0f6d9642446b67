#include "core/ZRQuitRequest.h"

void ZRQuitRequest::handle (std::function<void()> quit, std::function<void()> askAgain)
{
    if (dismissModalComponents().isEmpty())
    {
        if (quit)
            quit();

        return;
    }

    juce::Timer::callAfterDelay (askAgainDelayMs, std::move (askAgain));
}

juce::Array<juce::Component*> ZRQuitRequest::dismissModalComponents()
{
    auto& modals = *juce::ModalComponentManager::getInstance();

    // Index 0 is the newest. Closing one may close or delete others, so take the
    // whole list first and skip those already gone.
    juce::Array<juce::Component::SafePointer<juce::Component>> open;

    for (int i = modals.getNumModalComponents(); --i >= 0;)
        open.add (modals.getModalComponent (i));

    juce::Array<juce::Component*> dismissed;

    for (auto& component : open)
    {
        if (component != nullptr)
        {
            dismissed.add (component.getComponent());
            component->exitModalState (0);
        }
    }

    return dismissed;
}
