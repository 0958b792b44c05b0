#pragma once
// How many constant registers a program reads, found from its text, so that
// the layer declares and sends only that much of each register file.
#include <cstdint>
#include <string>

// One more than the highest register of the array `file` ("vc" or "pc") that
// the GLSL text `body` can index: every index must be a constant expression
// of whole numbers, integer #defines and + - * ( ) (also through the
// arguments of function-like #defines). Answers `fileSize` when an index is
// not such an expression, reaches `fileSize` or more, or the array is used
// other than by indexing it; 0 when the text never names it. A count found
// from the text is an upper bound: registers named by #defines that the
// program does not use are counted too.
uint32_t GfxConstantRegistersRead(const std::string& body, const char* file, uint32_t fileSize);
