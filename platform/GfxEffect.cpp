/*
 * Turns a text of parameters, programs and techniques into objects that set up the graphics device
 * for drawing. Lexer cuts the text into tokens, EffectParser builds the tables from them, and
 * GfxEffect::Create then has the device make each program, with macros that give registers the
 * parameters' names. At run time SetTechnique picks a technique, Begin opens it, BeginPass sets
 * one pass's states and sends the parameters, and EndPass and End close it. m_Begun and m_Pass
 * record how far that sequence has got: a setter called outside a pass only stores its value,
 * while inside one it also sends it. Handles are addresses of the effect's own objects, so they
 * hold only while the effect lives.
 */
#include "platform/GfxEffect.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>

// Held through a unique_ptr in the effect's table, so its address stays the same while the table
// grows; the assignments of the passes point straight at it.
struct GfxEffect::Program {
    std::string Name;
    bool Pixel = false;
    std::string Code;
    // Null until GfxEffect::Create has the device make it after the whole text is parsed. The
    // effect owns this reference and releases it in its destructor.
    GfxShader* Shader = nullptr;
};

// A named value and the places on the device it goes to. The value lives here between draws;
// ApplyParameters copies it out.
struct GfxEffect::Parameter {
    enum class Type { Float, Float4, Float4x4, Texture } Kind = Type::Float4;
    std::string Name;
    struct Binding {
        char Space; // 'v' vertex register, 'p' pixel register, 's' sampler
        uint32_t Index;
    };
    // One parameter may feed several places, for example a vertex and a pixel register. With no
    // binding the value is only stored and never sent.
    std::vector<Binding> Bindings;
    // Room for the largest type. A float uses the first value, a float4 the first four, and a
    // float4x4 all sixteen, row by row; they are turned into columns only on the way to the
    // registers.
    float Values[16] = {};
    // An owned reference, taken in SetTexture; used only when the kind is Texture and null until
    // one is set.
    GfxTexture* Texture = nullptr;
};

// One line of a pass, already resolved to numbers, so that BeginPass needs no name lookup.
struct GfxEffect::Assignment {
    enum class Target { Render, Sampler, Stage, VertexProgram, PixelProgram } What = Target::Render;
    uint32_t Index = 0; // sampler or stage
    uint32_t State = 0;
    // The raw 32 bits the device call takes. A float state such as DepthBias holds the bit pattern
    // of the float, not a converted whole number.
    uint32_t Value = 0;
    // Read only for the two program targets, where null means that the pass unbinds the program
    // (written as null in the text).
    const Program* Code = nullptr;
};

struct GfxEffect::Pass {
    std::string Name;
    // Carried out in the order written, so when a pass sets one state twice the later line wins.
    std::vector<Assignment> Assignments;
};

struct GfxEffect::Technique {
    std::string Name;
    std::vector<Pass> Passes;
};

// What Begin found on the device, kept for End. The vertex and pixel programs are owned
// references, which RestoreStates or the effect's destructor releases.
struct GfxEffect::Saved {
    std::vector<std::pair<uint32_t, uint32_t>> Render;
    std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> Sampler, Stage;
    GfxShader* Vertex = nullptr;
    GfxShader* Pixel = nullptr;
};

namespace {

// Says which words of kValues a state accepts and how a number written for it is encoded: Float
// stores float bits, the other kinds a whole number. Number and Float have no words in kValues, so
// those states take numbers only.
enum class ValueKind { Bool, Number, Float, Blend, BlendOp, Cmp, Cull, Fill, StencilOp, Address, Filter, TextureOp, TextureArg };

struct StateName {
    const char* Name;
    uint32_t State;
    ValueKind Kind;
};

// Names are matched exactly, upper and lower case included. A new state needs a row here with the
// right kind; a float state marked Number would refuse 0.5 and store 1 as the integer 1 instead of
// 0x3F800000.
const StateName kRenderStates[] = {
    {"ZEnable", kRsZEnable, ValueKind::Bool},
    {"FillMode", kRsFillMode, ValueKind::Fill},
    {"ZWriteEnable", kRsZWriteEnable, ValueKind::Bool},
    {"AlphaTestEnable", kRsAlphaTestEnable, ValueKind::Bool},
    {"SrcBlend", kRsSrcBlend, ValueKind::Blend},
    {"DestBlend", kRsDestBlend, ValueKind::Blend},
    {"CullMode", kRsCullMode, ValueKind::Cull},
    {"ZFunc", kRsZFunc, ValueKind::Cmp},
    {"AlphaRef", kRsAlphaRef, ValueKind::Number},
    {"AlphaFunc", kRsAlphaFunc, ValueKind::Cmp},
    {"AlphaBlendEnable", kRsAlphaBlendEnable, ValueKind::Bool},
    {"FogEnable", kRsFogEnable, ValueKind::Bool},
    {"SpecularEnable", kRsSpecularEnable, ValueKind::Bool},
    {"FogColor", kRsFogColor, ValueKind::Number},
    {"StencilEnable", kRsStencilEnable, ValueKind::Bool},
    {"StencilFail", kRsStencilFail, ValueKind::StencilOp},
    {"StencilZFail", kRsStencilZFail, ValueKind::StencilOp},
    {"StencilPass", kRsStencilPass, ValueKind::StencilOp},
    {"StencilFunc", kRsStencilFunc, ValueKind::Cmp},
    {"StencilRef", kRsStencilRef, ValueKind::Number},
    {"StencilMask", kRsStencilMask, ValueKind::Number},
    {"StencilWriteMask", kRsStencilWriteMask, ValueKind::Number},
    {"TextureFactor", kRsTextureFactor, ValueKind::Number},
    {"Lighting", kRsLighting, ValueKind::Bool},
    {"PointSize", kRsPointSize, ValueKind::Float},
    {"PointSpriteEnable", kRsPointSpriteEnable, ValueKind::Bool},
    {"MultisampleAntialias", kRsMultisampleAntialias, ValueKind::Bool},
    {"ColorWriteEnable", kRsColorWriteEnable, ValueKind::Number},
    {"BlendOp", kRsBlendOp, ValueKind::BlendOp},
    {"ScissorTestEnable", kRsScissorTestEnable, ValueKind::Bool},
    {"SlopeScaleDepthBias", kRsSlopeScaleDepthBias, ValueKind::Float},
    {"TwoSidedStencilMode", kRsTwoSidedStencilMode, ValueKind::Bool},
    {"DepthBias", kRsDepthBias, ValueKind::Float},
    {"SeparateAlphaBlendEnable", kRsSeparateAlphaBlendEnable, ValueKind::Bool},
    {"SrcBlendAlpha", kRsSrcBlendAlpha, ValueKind::Blend},
    {"DestBlendAlpha", kRsDestBlendAlpha, ValueKind::Blend},
    {"BlendOpAlpha", kRsBlendOpAlpha, ValueKind::BlendOp},
};

const StateName kSamplerStates[] = {
    {"AddressU", kSampAddressU, ValueKind::Address},   {"AddressV", kSampAddressV, ValueKind::Address},
    {"AddressW", kSampAddressW, ValueKind::Address},   {"BorderColor", kSampBorderColor, ValueKind::Number},
    {"MagFilter", kSampMagFilter, ValueKind::Filter},  {"MinFilter", kSampMinFilter, ValueKind::Filter},
    {"MipFilter", kSampMipFilter, ValueKind::Filter},  {"MaxMipLevel", kSampMaxMipLevel, ValueKind::Number},
};

const StateName kStageStates[] = {
    {"ColorOp", kTssColorOp, ValueKind::TextureOp},       {"ColorArg0", kTssColorArg0, ValueKind::TextureArg},
    {"ColorArg1", kTssColorArg1, ValueKind::TextureArg},  {"ColorArg2", kTssColorArg2, ValueKind::TextureArg},
    {"AlphaOp", kTssAlphaOp, ValueKind::TextureOp},       {"AlphaArg0", kTssAlphaArg0, ValueKind::TextureArg},
    {"AlphaArg1", kTssAlphaArg1, ValueKind::TextureArg},  {"AlphaArg2", kTssAlphaArg2, ValueKind::TextureArg},
    {"ResultArg", kTssResultArg, ValueKind::TextureArg},  {"TexCoordIndex", kTssTexCoordIndex, ValueKind::Number},
};

struct ValueName {
    ValueKind Kind;
    const char* Name;
    uint32_t Value;
};

// The same word may stand under several kinds with a value for each: Zero is both a blend factor
// and a stencil operation, and None is both a cull mode and a filter. A lookup therefore has to
// match the kind as well as the word.
const ValueName kValues[] = {
    {ValueKind::Bool, "True", 1}, {ValueKind::Bool, "False", 0},
    {ValueKind::Blend, "Zero", kBlendZero}, {ValueKind::Blend, "One", kBlendOne},
    {ValueKind::Blend, "SrcColor", kBlendSrcColor}, {ValueKind::Blend, "InvSrcColor", kBlendInvSrcColor},
    {ValueKind::Blend, "SrcAlpha", kBlendSrcAlpha}, {ValueKind::Blend, "InvSrcAlpha", kBlendInvSrcAlpha},
    {ValueKind::Blend, "DestAlpha", kBlendDestAlpha}, {ValueKind::Blend, "InvDestAlpha", kBlendInvDestAlpha},
    {ValueKind::Blend, "DestColor", kBlendDestColor}, {ValueKind::Blend, "InvDestColor", kBlendInvDestColor},
    {ValueKind::BlendOp, "Add", kBlendOpAdd}, {ValueKind::BlendOp, "Subtract", kBlendOpSubtract},
    {ValueKind::BlendOp, "RevSubtract", kBlendOpRevSubtract}, {ValueKind::BlendOp, "Min", kBlendOpMin},
    {ValueKind::BlendOp, "Max", kBlendOpMax},
    {ValueKind::Cmp, "Never", kCmpNever}, {ValueKind::Cmp, "Less", kCmpLess}, {ValueKind::Cmp, "Equal", kCmpEqual},
    {ValueKind::Cmp, "LessEqual", kCmpLessEqual}, {ValueKind::Cmp, "Greater", kCmpGreater},
    {ValueKind::Cmp, "NotEqual", kCmpNotEqual}, {ValueKind::Cmp, "GreaterEqual", kCmpGreaterEqual},
    {ValueKind::Cmp, "Always", kCmpAlways},
    {ValueKind::Cull, "None", kCullNone}, {ValueKind::Cull, "CW", kCullCw}, {ValueKind::Cull, "CCW", kCullCcw},
    {ValueKind::Fill, "Point", kFillPoint}, {ValueKind::Fill, "Wireframe", kFillWireframe},
    {ValueKind::Fill, "Solid", kFillSolid},
    {ValueKind::StencilOp, "Keep", kStencilKeep}, {ValueKind::StencilOp, "Zero", kStencilZero},
    {ValueKind::StencilOp, "Replace", kStencilReplace}, {ValueKind::StencilOp, "IncrSat", kStencilIncrSat},
    {ValueKind::StencilOp, "DecrSat", kStencilDecrSat}, {ValueKind::StencilOp, "Invert", kStencilInvert},
    {ValueKind::StencilOp, "Incr", kStencilIncr}, {ValueKind::StencilOp, "Decr", kStencilDecr},
    {ValueKind::Address, "Wrap", kAddressWrap}, {ValueKind::Address, "Mirror", kAddressMirror},
    {ValueKind::Address, "Clamp", kAddressClamp}, {ValueKind::Address, "Border", kAddressBorder},
    {ValueKind::Filter, "None", kFilterNone}, {ValueKind::Filter, "Point", kFilterPoint},
    {ValueKind::Filter, "Linear", kFilterLinear}, {ValueKind::Filter, "Anisotropic", kFilterAnisotropic},
    {ValueKind::TextureOp, "Disable", kTopDisable}, {ValueKind::TextureOp, "SelectArg1", kTopSelectArg1},
    {ValueKind::TextureOp, "SelectArg2", kTopSelectArg2}, {ValueKind::TextureOp, "Modulate", kTopModulate},
    {ValueKind::TextureOp, "Modulate2x", kTopModulate2x}, {ValueKind::TextureOp, "Modulate4x", kTopModulate4x},
    {ValueKind::TextureOp, "Add", kTopAdd}, {ValueKind::TextureOp, "Subtract", kTopSubtract},
    {ValueKind::TextureOp, "BlendTextureAlpha", kTopBlendTextureAlpha},
    {ValueKind::TextureOp, "BlendFactorAlpha", kTopBlendFactorAlpha},
    {ValueKind::TextureOp, "BlendTextureAlphaPM", kTopBlendTextureAlphaPm},
    {ValueKind::TextureOp, "BlendDiffuseAlpha", kTopBlendDiffuseAlpha},
    {ValueKind::TextureArg, "Diffuse", kTaDiffuse}, {ValueKind::TextureArg, "Current", kTaCurrent},
    {ValueKind::TextureArg, "Texture", kTaTexture}, {ValueKind::TextureArg, "TFactor", kTaTFactor},
    {ValueKind::TextureArg, "Specular", kTaSpecular}, {ValueKind::TextureArg, "Temp", kTaTemp},
    {ValueKind::TextureArg, "Constant", kTaConstant},
};

// Splits the effect text into tokens; a program's code between "{{" and
// "}}" is one token.
class Lexer {
public:
    Lexer(const char* text, size_t length) : m_Text(text, length) {}

    struct Token {
        enum class Kind { End, Word, Number, Symbol, Code } What = Kind::End;
        std::string Text;
        int Line = 0;
    };

    // Skips blanks and comments, then takes one token and leaves m_Pos just behind it. At the end
    // of the text it keeps answering End, so a parser that reads too far meets End again and not
    // stray characters.
    Token Next()
    {
        SkipSpace();
        Token t;
        // Read after SkipSpace, so the number is that of the line the token starts on, even for
        // code that spans many lines.
        t.Line = m_Line;
        if (m_Pos >= m_Text.size())
            return t;
        const char c = m_Text[m_Pos];
        // Two braces with nothing between them open code wherever they stand, so a technique's own
        // braces must not be written directly together. The code ends at the first pair of closing
        // braces, so nested blocks in a program need a space or a line break between theirs.
        if (c == '{' && m_Pos + 1 < m_Text.size() && m_Text[m_Pos + 1] == '{') {
            const size_t end = m_Text.find("}}", m_Pos + 2);
            t.What = Token::Kind::Code;
            if (end == std::string::npos) {
                t.Text = m_Text.substr(m_Pos + 2);
                m_Pos = m_Text.size();
                // Reported as End so that the parser's loops stop; the flag set next is what tells
                // this case from a proper end of the text.
                t.What = Token::Kind::End;
                m_Unterminated = true;
                return t;
            }
            t.Text = m_Text.substr(m_Pos + 2, end - m_Pos - 2);
            // The code is jumped over in one step, so its line breaks are counted here; without
            // this, errors after a program would name lines too early.
            CountLines(m_Pos, end + 2);
            m_Pos = end + 2;
            return t;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            const size_t start = m_Pos;
            while (m_Pos < m_Text.size() &&
                   (std::isalnum(static_cast<unsigned char>(m_Text[m_Pos])) || m_Text[m_Pos] == '_'))
                ++m_Pos;
            t.What = Token::Kind::Word;
            t.Text = m_Text.substr(start, m_Pos - start);
            return t;
        }
        // One character of look-ahead decides whether a sign or a dot starts a number: -1, +.5 and
        // .5 do, while a lone dot, as in Sampler[0].MinFilter, stays a symbol.
        const char after = m_Pos + 1 < m_Text.size() ? m_Text[m_Pos + 1] : '\0';
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            ((c == '-' || c == '+' || c == '.') && (std::isdigit(static_cast<unsigned char>(after)) || after == '.'))) {
            const size_t start = m_Pos;
            ++m_Pos;
            // Takes letters too, so that 0xFF is one token. Whether the whole token is a valid
            // number is left to the strtof and strtoll checks, which refuse leftovers: 12abc is
            // one token here and fails there.
            while (m_Pos < m_Text.size() &&
                   (std::isalnum(static_cast<unsigned char>(m_Text[m_Pos])) || m_Text[m_Pos] == '.'))
                ++m_Pos;
            t.What = Token::Kind::Number;
            t.Text = m_Text.substr(start, m_Pos - start);
            return t;
        }
        t.What = Token::Kind::Symbol;
        t.Text = std::string(1, c);
        ++m_Pos;
        return t;
    }
    bool Unterminated() const { return m_Unterminated; }

private:
    void CountLines(size_t from, size_t to)
    {
        for (size_t i = from; i < to && i < m_Text.size(); ++i)
            if (m_Text[i] == '\n')
                ++m_Line;
    }
    void SkipSpace()
    {
        while (m_Pos < m_Text.size()) {
            const char c = m_Text[m_Pos];
            if (c == '\n') {
                ++m_Line;
                ++m_Pos;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++m_Pos;
            } else if (c == '/' && m_Pos + 1 < m_Text.size() && m_Text[m_Pos + 1] == '/') {
                while (m_Pos < m_Text.size() && m_Text[m_Pos] != '\n')
                    ++m_Pos;
            } else {
                break;
            }
        }
    }

    std::string m_Text;
    size_t m_Pos = 0;
    int m_Line = 1;
    bool m_Unterminated = false;
};

// Reads the whole token or fails; the check on the end pointer refuses trailing characters. For a
// Float state the bits of the float are copied, so 1 becomes 0x3F800000.
bool ParseNumber(const std::string& text, ValueKind kind, uint32_t* out)
{
    char* end = nullptr;
    if (kind == ValueKind::Float) {
        const float f = std::strtof(text.c_str(), &end);
        if (!end || *end)
            return false;
        std::memcpy(out, &f, 4);
        return true;
    }
    // Base 0 takes the base from the prefix: 0xFF is 255 and 010 is 8. The range covers both
    // signed and unsigned 32-bit values, so -1 is stored as 0xFFFFFFFF. A number too long for 64
    // bits is clamped by strtoll and then fails the range check.
    const long long v = std::strtoll(text.c_str(), &end, 0);
    if (!end || *end || v < -2147483648LL || v > 0xFFFFFFFFLL)
        return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

// A number is accepted for a state of any kind and is not checked against the named values; a word
// must belong to the state's own kind.
bool ParseValue(const std::string& text, bool isNumber, ValueKind kind, uint32_t* out)
{
    if (isNumber)
        return ParseNumber(text, kind, out);
    for (const ValueName& v : kValues) {
        if (v.Kind == kind && text == v.Name) {
            *out = v.Value;
            return true;
        }
    }
    return false;
}

const StateName* FindState(const StateName* begin, const StateName* end, const std::string& name)
{
    for (const StateName* s = begin; s != end; ++s)
        if (name == s->Name)
            return s;
    return nullptr;
}

// The parser fills the effect's tables; each error names the line.
class EffectParser {
public:
    // Loads the first token. From here on m_Token is the token not yet consumed, and each parsing
    // method leaves it on the first token after what it read.
    EffectParser(const char* text, size_t length) : m_Lexer(text, length) { Advance(); }

    // Reads definitions until the text ends or an error is set. Programs must come before the
    // techniques that name them, because a pass looks its program up in the table built so far.
    // After a failure the tables may hold the definitions read before it; Create throws the whole
    // effect away in that case.
    bool Parse(std::vector<std::unique_ptr<GfxEffect::Program>>* programs,
               std::vector<std::unique_ptr<GfxEffect::Parameter>>* parameters,
               std::vector<std::unique_ptr<GfxEffect::Technique>>* techniques)
    {
        m_Programs = programs;
        while (m_Token.What != Lexer::Token::Kind::End && m_Error.empty()) {
            if (IsWord("parameter")) {
                Advance();
                auto p = std::make_unique<GfxEffect::Parameter>();
                if (!ParseParameter(p.get()))
                    break;
                parameters->push_back(std::move(p));
            } else if (IsWord("program")) {
                Advance();
                auto p = std::make_unique<GfxEffect::Program>();
                if (!ParseProgram(p.get()))
                    break;
                programs->push_back(std::move(p));
            } else if (IsWord("technique")) {
                Advance();
                auto t = std::make_unique<GfxEffect::Technique>();
                if (!ParseTechnique(t.get()))
                    break;
                techniques->push_back(std::move(t));
            } else {
                Fail("expected parameter, program or technique");
            }
        }
        // Unclosed code reads as End and so ends the loop quietly; this turns it into an error
        // when no parsing method has already reported one.
        if (m_Lexer.Unterminated() && m_Error.empty())
            Fail("program code without its closing }}");
        return m_Error.empty();
    }
    const std::string& Error() const { return m_Error; }

private:
    void Advance() { m_Token = m_Lexer.Next(); }
    bool IsWord(const char* w) const { return m_Token.What == Lexer::Token::Kind::Word && m_Token.Text == w; }
    bool IsSymbol(char c) const
    {
        return m_Token.What == Lexer::Token::Kind::Symbol && m_Token.Text.size() == 1 && m_Token.Text[0] == c;
    }
    // Keeps only the first error, the one closest to the cause, and returns false so that a caller
    // can fail in the same statement. The line and quoted text are those of the current token, cut
    // to 40 characters because a code token can be a whole program.
    bool Fail(const std::string& what)
    {
        if (m_Error.empty())
            m_Error = "line " + std::to_string(m_Token.Line) + ": " + what +
                      (m_Token.Text.empty() ? std::string(" at the end") : " at '" + m_Token.Text.substr(0, 40) + "'");
        return false;
    }
    bool Expect(char c)
    {
        if (!IsSymbol(c))
            return Fail(std::string("expected '") + c + "'");
        Advance();
        return true;
    }
    bool Word(std::string* out)
    {
        if (m_Token.What != Lexer::Token::Kind::Word)
            return Fail("expected a name");
        *out = m_Token.Text;
        Advance();
        return true;
    }
    bool Integer(uint32_t* out)
    {
        if (m_Token.What != Lexer::Token::Kind::Number || !ParseNumber(m_Token.Text, ValueKind::Number, out))
            return Fail("expected a whole number");
        Advance();
        return true;
    }

    // Reads what follows the word parameter, such as: float4x4 World : vc(0), pc(4) = 1 0 0 0;
    // where both the bindings and the starting values may be left out.
    bool ParseParameter(GfxEffect::Parameter* p)
    {
        std::string type;
        if (!Word(&type))
            return false;
        if (type == "float")
            p->Kind = GfxEffect::Parameter::Type::Float;
        else if (type == "float4")
            p->Kind = GfxEffect::Parameter::Type::Float4;
        else if (type == "float4x4")
            p->Kind = GfxEffect::Parameter::Type::Float4x4;
        else if (type == "texture")
            p->Kind = GfxEffect::Parameter::Type::Texture;
        else
            return Fail("unknown parameter type");
        if (!Word(&p->Name))
            return false;
        if (IsSymbol(':')) {
            do {
                Advance();
                std::string space;
                uint32_t index = 0;
                if (!Word(&space) || !Expect('(') || !Integer(&index) || !Expect(')'))
                    return false;
                const bool texture = p->Kind == GfxEffect::Parameter::Type::Texture;
                // A matrix takes four registers in a row, so its first may be at most the register
                // count less 4; a float or float4 takes one register.
                const uint32_t span = p->Kind == GfxEffect::Parameter::Type::Float4x4 ? 4 : 1;
                // Compared without adding to the index, which may be as large
                // as 2^32 - 1 (or be a negative number read as one).
                if (space == "vc" && !texture && index <= kGfxVertexConstantCount - span)
                    p->Bindings.push_back({'v', index});
                else if (space == "pc" && !texture && index <= kGfxPixelConstantCount - span)
                    p->Bindings.push_back({'p', index});
                else if (space == "sampler" && texture && index < kGfxStageCount)
                    p->Bindings.push_back({'s', index});
                else
                    return Fail("binding does not fit the parameter");
            } while (IsSymbol(','));
        }
        // Takes up to 16 numbers set apart by blanks, whatever the type; values not given stay 0.
        // A seventeenth number is left unread and then refused, as the semicolon is expected in
        // its place.
        if (IsSymbol('=')) {
            Advance();
            int n = 0;
            while (m_Token.What == Lexer::Token::Kind::Number && n < 16) {
                char* end = nullptr;
                p->Values[n++] = std::strtof(m_Token.Text.c_str(), &end);
                if (!end || *end)
                    return Fail("expected a number");
                Advance();
            }
        }
        return Expect(';');
    }

    // Reads the stage, the name and the code block. The code is kept as plain text; nothing is
    // compiled until the parameters of the whole text are known, so a program may use one defined
    // further down.
    bool ParseProgram(GfxEffect::Program* p)
    {
        std::string stage;
        if (!Word(&stage))
            return false;
        if (stage != "vertex" && stage != "pixel")
            return Fail("a program is vertex or pixel");
        p->Pixel = stage == "pixel";
        // A vertex and a pixel program may share a name; two of one kind
        // would leave the passes guessing.
        for (const auto& other : *m_Programs)
            if (other->Name == m_Token.Text && other->Pixel == p->Pixel)
                return Fail("a second " + stage + " program of that name");
        if (!Word(&p->Name))
            return false;
        // Reading the name has already moved the parser on to the token after it, so the lexer
        // knows by now whether the code was closed. Checked before the token's kind, since
        // unclosed code comes back as End and would get the vaguer message below.
        if (m_Lexer.Unterminated())
            return Fail("program code without its closing }}");
        if (m_Token.What != Lexer::Token::Kind::Code)
            return Fail("expected the program's code between {{ and }}");
        p->Code = m_Token.Text;
        Advance();
        return true;
    }

    // A technique holds one or more passes and nothing else; any other word after the last pass
    // fails at the closing brace.
    bool ParseTechnique(GfxEffect::Technique* t)
    {
        if (!Word(&t->Name) || !Expect('{'))
            return false;
        while (IsWord("pass")) {
            Advance();
            GfxEffect::Pass pass;
            if (!Word(&pass.Name) || !Expect('{'))
                return false;
            // Ends on unfinished text as well: at End, ParseAssignment finds no name and fails.
            while (!IsSymbol('}')) {
                GfxEffect::Assignment a;
                if (!ParseAssignment(&a))
                    return false;
                pass.Assignments.push_back(a);
            }
            Advance();
            t->Passes.push_back(std::move(pass));
        }
        if (t->Passes.empty())
            return Fail("a technique needs a pass");
        return Expect('}');
    }

    // Reads one of three forms: a render state (ZEnable = True;), an indexed one
    // (Sampler[0].MinFilter = Linear; or Stage[1].ColorOp = Add;), or a program choice
    // (PixelProgram = Glow;).
    bool ParseAssignment(GfxEffect::Assignment* a)
    {
        std::string name;
        if (!Word(&name))
            return false;
        const StateName* state = nullptr;
        if (name == "Sampler" || name == "Stage") {
            const bool sampler = name == "Sampler";
            uint32_t index = 0;
            // The last step overwrites name with the state after the dot, so the table lookup and
            // the error messages below use that and not the word Sampler or Stage.
            if (!Expect('[') || !Integer(&index) || !Expect(']') || !Expect('.') || !Word(&name))
                return false;
            if (index >= kGfxStageCount)
                return Fail("no such stage");
            a->What = sampler ? GfxEffect::Assignment::Target::Sampler : GfxEffect::Assignment::Target::Stage;
            a->Index = index;
            state = sampler ? FindState(std::begin(kSamplerStates), std::end(kSamplerStates), name)
                            : FindState(std::begin(kStageStates), std::end(kStageStates), name);
        } else if (name == "VertexProgram" || name == "PixelProgram") {
            const bool pixel = name == "PixelProgram";
            a->What = pixel ? GfxEffect::Assignment::Target::PixelProgram
                            : GfxEffect::Assignment::Target::VertexProgram;
            if (!Expect('=') || !Word(&name))
                return false;
            // The word null is taken as no program before the table is searched, so a program of
            // that name could not be chosen. In the search at most one entry matches, because
            // ParseProgram refuses a second program of the same name and kind.
            if (name != "null") {
                for (const auto& p : *m_Programs)
                    if (p->Name == name && p->Pixel == pixel)
                        a->Code = p.get();
                if (!a->Code)
                    return Fail("no such program");
            }
            return Expect(';');
        } else {
            a->What = GfxEffect::Assignment::Target::Render;
            state = FindState(std::begin(kRenderStates), std::end(kRenderStates), name);
        }
        if (!state)
            return Fail("unknown state " + name);
        a->State = state->State;
        if (!Expect('='))
            return false;
        const bool number = m_Token.What == Lexer::Token::Kind::Number;
        if ((!number && m_Token.What != Lexer::Token::Kind::Word) ||
            !ParseValue(m_Token.Text, number, state->Kind, &a->Value))
            return Fail("not a value of " + name);
        Advance();
        return Expect(';');
    }

    Lexer m_Lexer;
    Lexer::Token m_Token;
    std::string m_Error;
    std::vector<std::unique_ptr<GfxEffect::Program>>* m_Programs = nullptr;
};

} // namespace

GfxEffect::GfxEffect(GfxDevice* device) : m_Device(device) {}

// Gives up the references the effect took. Programs saved by a Begin that had no End are released
// too, but they are not bound again and no state is put back.
GfxEffect::~GfxEffect()
{
    for (auto& p : m_Programs)
        GfxSafeRelease(p->Shader);
    for (auto& p : m_Parameters)
        GfxSafeRelease(p->Texture);
    if (m_Saved) {
        GfxSafeRelease(m_Saved->Vertex);
        GfxSafeRelease(m_Saved->Pixel);
    }
}

// Parses the text, then makes the programs one by one. The result is emptied first and filled only
// at the very end, so after any failure it is null and the half-built effect is destroyed with
// what it had made. The errors text is written only for a parsing or program failure.
GfxResult GfxEffect::Create(GfxDevice* device, const char* text, size_t length, std::unique_ptr<GfxEffect>* out,
                            std::string* errors)
{
    out->reset();
    if (!device || !text)
        return kGfxErrInvalidCall;
    std::unique_ptr<GfxEffect> effect(new GfxEffect(device));
    EffectParser parser(text, length);
    if (!parser.Parse(&effect->m_Programs, &effect->m_Parameters, &effect->m_Techniques)) {
        if (errors)
            *errors = parser.Error();
        return kGfxErrInvalidCall;
    }
    for (auto& program : effect->m_Programs) {
        // The parameters of the program's registers under their own names.
        std::ostringstream defines;
        for (const auto& p : effect->m_Parameters) {
            for (const auto& b : p->Bindings) {
                // A texture's name stands for the sampler of its binding, such as s0, and is
                // defined for pixel programs only.
                if (b.Space == 's') {
                    if (program->Pixel)
                        defines << "#define " << p->Name << " s" << b.Index << "\n";
                    continue;
                }
                // Each program sees only the registers of its own file, so a parameter bound to
                // both vc(0) and pc(4) reads as vc[0] in a vertex program and as pc[4] in a pixel
                // program.
                if ((b.Space == 'p') != program->Pixel)
                    continue;
                const char* file = b.Space == 'p' ? "pc" : "vc";
                // A float4x4 World at vc(4) becomes mat4(vc[4], vc[5], vc[6], vc[7]). GLSL takes
                // these as columns, which fits the columns ApplyParameters writes, so a program
                // multiplies with the vector on the left: position * World.
                if (p->Kind == Parameter::Type::Float4x4)
                    defines << "#define " << p->Name << " mat4(" << file << "[" << b.Index << "], " << file << "["
                            << b.Index + 1 << "], " << file << "[" << b.Index + 2 << "], " << file << "["
                            << b.Index + 3 << "])\n";
                else if (p->Kind == Parameter::Type::Float)
                    defines << "#define " << p->Name << " " << file << "[" << b.Index << "].x\n";
                else
                    defines << "#define " << p->Name << " " << file << "[" << b.Index << "]\n";
            }
        }
        // The line directive restarts the count after the macros, so line numbers in the driver's
        // messages refer to the program's own code and do not shift with the number of parameters.
        const std::string source = defines.str() + "#line 1\n" + program->Code;
        std::string message;
        const GfxResult r = program->Pixel
                                ? device->CreatePixelShader(source.data(), source.size(), &program->Shader, &message)
                                : device->CreateVertexShader(source.data(), source.size(), &program->Shader, &message);
        if (GfxFailed(r)) {
            if (errors)
                *errors = "program " + program->Name + ": " + message;
            return r;
        }
    }
    *out = std::move(effect);
    return kGfxOk;
}

// Returns the first technique of that name, or null when none matches or the name itself is null.
GfxEffect::Handle GfxEffect::GetTechniqueByName(const char* name) const
{
    for (const auto& t : m_Techniques)
        if (name && t->Name == name)
            return t.get();
    return nullptr;
}

GfxEffect::Handle GfxEffect::GetParameterByName(const char* name) const
{
    for (const auto& p : m_Parameters)
        if (name && p->Name == name)
            return p.get();
    return nullptr;
}

size_t GfxEffect::TechniqueCount() const
{
    return m_Techniques.size();
}

std::string GfxEffect::TechniqueName(Handle technique) const
{
    for (const auto& t : m_Techniques)
        if (t.get() == technique)
            return t->Name;
    return std::string();
}

// The handle is only compared with the effect's own techniques and never followed, so null or a
// handle from another effect is refused. A technique chosen inside a pass leaves the open one
// alone and is picked up by the next Begin.
GfxResult GfxEffect::SetTechnique(Handle technique)
{
    for (const auto& t : m_Techniques) {
        if (t.get() == technique) {
            m_Current = t.get();
            // Between Begin and End (outside a pass) the next pass comes from
            // the new technique.
            if (m_Begun && m_Pass < 0)
                m_Begun = m_Current;
            return kGfxOk;
        }
    }
    return kGfxErrInvalidCall;
}

// Reads each state that the opened technique's passes assign, before any pass has run, and both
// programs whether or not a pass sets them. Constant registers and textures sent by
// ApplyParameters are not saved, so they stay on the device after End.
void GfxEffect::SaveStates()
{
    m_Saved = std::make_unique<Saved>();
    for (const Pass& pass : m_Begun->Passes) {
        for (const Assignment& a : pass.Assignments) {
            uint32_t v = 0;
            switch (a.What) {
            case Assignment::Target::Render:
                m_Device->GetRenderState(a.State, &v);
                m_Saved->Render.push_back({a.State, v});
                break;
            case Assignment::Target::Sampler:
                m_Device->GetSamplerState(a.Index, a.State, &v);
                m_Saved->Sampler.push_back({a.Index, a.State, v});
                break;
            case Assignment::Target::Stage:
                m_Device->GetTextureStageState(a.Index, a.State, &v);
                m_Saved->Stage.push_back({a.Index, a.State, v});
                break;
            default:
                break;
            }
        }
    }
    // The two programs come back as references that are now the effect's to release.
    m_Device->GetVertexShader(&m_Saved->Vertex);
    m_Device->GetPixelShader(&m_Saved->Pixel);
}

void GfxEffect::RestoreStates()
{
    if (!m_Saved)
        return;
    // Backwards, so that a state set twice gets its first saved value.
    for (auto it = m_Saved->Render.rbegin(); it != m_Saved->Render.rend(); ++it)
        m_Device->SetRenderState(it->first, it->second);
    for (auto it = m_Saved->Sampler.rbegin(); it != m_Saved->Sampler.rend(); ++it)
        m_Device->SetSamplerState(std::get<0>(*it), std::get<1>(*it), std::get<2>(*it));
    for (auto it = m_Saved->Stage.rbegin(); it != m_Saved->Stage.rend(); ++it)
        m_Device->SetTextureStageState(std::get<0>(*it), std::get<1>(*it), std::get<2>(*it));
    // Handed back to the device before the release below, so that the saved reference keeps each
    // program alive until then.
    m_Device->SetVertexShader(m_Saved->Vertex);
    m_Device->SetPixelShader(m_Saved->Pixel);
    GfxSafeRelease(m_Saved->Vertex);
    GfxSafeRelease(m_Saved->Pixel);
    m_Saved.reset();
}

// Needs a technique chosen and no Begin still open. The pass count is optional, and no pass state
// reaches the device until BeginPass.
GfxResult GfxEffect::Begin(uint32_t* passes, uint32_t flags)
{
    if (!m_Current || m_Begun)
        return kGfxErrInvalidCall;
    m_Begun = m_Current;
    m_SaveStates = (flags & kDoNotSaveState) == 0;
    if (m_SaveStates)
        SaveStates();
    if (passes)
        *passes = static_cast<uint32_t>(m_Begun->Passes.size());
    return kGfxOk;
}

// Refused before Begin, inside another pass, or for a number past the last pass. States left by an
// earlier pass are not undone first, so a pass has to set whatever it depends on.
GfxResult GfxEffect::BeginPass(uint32_t pass)
{
    if (!m_Begun || m_Pass >= 0 || pass >= m_Begun->Passes.size())
        return kGfxErrInvalidCall;
    m_Pass = static_cast<int>(pass);
    for (const Assignment& a : m_Begun->Passes[pass].Assignments) {
        switch (a.What) {
        case Assignment::Target::Render:
            m_Device->SetRenderState(a.State, a.Value);
            break;
        case Assignment::Target::Sampler:
            m_Device->SetSamplerState(a.Index, a.State, a.Value);
            break;
        case Assignment::Target::Stage:
            m_Device->SetTextureStageState(a.Index, a.State, a.Value);
            break;
        case Assignment::Target::VertexProgram:
            m_Device->SetVertexShader(a.Code ? a.Code->Shader : nullptr);
            break;
        case Assignment::Target::PixelProgram:
            m_Device->SetPixelShader(a.Code ? a.Code->Shader : nullptr);
            break;
        }
    }
    // Sends the stored parameters, including those set before the pass began.
    ApplyParameters();
    return kGfxOk;
}

// Sends all bound parameters, not just those changed since the last call, so setting many of them
// inside a pass repeats the whole work each time; setting them before BeginPass sends them once.
void GfxEffect::ApplyParameters()
{
    for (const auto& p : m_Parameters) {
        for (const auto& b : p->Bindings) {
            if (b.Space == 's') {
                m_Device->SetTexture(b.Index, p->Texture);
                continue;
            }
            // Sized for a matrix. The two smaller kinds fill the first four floats, and the count
            // of 1 keeps the rest from being read.
            float registers[16];
            uint32_t count = 1;
            // Each register then gives one component of the product by a dot product with the row
            // vector. The x translation of a row-vector matrix, Values[12], is reached with i = 0
            // and j = 3 and lands in registers[3], the last component of the first register.
            if (p->Kind == Parameter::Type::Float4x4) {
                // Column i of the row-vector matrix into register i.
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j)
                        registers[i * 4 + j] = p->Values[j * 4 + i];
                count = 4;
            } else if (p->Kind == Parameter::Type::Float) {
                registers[0] = p->Values[0];
                registers[1] = registers[2] = registers[3] = 0.0f;
            } else {
                std::memcpy(registers, p->Values, 16);
            }
            if (b.Space == 'v')
                m_Device->SetVertexShaderConstantF(b.Index, registers, count);
            else
                m_Device->SetPixelShaderConstantF(b.Index, registers, count);
        }
    }
}

// The setters already send inside a pass, so this matters when something else has written the same
// registers or texture slots since.
GfxResult GfxEffect::CommitChanges()
{
    if (m_Pass < 0)
        return kGfxErrInvalidCall;
    ApplyParameters();
    return kGfxOk;
}

// Only marks the pass as closed. Its states stay on the device until another pass changes them or
// End restores the saved ones.
GfxResult GfxEffect::EndPass()
{
    if (m_Pass < 0)
        return kGfxErrInvalidCall;
    m_Pass = -1;
    return kGfxOk;
}

// May be called with a pass still open, which it closes. With kDoNotSaveState given to Begin
// nothing was saved, and the states of the last pass remain.
GfxResult GfxEffect::End()
{
    if (!m_Begun)
        return kGfxErrInvalidCall;
    m_Pass = -1;
    if (m_SaveStates)
        RestoreStates();
    m_Begun = nullptr;
    return kGfxOk;
}

namespace {
// Turns a caller's handle back into a parameter by comparing addresses, so a handle this effect
// does not own gives null and is never followed.
GfxEffect::Parameter* AsParameter(GfxEffect::Handle h, const std::vector<std::unique_ptr<GfxEffect::Parameter>>& all)
{
    for (const auto& p : all)
        if (p.get() == h)
            return p.get();
    return nullptr;
}
} // namespace

// Changes the first value alone: a float4 holding 1, 2, 3, 4 that is set to 9 becomes 9, 2, 3, 4.
GfxResult GfxEffect::SetFloat(Handle parameter, float value)
{
    Parameter* p = AsParameter(parameter, m_Parameters);
    if (!p || p->Kind == Parameter::Type::Texture)
        return kGfxErrInvalidCall;
    p->Values[0] = value;
    if (m_Pass >= 0)
        ApplyParameters();
    return kGfxOk;
}

// Copies four floats, which the caller must supply even for a float parameter, of which only the
// first is sent. On a float4x4 it replaces the first row.
GfxResult GfxEffect::SetVector(Handle parameter, const float* value)
{
    Parameter* p = AsParameter(parameter, m_Parameters);
    if (!p || !value || p->Kind == Parameter::Type::Texture)
        return kGfxErrInvalidCall;
    std::memcpy(p->Values, value, 16);
    if (m_Pass >= 0)
        ApplyParameters();
    return kGfxOk;
}

// Copies sixteen floats in row order, with the translation in the last row for row vectors; the
// caller's array need not outlive the call.
GfxResult GfxEffect::SetMatrix(Handle parameter, const float* rowMajor)
{
    Parameter* p = AsParameter(parameter, m_Parameters);
    if (!p || !rowMajor || p->Kind != Parameter::Type::Float4x4)
        return kGfxErrInvalidCall;
    std::memcpy(p->Values, rowMajor, 64);
    if (m_Pass >= 0)
        ApplyParameters();
    return kGfxOk;
}

GfxResult GfxEffect::SetTexture(Handle parameter, GfxTexture* texture)
{
    Parameter* p = AsParameter(parameter, m_Parameters);
    if (!p || p->Kind != Parameter::Type::Texture)
        return kGfxErrInvalidCall;
    // The new reference is taken before the old one is dropped, so setting the texture the
    // parameter already holds cannot destroy it in between.
    if (texture)
        texture->AddRef();
    GfxSafeRelease(p->Texture);
    p->Texture = texture;
    if (m_Pass >= 0)
        ApplyParameters();
    return kGfxOk;
}

// GfxDevice::Reset fails while resources of the default pool are still held, so this has to run
// before it. Textures of other pools are kept; the released ones must be set again after the
// reset.
void GfxEffect::OnLostDevice()
{
    for (auto& p : m_Parameters)
        if (p->Texture && p->Texture->GetPool() == kPoolDefault)
            GfxSafeRelease(p->Texture);
}

// Gives the stored first four values and not what the device holds; for a float4x4 they are its
// first row.
GfxResult GfxEffect::GetVector(Handle parameter, float* value) const
{
    const Parameter* p = AsParameter(parameter, m_Parameters);
    if (!p || !value || p->Kind == Parameter::Type::Texture)
        return kGfxErrInvalidCall;
    std::memcpy(value, p->Values, 16);
    return kGfxOk;
}

// Adds no reference for the caller, so the pointer is good only while the parameter or someone
// else holds the texture. Null may mean an unknown handle, a parameter of another type, or that no
// texture is set.
GfxTexture* GfxEffect::GetTexture(Handle parameter) const
{
    const Parameter* p = AsParameter(parameter, m_Parameters);
    return p ? p->Texture : nullptr;
}
