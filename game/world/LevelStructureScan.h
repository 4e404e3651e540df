// The structural pre-scan of a level file: before RapidXML (which recurses once per level
// of nesting) sees a shared, possibly hostile text, the reader measures how deep its
// elements nest, and when the parser refuses a document that ends too early, names the
// element that is never closed. Called by the level reader (LevelReader.cpp) only.
#pragma once
#include <cstddef>
#include <string>

// Real levels nest six deep; anything far deeper is refused before the XML parser,
// which recurses once per level, ever sees it.
inline constexpr int kMaxElementDepth = 64;

// The element a document that ends too early never closes: its name and the offset of
// its start tag. False when the text shows no such element.
bool findUnclosedElement(const char* text, std::string& name, std::size_t& offset);

// The deepest element nesting of the document as the XML parser will see it, scanning
// no further than the first element deeper than `stopAbove` (its offset goes to
// `stopOffset`) or the first point where the parser would reject the text.
int scanElementDepth(const char* text, int stopAbove, std::size_t* stopOffset = nullptr);
