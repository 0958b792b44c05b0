// The 2D sprite effect: pre-transformed vertices in screen pixels (position
// two floats, colour, texture coordinate), nine techniques.
//
// ConstantColor and TextColor are colours 0..1 (red, green, blue, alpha);
// TextColor sits in pixel register 1, which the text drawing updates directly
// inside an open batch. ScreenSize is (viewport width, height, 0, 0).

parameter texture Tex : sampler(0);
parameter float4 ConstantColor : pc(0) = 1 1 1 1;
parameter float4 TextColor : pc(1) = 1 1 1 1;
parameter float4 ScreenSize : vc(0) = 1 1 0 0;

program vertex SpriteVS
{{
void main()
{
    // Screen pixels to clip space; the layer puts pixel centres on whole
    // numbers as the engine expects.
    vec2 p = i_Position.xy;
    gl_Position = vec4(p.x / ScreenSize.x * 2.0 - 1.0, 1.0 - p.y / ScreenSize.y * 2.0, 0.0, 1.0);
    o_Diffuse = i_Color0;
    o_TexCoord[0] = vec4(i_TexCoord0.xy, 0.0, 1.0);
}
}}

program pixel ConstantColorPS
{{
void main() { oC0 = ConstantColor; }
}}

program pixel VertexColorPS
{{
void main() { oC0 = o_Diffuse; }
}}

program pixel ModulateConstantVertexColorPS
{{
void main() { oC0 = o_Diffuse * ConstantColor; }
}}

program pixel TexturedPS
{{
void main() { oC0 = texture(Tex, o_TexCoord[0].xy); }
}}

program pixel TextureConstantColorPS
{{
void main() { oC0 = texture(Tex, o_TexCoord[0].xy) * ConstantColor; }
}}

program pixel TextureVertexColorPS
{{
void main() { oC0 = texture(Tex, o_TexCoord[0].xy) * o_Diffuse; }
}}

program pixel TextureConstantVertexColorPS
{{
void main() { oC0 = texture(Tex, o_TexCoord[0].xy) * o_Diffuse * ConstantColor; }
}}

// Glyph pages: the texture's alpha is the coverage, the colour is the text's.
program pixel TextureModulateConstantAlphaPS
{{
void main()
{
    float coverage = texture(Tex, o_TexCoord[0].xy).a;
    oC0 = vec4(TextColor.rgb, TextColor.a * coverage);
}
}}

// Marks the covered pixels in the depth and stencil buffers only.
program pixel DepthStencilPS
{{
void main() { oC0 = vec4(0.0, 0.0, 0.0, 1.0); }
}}

technique PreTransformed_ConstantColor
{
    pass P0
    {
        VertexProgram = SpriteVS;
        PixelProgram = ConstantColorPS;
        AlphaBlendEnable = True;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
    }
}

technique PreTransformed_VertexColor
{
    pass P0
    {
        VertexProgram = SpriteVS;
        PixelProgram = VertexColorPS;
        AlphaBlendEnable = True;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
    }
}

technique PreTransformed_ModulateConstantVertexColor
{
    pass P0
    {
        VertexProgram = SpriteVS;
        PixelProgram = ModulateConstantVertexColorPS;
        AlphaBlendEnable = True;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
    }
}

technique PreTransformed_Textured
{
    pass P0
    {
        VertexProgram = SpriteVS;
        PixelProgram = TexturedPS;
        AlphaBlendEnable = True;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
    }
}

technique PreTransformed_TextureConstantColor
{
    pass P0
    {
        VertexProgram = SpriteVS;
        PixelProgram = TextureConstantColorPS;
        AlphaBlendEnable = True;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
    }
}

technique PreTransformed_TextureVertexColor
{
    pass P0
    {
        VertexProgram = SpriteVS;
        PixelProgram = TextureVertexColorPS;
        AlphaBlendEnable = True;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
    }
}

technique PreTransformed_TextureConstantVertexColor
{
    pass P0
    {
        VertexProgram = SpriteVS;
        PixelProgram = TextureConstantVertexColorPS;
        AlphaBlendEnable = True;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
    }
}

// The name is spelt as the engine asks for it.
technique PreTransformed_TextureModulateConstantAlha
{
    pass P0
    {
        VertexProgram = SpriteVS;
        PixelProgram = TextureModulateConstantAlphaPS;
        AlphaBlendEnable = True;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
    }
}

technique PreTransformed_DepthStencil
{
    pass P0
    {
        VertexProgram = SpriteVS;
        PixelProgram = DepthStencilPS;
        AlphaBlendEnable = False;
        ColorWriteEnable = 0;
        ZEnable = True;
        ZFunc = Always;
        ZWriteEnable = True;
        StencilEnable = True;
        StencilFunc = Always;
        StencilPass = Replace;
        StencilRef = 1;
    }
}
