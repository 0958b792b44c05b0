/*
 * Tests ExpandShaderIncludes on included files held in memory, so no shader folder has to exist on
 * disk. The expander asks a reader callback for the text of a named file and gives its result and
 * its message in two separate strings. The tests compare the whole expanded text with its #line
 * directives, a text that must come back as it is, and the exact message of includes that fail.
 */
#include "render/ShaderSourceIncludes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Included files from a table.
ShaderIncludeReader Files(std::map<std::string, std::string> files)
{
    // The map is captured by value because the parameter is gone once Files returns; a capture by
    // reference would dangle when the expander calls the reader.
    return [files](const std::string& name, std::string* text) {
        const auto it = files.find(name);
        if (it == files.end())
            return false;
        *text = it->second;
        return true;
    };
}

TEST(ShaderSourceIncludesTest, IncludesAreTakenInOnceWithLineDirectives)
{
    const auto read = Files({{"A.glsli", "#include \"B.glsli\"\nfloat a;\n"},
                             {"B.glsli", "float b;"},
                             {"C.glsli", "  #  include   \"B.glsli\"  \nfloat c;\n"}});
    std::string out, error;
    ASSERT_TRUE(ExpandShaderIncludes("#include \"A.glsli\"\n#include \"C.glsli\"\nvoid main() {}\n", "P.glsl", read,
                                     &out, &error))
        << error;
    // A is source 1, B (taken in by A) source 2, C source 3; the second
    // include of B is dropped, its line kept blank; after each included file
    // the includer's numbering goes on from the next line.
    EXPECT_EQ(out, "#line 1 1\n"
                   "#line 1 2\n"
                   "float b;\n"
                   "#line 2 1\n"
                   "float a;\n"
                   "#line 2 0\n"
                   "#line 1 3\n"
                   "\n"
                   "float c;\n"
                   "#line 3 0\n"
                   "void main() {}\n");
}

TEST(ShaderSourceIncludesTest, ATextWithoutIncludesStaysAsItIs)
{
    std::string out, error;
    ASSERT_TRUE(ExpandShaderIncludes("// #include \"X.glsli\" in a comment\nvoid main() {}\n", "P.glsl", Files({}),
                                     &out, &error));
    EXPECT_EQ(out, "// #include \"X.glsli\" in a comment\nvoid main() {}\n");
}

TEST(ShaderSourceIncludesTest, BadIncludesFailNamingTheFileAndLine)
{
    // Despite the names there is no cycle here, only a chain. Loop is level 1, Loop2 level 2 and
    // Deep1 to Deep6 levels 3 to 8, so Deep7 would be level 9. The error names Deep6, the file
    // that holds the include one level too deep.
    const auto read = Files({{"Loop.glsli", "#include \"Loop2.glsli\"\n"},
                             {"Loop2.glsli", "#include \"Deep1.glsli\"\n"},
                             {"Deep1.glsli", "#include \"Deep2.glsli\"\n"},
                             {"Deep2.glsli", "#include \"Deep3.glsli\"\n"},
                             {"Deep3.glsli", "#include \"Deep4.glsli\"\n"},
                             {"Deep4.glsli", "#include \"Deep5.glsli\"\n"},
                             {"Deep5.glsli", "#include \"Deep6.glsli\"\n"},
                             {"Deep6.glsli", "#include \"Deep7.glsli\"\n"},
                             {"Deep7.glsli", "float x;\n"}});
    struct Case {
        const char* Source;
        const char* Error;
    };
    // The table has no "../secret" or "sub/A.glsli" either, but the message is about the name and
    // not "cannot read", so the name is checked before the reader's answer counts.
    const Case cases[] = {
        {"float a;\n#include \"Missing.glsli\"\n", "P.glsl(2): cannot read \"Missing.glsli\""},
        {"#include \"../secret\"\n", "P.glsl(1): an include must name a file of the shader folder in quotes"},
        {"#include \"sub/A.glsli\"\n", "P.glsl(1): an include must name a file of the shader folder in quotes"},
        {"#include <A.glsli>\n", "P.glsl(1): an include must name a file of the shader folder in quotes"},
        {"#include \"A.glsli\" extra\n", "P.glsl(1): an include must name a file of the shader folder in quotes"},
        {"#include \"\"\n", "P.glsl(1): an include must name a file of the shader folder in quotes"},
        {"#include \"Loop.glsli\"\n", "Deep6.glsli(1): includes nest too deep"},
    };
    for (const Case& c : cases) {
        // A preset value shows that a failure leaves the output string alone, even when some lines
        // were already expanded.
        std::string out = "untouched", error;
        EXPECT_FALSE(ExpandShaderIncludes(c.Source, "P.glsl", read, &out, &error)) << c.Source;
        EXPECT_EQ(error, c.Error) << c.Source;
        EXPECT_EQ(out, "untouched") << c.Source;
    }
}

} // namespace
