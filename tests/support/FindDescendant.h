#pragma once

#include <JuceHeader.h>

#include <functional>

namespace lumenfold::test
{
/** The first component below parent, depth first, that is a Type and passes
    matches; nullptr when there is none. The parent itself is not looked at. */
template <typename Type>
Type* findDescendant (juce::Component& parent, const std::function<bool (Type&)>& matches = [] (Type&)
                                               { return true; })
{
    for (auto* child : parent.getChildren())
    {
        if (auto* typed = dynamic_cast<Type*> (child); typed != nullptr && matches (*typed))
            return typed;

        if (auto* nested = findDescendant<Type> (*child, matches))
            return nested;
    }

    return nullptr;
}
} // namespace lumenfold::test
