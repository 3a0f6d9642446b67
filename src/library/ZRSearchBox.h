#pragma once

#include <JuceHeader.h>

#include "widgets/ZRTextField.h"

#include <functional>
#include <memory>

#include "look/ZRColours.h"

class ZRButtonWithOneIconCustomColour;
class ZRTextFilter;

//==============================================================================
/**
    The library panel's search field: a magnifier, a one-line text field and a
    clear button inside a rounded outline. Every edit, and a clear, hands the
    field's text to onSearchTextChanged once.
*/
class ZRSearchBox : public juce::Component
{
public:
    /** The characters the field keeps besides letters and digits. */
    static constexpr const char* searchCharacters = " -_()/=!<>+";

    ZRSearchBox();
    ~ZRSearchBox() override;

    /** Puts text into the field without telling onSearchTextChanged, as a newly
        built panel does with the library's search text. */
    void setText (const juce::String& text);

    /** The colour of the outline, text, caret, placeholder and both icons. */
    void setMainColour (juce::Colour colour);

    void paint (juce::Graphics&) override;
    void resized() override;

    //==============================================================================
    /** Called with the field's text after every edit and after clearing. */
    std::function<void (juce::String)> onSearchTextChanged;

    std::unique_ptr<ZRTextField> textEditor;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> clearButton;
    juce::Colour mainColour{ZRColours::mainColour};

    /** The magnifier in mainColour; absent until the first colour update. */
    std::unique_ptr<juce::Drawable> searchIcon;

private:
    void clearText();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSearchBox)
};
