// The simple-geometry effect: world-space vertices (position three floats,
// colour, texture coordinate) through one matrix, in one colour or in their
// own colours. The colours' alpha blends them over what is drawn.

parameter float4x4 world_view_proj_matrix : vc(0);
parameter float4 simpleshader_constant_color : pc(0) = 1 1 1 1;
parameter texture Tex : sampler(0);

program vertex TransformedVS
{{
void main()
{
    gl_Position = vec4(i_Position.xyz, 1.0) * world_view_proj_matrix;
    o_Diffuse = i_Color0;
    o_TexCoord[0] = vec4(i_TexCoord0.xy, 0.0, 1.0);
}
}}

program pixel ConstantColorPS
{{
void main() { oC0 = simpleshader_constant_color; }
}}

program pixel VertexColorPS
{{
void main() { oC0 = o_Diffuse; }
}}

technique Transformed_ConstantColor
{
    pass P0
    {
        VertexProgram = TransformedVS;
        PixelProgram = ConstantColorPS;
        AlphaBlendEnable = True;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
    }
}

technique Transformed_VertexColor
{
    pass P0
    {
        VertexProgram = TransformedVS;
        PixelProgram = VertexColorPS;
        AlphaBlendEnable = True;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
    }
}
