/*
 * Builds the two built-in tables of note offsets, one of scales and one of note collections, and
 * looks entries up in them by selection number. The two builders run once each, while the header's
 * inline constants musicalScales and notesCollectionsMap are initialised, and return their tables
 * by value from literals. After that the tables are const, and the two find functions search those
 * shared maps instead of building anything. A selection number therefore has meaning only together
 * with its table: 22 is "Locrian" among the scales but "Diminished" among the collections.
 */
#include "ZRGlobal.h"

namespace ZRGlobal
{
// The names and lists below are shown to users and stored by selection number in
// presets, so they stay exactly as they are, also where a musician might expect
// another value (the 6th scales ending in 8, "Augmented" with 6, the triads called
// "Major Scale" and "Minor Scale", "Dominant" with 6).

ScalesMap makeMusicalScales()
{
    // Each row is a key, a name and semitone offsets that start at 0, rise and stay below 12, so a
    // scale fits within one octave. Key 2 with { 0, 4, 7 } on root D (2) gives pitch classes 2, 6
    // and 9: D, F# and A. Some lists occur under two keys, such as 25 and 43 or 41 and 47, so a
    // list alone does not tell which scale was selected. Keys must be unique, because a std::map
    // keeps just one of two rows with the same key and reports nothing.
    return {
        {  0, { "Chromatic", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } } },
        {  1, { "Major", { 0, 2, 4, 5, 7, 9, 11 } } },
        {  2, { "Major triad", { 0, 4, 7 } } },
        {  3, { "Major 7th", { 0, 4, 7, 11 } } },
        {  4, { "Major Dominant", { 0, 4, 7, 10 } } },
        {  5, { "Major 6th", { 0, 4, 7, 8 } } },
        {  6, { "Major 9th", { 0, 2, 4, 7, 11 } } },
        {  7, { "Major Add 9", { 0, 2, 4, 7 } } },
        {  8, { "Major Augmented", { 0, 4, 8, 11 } } },
        {  9, { "Minor", { 0, 2, 3, 5, 7, 8, 10 } } },
        { 10, { "Minor triad", { 0, 3, 7 } } },
        { 11, { "Minor 7th", { 0, 3, 7, 10 } } },
        { 12, { "Minor Major 7th", { 0, 3, 7, 11 } } },
        { 13, { "Minor 6th", { 0, 3, 7, 8 } } },
        { 14, { "Minor 9th", { 0, 2, 3, 7, 10 } } },
        { 15, { "Minor Add 9", { 0, 2, 3, 7 } } },
        { 16, { "Minor Augmented", { 0, 3, 8, 10 } } },
        { 17, { "Blues", { 0, 3, 5, 6, 7, 10 } } },
        { 18, { "Dorian", { 0, 2, 3, 5, 7, 9, 10 } } },
        { 19, { "Mixolydian", { 0, 2, 4, 5, 7, 9, 10 } } },
        { 20, { "Phrygian", { 0, 1, 3, 5, 7, 8, 10 } } },
        { 21, { "Lydian", { 0, 2, 4, 6, 7, 9, 11 } } },
        { 22, { "Locrian", { 0, 1, 3, 5, 6, 8, 10 } } },
        { 23, { "Harmonic Minor", { 0, 2, 3, 5, 7, 8, 11 } } },
        { 24, { "Melodic Minor", { 0, 2, 3, 5, 7, 9, 11 } } },
        { 25, { "Pentatonic Neutral", { 0, 2, 5, 7, 10 } } },
        { 26, { "Pentatonic Minor", { 0, 3, 5, 7, 10 } } },
        { 27, { "Pentatonic Major", { 0, 2, 4, 7, 9 } } },
        { 28, { "Dim Half", { 0, 1, 3, 4, 6, 7, 10 } } },
        { 29, { "Dim Whole", { 0, 2, 3, 5, 6, 8, 9, 11 } } },
        { 30, { "Augmented", { 0, 3, 4, 6, 8, 11 } } },
        { 31, { "Roumanian Minor", { 0, 2, 3, 6, 7, 9, 10 } } },
        { 32, { "Spanish - Gypsy", { 0, 1, 4, 5, 7, 8, 10 } } },
        { 33, { "Diatonic", { 0, 2, 4, 5, 7, 9 } } },
        { 34, { "Double Harmonic", { 0, 1, 4, 5, 7, 8, 10 } } },
        { 35, { "Eight-Tone Spanish", { 0, 1, 3, 4, 5, 6, 8, 10 } } },
        { 36, { "Enigmatic", { 0, 1, 4, 6, 8, 10, 11 } } },
        { 37, { "Algerian", { 0, 2, 3, 5, 6, 7, 8, 11 } } },
        { 38, { "Arabian A", { 0, 2, 3, 5, 6, 8, 9, 11 } } },
        { 39, { "Arabian B", { 0, 2, 4, 5, 6, 8, 10 } } },
        { 40, { "Balinese", { 0, 1, 3, 7, 8 } } },
        { 41, { "Byzantine", { 0, 1, 4, 5, 7, 8, 11 } } },
        { 42, { "Chinese", { 0, 4, 6, 7, 11 } } },
        { 43, { "Egyptian", { 0, 2, 5, 7, 10 } } },
        { 44, { "Hindu", { 0, 2, 4, 5, 7, 8, 10 } } },
        { 45, { "Hirajoshi", { 0, 2, 3, 7, 8 } } },
        { 46, { "Hungarian Gypsy", { 0, 2, 3, 6, 7, 8, 11 } } },
        { 47, { "H.Gypsy - Persian", { 0, 1, 4, 5, 7, 8, 11 } } },
        { 48, { "Japanese A", { 0, 1, 5, 7, 8 } } },
        { 49, { "Japanese B", { 0, 2, 5, 7, 8 } } },
        { 50, { "Persian", { 0, 1, 4, 5, 6, 8, 11 } } },
        { 51, { "Prometheus", { 0, 2, 4, 6, 9, 10 } } },
        { 52, { "Six-Tone Symetrical", { 0, 1, 4, 5, 8, 9 } } },
        { 53, { "Super Locrian", { 0, 1, 3, 4, 6, 8, 10 } } },
        { 54, { "Wholetone", { 0, 2, 4, 6, 8, 10 } } },
        { 55, { "Diminished", { 0, 3, 6, 9 } } },
        { 56, { "Half Diminished", { 0, 3, 6, 10 } } },
        { 57, { "Custom", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } } }
    };
}

// Runs during static initialisation, so it should keep to literals: a global defined in another
// source file might not be constructed yet.
NotesCollectionsMap makeNotesCollectionsMap()
{
    // Unlike the scales, these offsets may pass the octave: "Major9" ends in 14, which is 12 + 2,
    // and "brannockNotes" reaches 36. Code that uses them as an index into twelve pitch classes
    // has to reduce them first, for example 14 % 12 = 2. numNoteCollections returns the size of
    // this map, which equals the highest key plus one only while the keys run from 0 without gaps.
    // A new row therefore belongs at the end with key 58; inserting one earlier and renumbering
    // would change what stored selections mean.
    return {
        {  0, { "Major", { 0, 2, 4, 5, 7, 9, 11 } } },
        {  1, { "Minor", { 0, 2, 3, 5, 7, 8, 10 } } },
        {  2, { "Blues", { 0, 3, 5, 6, 7, 10 } } },
        {  3, { "magicNotes", { 0, 2, 4, 6, 9, 11, 12, 14, 16, 18, 20, 21, 23, 25, 28, 30 } } },
        {  4, { "brannockNotes", { 0, 2, 4, 7, 11, 12, 14, 16, 19, 23, 24, 26, 28, 31, 35, 36 } } },
        {  5, { "Major Scale", { 0, 4, 7 } } },
        {  6, { "Major6", { 0, 4, 7, 9 } } },
        {  7, { "Major7", { 0, 4, 7, 11 } } },
        {  8, { "Major9", { 0, 4, 7, 11, 14 } } },
        {  9, { "Minor Scale", { 0, 3, 7 } } },
        { 10, { "Minor/Major7", { 0, 3, 7, 11 } } },
        { 11, { "Minor6", { 0, 3, 7, 9 } } },
        { 12, { "Minor7", { 0, 3, 7, 10 } } },
        { 13, { "Minor9", { 0, 3, 7, 10, 14 } } },
        { 14, { "Minor7#5", { 0, 3, 8, 10 } } },
        { 15, { "Minor7b9", { 0, 3, 7, 10, 13 } } },
        { 16, { "Minor/Major9", { 0, 3, 7, 11, 14 } } },
        { 17, { "Augmented", { 0, 4, 8 } } },
        { 18, { "Augmented9", { 0, 4, 8, 10, 14 } } },
        { 19, { "AugmentedMajor7", { 0, 4, 8, 11 } } },
        { 20, { "Augmented7(7#5)", { 0, 4, 8, 10 } } },
        { 21, { "AugmentedMajor9", { 0, 4, 8, 11, 14 } } },
        { 22, { "Diminished", { 0, 3, 6 } } },
        { 23, { "Diminished7", { 0, 3, 6, 9 } } },
        { 24, { "Diminished9", { 0, 3, 6, 9, 14 } } },
        { 25, { "DiminishedMinor9", { 0, 3, 6, 9, 13 } } },
        { 26, { "HalfDiminished7(m7b5)", { 0, 3, 6, 10 } } },
        { 27, { "HalfDiminished9", { 0, 3, 6, 10, 14 } } },
        { 28, { "HalfDimMinor9", { 0, 3, 6, 10, 13 } } },
        { 29, { "Dominant", { 0, 4, 6, 10 } } },
        { 30, { "Dominant7", { 0, 4, 7, 10 } } },
        { 31, { "Dominant9", { 0, 4, 7, 10, 14 } } },
        { 32, { "Dominant7b9", { 0, 4, 7, 10, 13 } } },
        { 33, { "Dominant7#9", { 0, 4, 7, 10, 15 } } },
        { 34, { "Dominant7#5b9", { 0, 4, 8, 10, 13 } } },
        { 35, { "add9", { 0, 4, 7, 14 } } },
        { 36, { "add11", { 0, 4, 7, 17 } } },
        { 37, { "6add9", { 0, 4, 7, 9, 14 } } },
        { 38, { "7add11", { 0, 4, 7, 10, 17 } } },
        { 39, { "7add13", { 0, 4, 7, 9, 10 } } },
        { 40, { "madd9", { 0, 3, 7, 14 } } },
        { 41, { "madd11", { 0, 3, 7, 17 } } },
        { 42, { "m6add9", { 0, 3, 7, 9, 14 } } },
        { 43, { "m7add11", { 0, 3, 7, 10, 17 } } },
        { 44, { "m7add13", { 0, 3, 7, 9, 10 } } },
        { 45, { "maj7add11", { 0, 4, 7, 11, 17 } } },
        { 46, { "mMaj7add11", { 0, 3, 7, 11, 17 } } },
        { 47, { "Maj7add13", { 0, 4, 7, 9, 11 } } },
        { 48, { "Maj7Sus4", { 0, 5, 7, 11 } } },
        { 49, { "mMaj7add13#Suspended", { 0, 3, 7, 9, 11 } } },
        { 50, { "Sus2", { 0, 2, 7 } } },
        { 51, { "Sus4", { 0, 5, 7 } } },
        { 52, { "6Sus4", { 0, 5, 7, 9 } } },
        { 53, { "7Sus4", { 0, 5, 7, 10 } } },
        { 54, { "7Sus4b9", { 0, 5, 7, 10, 13 } } },
        { 55, { "9Sus4", { 0, 5, 7, 10, 14 } } },
        { 56, { "Maj9Sus4", { 0, 5, 7, 11, 14 } } },
        { 57, { "Chromatic", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } } }
    };
}

// The pointer leads into the shared table itself, so callers must not delete it. It stays valid
// until the table is destroyed at program exit, since nothing is added or removed after start-up.
const ZRScaleType* findMusicalScale (int key) noexcept
{
    // find reports a missing key through end(), whereas at() would throw, and an exception leaving
    // a noexcept function ends the program.
    const auto found = musicalScales.find (key);
    // The end iterator must not be dereferenced, so the test comes first: key 57 yields the
    // "Custom" entry, while -1 or 58 yields nullptr.
    return found != musicalScales.end() ? &found->second : nullptr;
}

// Works on notesCollectionsMap as findMusicalScale does on its table, with the same lifetime for
// the returned pointer.
const ZRNotesCollections* findNotesCollection (int key) noexcept
{
    const auto found = notesCollectionsMap.find (key);
    // Callers have to test for nullptr before reading the entry, because a key outside 0 to 57 is
    // not clamped to a neighbouring one.
    return found != notesCollectionsMap.end() ? &found->second : nullptr;
}
}
