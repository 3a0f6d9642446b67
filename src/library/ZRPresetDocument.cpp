/*
 * Stamps a new root element with the preset's own attributes, then has the manager add its state
 * to that same element.
 */
#include "ZRPresetDocument.h"

#include "core/ZRManager.h"
#include "shared/ZRVersion.h"
#include "engine/ZRGlobal.h"

std::unique_ptr<juce::XmlElement> ZRPresetDocument::create (ZRManager& manager,
                                                            const juce::String& name,
                                                            const juce::String& author,
                                                            bool isPatternLoaded)
{
    auto root = std::make_unique<juce::XmlElement> (ZRGlobal::presetXmlTag);
    root->setAttribute ("plugin-version", ZRVersion::current);
    root->setAttribute ("name", name);
    root->setAttribute ("author", author);
    root->setAttribute ("favorite", "0");
    root->setAttribute ("isPatternLoaded", isPatternLoaded ? 1 : 0);
    // The manager only borrows the element; ownership stays here until the return passes it to the
    // caller.
    manager.saveStateToXml (root.get(), true);
    return root;
}
