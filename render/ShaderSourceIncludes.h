#pragma once
// Our vertex and pixel programs share blocks of GLSL: a line
//     #include "Common.glsli"
// in a program's source takes in the named file's text. The sample data
// generator expands the includes when it packs the programs, so every entry
// of the shader archive is a whole program, as the device compiles it.
//
// Names are plain file names (letters, digits, '_', '-', '.'; no folders).
// Each file is taken in once: a later include of it is dropped. Includes
// nest up to eight deep. "#line" directives keep the driver's messages
// pointing at the right file and line: the program is source 0, each
// included file the next number in the order it was first taken in.
#include <functional>
#include <string>

// Reads an included file's text; false when there is none.
using ShaderIncludeReader = std::function<bool(const std::string& name, std::string* text)>;

// True with the expanded text of the program `source` (from the file
// `sourceName`) in `out`; false with a message naming the file and line in
// `error` for an include that cannot be read, a name that is not a plain
// file name, a malformed include line or nesting that is too deep.
bool ExpandShaderIncludes(const std::string& source, const std::string& sourceName, const ShaderIncludeReader& read,
                          std::string* out, std::string* error);
