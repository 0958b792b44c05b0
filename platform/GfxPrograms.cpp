/*
 * Builds GLSL source as text and compiles nothing itself. A body, either a caller's own or one
 * generated here from the texture stages, is placed between a prologue that declares the inputs,
 * uniforms and registers and an epilogue that holds the real main. The prologue renames the body's
 * main to dv_ProgramMain, and the epilogue undoes the renaming, sets defaults, calls the body and
 * adjusts what it wrote. For the texture stages, a key and a body are made from the same state by
 * two functions that must read the same fields.
 */
#include "platform/GfxPrograms.h"

#include <algorithm>
#include <cstdio>

namespace {

// Each prologue follows the declaration of its register file, whose size is
// the program's own.
const char* kVertexPrologue = R"(
uniform vec2 dv_PixelAdjust;
uniform vec4 dv_PointSize;
uniform vec4 dv_Viewport;
layout(location = 0) in vec4 i_Position;
layout(location = 1) in vec3 i_Normal;
layout(location = 2) in vec4 i_Color0;
layout(location = 3) in vec4 i_Color1;
layout(location = 4) in vec4 i_TexCoord0;
layout(location = 5) in vec4 i_TexCoord1;
layout(location = 6) in vec4 i_TexCoord2;
layout(location = 7) in vec4 i_TexCoord3;
layout(location = 8) in vec4 i_TexCoord4;
layout(location = 9) in vec4 i_TexCoord5;
layout(location = 10) in vec4 i_TexCoord6;
layout(location = 11) in vec4 i_TexCoord7;
layout(location = 12) in float i_PSize;
layout(location = 13) in vec4 i_BlendWeight;
layout(location = 14) in vec4 i_BlendIndices;
layout(location = 15) in vec4 i_Tangent;
out vec4 o_Diffuse;
out vec4 o_Specular;
out vec4 o_TexCoord[8];
out float o_Fog;
#define main dv_ProgramMain
#line 1
)";

// Defaults are stored before the program runs, so an output it leaves alone still has a defined
// value. The position is then changed in clip space, where each offset is multiplied by w because
// the later division by w takes it out again. Depth 0 becomes -w, 0.25w becomes -0.5w, and w stays
// w. The y offset goes in before the sign of y is turned; swapping the two would reverse it.
const char* kVertexEpilogue = R"(
#undef main
void main()
{
    o_Diffuse = vec4(1.0);
    o_Specular = vec4(0.0);
    for (int i = 0; i < 8; ++i)
        o_TexCoord[i] = vec4(0.0, 0.0, 0.0, 1.0);
    o_Fog = 1.0;
    gl_PointSize = dv_PointSize.x;
    dv_ProgramMain();
    gl_PointSize = clamp(gl_PointSize, dv_PointSize.y, dv_PointSize.z);
    vec4 p = gl_Position;
    // Pixel centres on whole numbers, rows stored from the top down, depth
    // from 0..w to OpenGL's -w..w.
    p.x += p.w * dv_PixelAdjust.x;
    p.y -= p.w * dv_PixelAdjust.y;
    p.y = -p.y;
    p.z = 2.0 * p.z - p.w;
    gl_Position = p;
}
)";

// The o_ inputs must match the vertex prologue's outputs in name and type, or the two programs do
// not link. oC0 is a plain global, not a shader output, so that the epilogue can read back and
// change what the body wrote before it stores dv_Colour. The closing #line makes compiler messages
// count lines from the start of the body.
const char* kPixelPrologue = R"(
uniform sampler2D s0;
uniform sampler2D s1;
uniform sampler2D s2;
uniform sampler2D s3;
uniform sampler2D s4;
uniform sampler2D s5;
uniform sampler2D s6;
uniform sampler2D s7;
uniform ivec2 dv_AlphaTest;
uniform vec4 dv_FogColour;
uniform int dv_FogEnable;
uniform vec4 dv_TextureFactor;
uniform vec4 dv_StageConstant[8];
uniform int dv_PointSprite;
in vec4 o_Diffuse;
in vec4 o_Specular;
in vec4 o_TexCoord[8];
in float o_Fog;
layout(location = 0) out vec4 dv_Colour;
vec4 oC0;
#define main dv_ProgramMain
#line 1
)";

// Fog changes only the colour, so the alpha test sees the program's own alpha. That alpha is
// rounded to a whole number first, which makes the equality tests exact: 0.5 becomes floor(128.0)
// = 128, which passes case 7 against 128 and is discarded against 129. A function number outside 1
// to 7 lets the pixel through.
const char* kPixelEpilogue = R"(
#undef main
void main()
{
    oC0 = vec4(0.0);
    dv_ProgramMain();
    vec4 c = clamp(oC0, 0.0, 1.0);
    if (dv_FogEnable != 0)
        c.rgb = mix(dv_FogColour.rgb, c.rgb, clamp(o_Fog, 0.0, 1.0));
    float a = floor(c.a * 255.0 + 0.5);
    float ref = float(dv_AlphaTest.y);
    bool pass;
    switch (dv_AlphaTest.x) {
    case 1: pass = false; break;
    case 2: pass = a < ref; break;
    case 3: pass = a == ref; break;
    case 4: pass = a <= ref; break;
    case 5: pass = a > ref; break;
    case 6: pass = a != ref; break;
    case 7: pass = a >= ref; break;
    default: pass = true; break;
    }
    if (!pass)
        discard;
    dv_Colour = c;
}
)";

// The texel variable of a stage, "t0" to "t7". Appended rather than made
// with a literal + std::to_string, which GCC 12 wrongly warns about
// (-Wrestrict) in optimised builds.
std::string TexelName(int stage)
{
    std::string name = "t";
    name += std::to_string(stage);
    return name;
}

// Returns a whole vec4 for colour and alpha alike; the stage body picks .rgb or .a at the end. The
// text is a single term or is wrapped in brackets, so Operation can join it with * or - as it
// stands.
std::string Arg(uint32_t arg, int stage, bool alpha)
{
    std::string v;
    switch (arg & kTaSelectMask) {
    case kTaDiffuse:
        v = "o_Diffuse";
        break;
    case kTaCurrent:
        v = "current";
        break;
    case kTaTexture:
        v = TexelName(stage);
        break;
    case kTaTFactor:
        v = "dv_TextureFactor";
        break;
    case kTaSpecular:
        v = "o_Specular";
        break;
    case kTaTemp:
        v = "temp";
        break;
    case kTaConstant:
        v = "dv_StageConstant[" + std::to_string(stage) + "]";
        break;
    default:
        v = "vec4(1.0)";
        break;
    }
    // Replication comes before the complement, so an argument with both flags reads (vec4(1.0) -
    // (o_Diffuse).aaaa), one minus the alpha in every channel.
    if (arg & kTaAlphaReplicate)
        v = "(" + v + ").aaaa";
    if (arg & kTaComplement)
        v = "(vec4(1.0) - " + v + ")";
    (void)alpha;
    return v;
}

// The value of one operation as a vec4 expression.
std::string Operation(uint32_t op, const std::string& a0, const std::string& a1, const std::string& a2, int stage)
{
    // Many results have a bare + or - at the top level, so the caller has to bracket them before
    // taking .rgb or .a. Nothing is clamped here except the dot product; the stage body does the
    // rest.
    const std::string t = TexelName(stage);
    switch (op) {
    case kTopSelectArg1:
        return a1;
    case kTopSelectArg2:
        return a2;
    case kTopModulate:
        return a1 + " * " + a2;
    case kTopModulate2x:
        return "2.0 * " + a1 + " * " + a2;
    case kTopModulate4x:
        return "4.0 * " + a1 + " * " + a2;
    case kTopAdd:
        return a1 + " + " + a2;
    case kTopAddSigned:
        return a1 + " + " + a2 + " - vec4(0.5)";
    case kTopAddSigned2x:
        return "2.0 * (" + a1 + " + " + a2 + " - vec4(0.5))";
    case kTopSubtract:
        return a1 + " - " + a2;
    case kTopAddSmooth:
        return a1 + " + " + a2 + " - " + a1 + " * " + a2;
    case kTopBlendDiffuseAlpha:
        // mix(x, y, f) gives x at f = 0 and y at f = 1, so the second argument is passed first and
        // the factor weights the first one.
        return "mix(" + a2 + ", " + a1 + ", o_Diffuse.a)";
    case kTopBlendTextureAlpha:
        return "mix(" + a2 + ", " + a1 + ", " + t + ".a)";
    case kTopBlendFactorAlpha:
        return "mix(" + a2 + ", " + a1 + ", dv_TextureFactor.a)";
    case kTopBlendTextureAlphaPm:
        // The first argument is added unscaled, as its colour is taken to be multiplied by the
        // texel's alpha already.
        return a1 + " + " + a2 + " * (1.0 - " + t + ".a)";
    case kTopBlendCurrentAlpha:
        return "mix(" + a2 + ", " + a1 + ", current.a)";
    case kTopModulateAlphaAddColor:
        return a1 + " + (" + a1 + ").a * " + a2;
    case kTopModulateColorAddAlpha:
        return a1 + " * " + a2 + " + (" + a1 + ").aaaa";
    case kTopModulateInvAlphaAddColor:
        return "(1.0 - (" + a1 + ").a) * " + a2 + " + " + a1;
    case kTopModulateInvColorAddAlpha:
        return "(vec4(1.0) - " + a1 + ") * " + a2 + " + (" + a1 + ").aaaa";
    case kTopDotProduct3:
        // Moves both arguments from 0..1 to -0.5..0.5; the factor 4 makes up for the two halves.
        // For (1, 0.5, 0.5) with itself the dot product is 0.25 and the result 1.
        return "vec4(clamp(4.0 * dot((" + a1 + ").rgb - vec3(0.5), (" + a2 + ").rgb - vec3(0.5)), 0.0, 1.0))";
    case kTopMultiplyAdd:
        return a0 + " + " + a1 + " * " + a2;
    case kTopLerp:
        return "mix(" + a2 + ", " + a1 + ", " + a0 + ")";
    // An operation without a case passes its first argument on. kTopDisable does not get here,
    // since the caller deals with it for both colour and alpha.
    default:
        return a1;
    }
}

bool UsesTexture(uint32_t arg)
{
    return (arg & kTaSelectMask) == kTaTexture;
}

} // namespace

std::string GfxVertexProgramText(const std::string& body, uint32_t registers)
{
    // At least one register is declared because GLSL does not allow an array of size zero.
    registers = std::clamp<uint32_t>(registers, 1, kGfxVertexConstantCount);
    std::string text = "#version 330 core\nuniform vec4 vc[";
    text += std::to_string(registers);
    text += "];";
    // The prologue and epilogue both begin with a line break, so the array declaration ends its
    // line and #undef starts its own even when the body has no final newline.
    return text + kVertexPrologue + body + kVertexEpilogue;
}

std::string GfxPixelProgramText(const std::string& body, uint32_t registers)
{
    registers = std::clamp<uint32_t>(registers, 1, kGfxPixelConstantCount);
    std::string text = "#version 330 core\nuniform vec4 pc[";
    text += std::to_string(registers);
    text += "];";
    return text + kPixelPrologue + body + kPixelEpilogue;
}

// Any state that changes the text from GfxStageProgramBody must be part of this key, or two
// different programs would share one. The texture factor, fog and point sprite switch are uniforms
// read at draw time and so stay out.
std::string GfxStageProgramKey(const GfxState& state)
{
    std::string key;
    char buffer[96];
    for (uint32_t i = 0; i < kGfxStageCount; ++i) {
        const auto& s = state.StageStates[i];
        // The first disabled stage ends the chain here and in the body, so settings of later
        // stages make no new keys.
        if (s[kTssColorOp] == kTopDisable)
            break;
        // The coordinate index is masked just as the body masks it: 9 and 1 both select set 1 and
        // give the same key.
        std::snprintf(buffer, sizeof buffer, "%u:%u,%u,%u,%u,%u,%u,%u,%u,%u;", s[kTssColorOp], s[kTssColorArg0],
                      s[kTssColorArg1], s[kTssColorArg2], s[kTssAlphaOp], s[kTssAlphaArg0], s[kTssAlphaArg1],
                      s[kTssAlphaArg2], s[kTssResultArg], s[kTssTexCoordIndex] & 7);
        key += buffer;
    }
    key += state.RenderStates[kRsSpecularEnable] ? "S" : "";
    return key;
}

std::string GfxStageProgramBody(const GfxState& state)
{
    // The first stage finds the diffuse colour in current, which is also the result when no stage
    // is enabled.
    std::string body = "void main()\n{\n    vec4 current = o_Diffuse;\n    vec4 temp = vec4(0.0);\n";
    for (uint32_t i = 0; i < kGfxStageCount; ++i) {
        const auto& s = state.StageStates[i];
        if (s[kTssColorOp] == kTopDisable)
            break;
        const int stage = static_cast<int>(i);
        const std::string n = std::to_string(stage);
        bool texture = false;
        // An argument counts even if the operation ignores it. That may cost a needless fetch,
        // while missing one would leave the texel variable undeclared.
        for (uint32_t a : {s[kTssColorArg0], s[kTssColorArg1], s[kTssColorArg2], s[kTssAlphaArg0],
                           s[kTssAlphaArg1], s[kTssAlphaArg2]})
            texture |= UsesTexture(a);
        // These blends name the texel's alpha in their text even when no argument selects the
        // texture.
        texture |= s[kTssColorOp] == kTopBlendTextureAlpha || s[kTssColorOp] == kTopBlendTextureAlphaPm ||
                   s[kTssAlphaOp] == kTopBlendTextureAlpha || s[kTssAlphaOp] == kTopBlendTextureAlphaPm;
        // Each stage gets its own block, so uv, rgb and a can be declared again in the next.
        body += "    {\n";
        if (texture) {
            const std::string coord = "o_TexCoord[" + std::to_string(s[kTssTexCoordIndex] & 7) + "].xy";
            body += "        vec2 uv = dv_PointSprite != 0 ? gl_PointCoord : " + coord + ";\n";
            body += "        vec4 t" + n + " = texture(s" + n + ", uv);\n";
        }
        const std::string colour = Operation(s[kTssColorOp], Arg(s[kTssColorArg0], stage, false),
                                             Arg(s[kTssColorArg1], stage, false),
                                             Arg(s[kTssColorArg2], stage, false), stage);
        std::string alpha;
        // A disabled alpha operation carries the alpha of current along, also when the result goes
        // to temp.
        if (s[kTssAlphaOp] == kTopDisable)
            alpha = "current";
        else
            alpha = Operation(s[kTssAlphaOp], Arg(s[kTssAlphaArg0], stage, true), Arg(s[kTssAlphaArg1], stage, true),
                              Arg(s[kTssAlphaArg2], stage, true), stage);
        const std::string target = s[kTssResultArg] == kTaTemp ? "temp" : "current";
        // Clamping per stage keeps an overshoot from the next one: 0.8 + 0.6 is handed on as 1.0.
        // Both parts are worked out before the target is written, so the alpha expression still
        // reads the old current.
        body += "        vec3 rgb = clamp((" + colour + ").rgb, 0.0, 1.0);\n";
        body += "        float a = clamp((" + alpha + ").a, 0.0, 1.0);\n";
        body += "        " + target + " = vec4(rgb, a);\n    }\n";
    }
    // Specular is added once, after the last stage, and leaves alpha alone.
    if (state.RenderStates[kRsSpecularEnable])
        body += "    current.rgb = clamp(current.rgb + o_Specular.rgb, 0.0, 1.0);\n";
    body += "    oC0 = current;\n}\n";
    return body;
}

// A viewport width above zero in dv_Viewport.z selects screen pixels. With a viewport at 0 and 640
// wide, x = 480 gives 480 / 640 * 2 - 1 = 0.5. Multiplying by w, the inverse of the input's w,
// lets the later division restore these values; an input w of 0 counts as 1. Texture coordinates 4
// to 7 keep the epilogue's defaults.
std::string GfxFixedVertexProgramBody()
{
    return R"(void main()
{
    if (dv_Viewport.z > 0.0) {
        // Screen pixels: the layer adds the half pixel itself.
        float w = i_Position.w != 0.0 ? 1.0 / i_Position.w : 1.0;
        vec2 ndc = vec2((i_Position.x - dv_Viewport.x) / dv_Viewport.z * 2.0 - 1.0,
                        1.0 - (i_Position.y - dv_Viewport.y) / dv_Viewport.w * 2.0);
        gl_Position = vec4(ndc * w, i_Position.z * w, w);
    } else {
        gl_Position = vec4(i_Position.xyz, 1.0);
    }
    o_Diffuse = i_Color0;
    o_Specular = i_Color1;
    o_TexCoord[0] = i_TexCoord0;
    o_TexCoord[1] = i_TexCoord1;
    o_TexCoord[2] = i_TexCoord2;
    o_TexCoord[3] = i_TexCoord3;
}
)";
}
