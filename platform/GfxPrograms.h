#pragma once
// How vertex and pixel programs are written for the graphics layer.
//
// A program is the body of a GLSL 3.30 shader without its #version line; the
// layer puts its own declarations before it and its own main after it, so a
// program writes `void main()` and uses these names:
//
// Vertex programs
//   inputs   i_Position (vec4, POSITION), i_Normal (vec3), i_Color0 and
//            i_Color1 (vec4, COLOR 0/1, as red, green, blue, alpha 0..1),
//            i_TexCoord0 .. i_TexCoord7 (vec4), i_PSize (float),
//            i_BlendWeight, i_BlendIndices, i_Tangent (vec4)
//   outputs  gl_Position (clip space with depth 0..w), o_Diffuse and
//            o_Specular (vec4), o_TexCoord[8] (vec4), o_Fog (float: 1 no fog,
//            0 all fog), gl_PointSize
//   constants vc[256] (vec4): the vertex constant registers (declared with
//            as many as the program reads, GfxProgramConstants.h). A row-vector
//            matrix M set transposed into registers n..n+3 transforms a point
//            p as vec4(dot(p, vc[n]), dot(p, vc[n+1]), ...).
//
// Pixel programs
//   inputs   o_Diffuse, o_Specular, o_TexCoord[8], o_Fog as written above
//   samplers s0 .. s7 (sampler2D): texture stage i is sampler si
//   constants pc[32] (vec4): the pixel constant registers (likewise)
//   output   oC0 (vec4)
//
// After a pixel program the layer applies, as the device does, the fog
// (when FOGENABLE: the colour moves toward FOGCOLOR by 1 - o_Fog) and the
// alpha test (ALPHATESTENABLE, ALPHAFUNC, ALPHAREF against the alpha in
// 0..255). With no pixel program the texture stages (COLOROP and its
// arguments, per stage) are turned into one.
#include "platform/GfxDevice.h"

#include <string>

// The whole GLSL text of a vertex or pixel program whose register file is
// declared with `registers` registers (1 to the whole file): a program that
// indexes a register at or past that count with a constant does not compile.
std::string GfxVertexProgramText(const std::string& body, uint32_t registers = kGfxVertexConstantCount);
std::string GfxPixelProgramText(const std::string& body, uint32_t registers = kGfxPixelConstantCount);

// The pixel program body that does what the texture stages of `state` say
// (and the key under which it can be kept: equal keys, equal programs).
std::string GfxStageProgramKey(const GfxState& state);
std::string GfxStageProgramBody(const GfxState& state);

// The vertex program body used when none is set: positions given in screen
// pixels (pre-transformed) or, for other positions, in clip space; colours
// and texture coordinates pass through.
std::string GfxFixedVertexProgramBody();
