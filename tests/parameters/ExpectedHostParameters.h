/*
 * Pins down what a host sees of the parameters as plain data: position, name, step count,
 * discreteness and default. The rows run in ascending index order without gaps, so a row's place
 * in the array equals its index field. The inline array is one shared object however many test
 * sources include it. Three runs of eight rows belong to the trigger bars: 15 to 22 switch them,
 * 25 to 32 hold their octaves and 33 to 40 their random octave switches.
 */
#pragma once

namespace lumenfold::test
{
/** One of the plug-in's own host parameters as a host must see it. */
struct ExpectedParameter
{
    int index;
    // Spelling counts to the last character, including the double space in "TRIGGER BAR  5
    // OCTAVE".
    const char* name;
    // The count the host is told, which need not equal the number of values: LOOP LENGTH has 13
    // steps while its default counts in elevenths.
    int steps;
    bool discrete;
    // Normalised to 0..1 and written as the division that yields it: 50.0f / 127.0f is velocity
    // 50, and 15.0f / 81.0f is 16 notes because that range starts at 1.
    float defaultValue;
};

/** All 51 by index. Saved projects and automation lanes depend on every entry,
    names included. */
inline const ExpectedParameter expectedHostParameters[] = {
    {0, "NUMBER OF ARP NOTES", 81, true, 15.0f / 81.0f},
    {1, "LINK RANGE NOTES", 2, true, 1.0f},
    {2, "KEYBOARD MODE ACTIVE", 2, true, 0.0f},
    {3, "RETRIGGER", 2, true, 1.0f},
    {4, "SYNC", 2, true, 1.0f},
    {5, "TEMPO", 1000, true, 0.0f},
    {6, "FREE OFFSET", 1001, false, 0.0f},
    {7, "NOTES DURATION", 1001, false, 0.09f / 9.99f},
    {8, "QUANTIZED NOTE DURATION", 10231, false, 15.0f / 1023.0f},
    {9, "QUANTIZE NOTE DURATION ACTIVE", 2, true, 0.0f},
    {10, "SCALE", 59, true, 0.0f},
    {11, "ROOT NOTE", 13, true, 0.0f},
    {12, "NOTES COLLECTION", 59, true, 4.0f / 57.0f},
    {13, "LOOP LENGTH", 13, true, 6.0f / 11.0f},
    {14, "QUANTIZED OFFSET", 25, true, 15.0f / 23.0f},
    {15, "TRIGGERBAR 1", 2, true, 1.0f},
    {16, "TRIGGERBAR 2", 2, true, 0.0f},
    {17, "TRIGGERBAR 3", 2, true, 0.0f},
    {18, "TRIGGERBAR 4", 2, true, 0.0f},
    {19, "TRIGGERBAR 5", 2, true, 0.0f},
    {20, "TRIGGERBAR 6", 2, true, 0.0f},
    {21, "TRIGGERBAR 7", 2, true, 0.0f},
    {22, "TRIGGERBAR 8", 2, true, 0.0f},
    {23, "PROBABILITY", 101, true, 1.0f},
    {24, "SPEED OFFSET", 2001, false, 0.5f},
    {25, "TRIGGER BAR 1 OCTAVE", 5, true, 0.5f},
    {26, "TRIGGER BAR 2 OCTAVE", 5, true, 0.5f},
    {27, "TRIGGER BAR 3 OCTAVE", 5, true, 0.5f},
    {28, "TRIGGER BAR 4 OCTAVE", 5, true, 0.5f},
    {29, "TRIGGER BAR  5 OCTAVE", 5, true, 0.5f},
    {30, "TRIGGER BAR 6 OCTAVE", 5, true, 0.5f},
    {31, "TRIGGER BAR 7 OCTAVE", 5, true, 0.5f},
    {32, "TRIGGER BAR 8 OCTAVE", 5, true, 0.5f},
    {33, "TRIGGERBAR TOGGLE RANDOM OCTAVE 1", 2, true, 0.0f},
    {34, "TRIGGERBAR TOGGLE RANDOM OCTAVE 2", 2, true, 0.0f},
    {35, "TRIGGERBAR TOGGLE RANDOM OCTAVE 3", 2, true, 0.0f},
    {36, "TRIGGERBAR TOGGLE RANDOM OCTAVE 4", 2, true, 0.0f},
    {37, "TRIGGERBAR TOGGLE RANDOM OCTAVE 5", 2, true, 0.0f},
    {38, "TRIGGERBAR TOGGLE RANDOM OCTAVE 6", 2, true, 0.0f},
    {39, "TRIGGERBAR TOGGLE RANDOM OCTAVE 7", 2, true, 0.0f},
    {40, "TRIGGERBAR TOGGLE RANDOM OCTAVE 8", 2, true, 0.0f},
    {41, "RANDOM VELOCITY", 2, true, 1.0f},
    {42, "MIN VELOCITY", 128, true, 50.0f / 127.0f},
    {43, "MAX VELOCITY", 128, true, 100.0f / 127.0f},
    {44, "INVERT DIRECTION", 2, true, 0.0f},
    {45, "GLOBAL OFFSET", 1001, false, 0.0f},
    {46, "USE INPUT NOTES", 2, true, 0.0f},
    {47, "EVEN OFFSET", 1001, false, 0.0f},
    {48, "OCTAVE", 5, true, 0.5f},
    {49, "QUANTIZE", 2, true, 0.0f},
    {50, "CAPTURE MIDI", 2, true, 0.0f},
};
} // namespace lumenfold::test
