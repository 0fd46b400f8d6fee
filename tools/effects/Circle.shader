# Circles: the unit fan placed by "PosSize" (centre x, centre y, z, diameter); the colour mixes "Color1" by the
# vertex's centre weight and "Color2" by its rim weight.
effect Shaders/Circle.cgfx
material
param modelviewproj modelviewproj float4x4
param PosSize constant float4
param Color1 color float4
param Color2 color float4
stream position Vertex float2
stream colourMask QV_ColorMask float2

# One technique per pass type the host draws in: the opaque ones without blending, Normal by source alpha,
# Additive adds, Subtractive takes from the target; the Depth ones test depth; the CowMask ones, QV_TextureAtlas and
# QV_BackgroundTiles draw like their plain (normal) siblings.
pass Opaque
  vertex circle.vert
  fragment colour.frag
  blend off
  depth_test off
  depth_write off
  cull off
pass QV_OpaquePassNormal
  vertex circle.vert
  fragment colour.frag
  blend off
  depth_test on
  depth_write on
  cull off
pass QV_OpaquePassCowMask
  vertex circle.vert
  fragment colour.frag
  blend off
  depth_test on
  depth_write on
  cull off
pass QV_BlendNormal
  vertex circle.vert
  fragment colour.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BlendAdditive
  vertex circle.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BlendSubtractive
  vertex circle.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test off
  depth_write off
  cull off
pass QV_BlendNormalDepth
  vertex circle.vert
  fragment colour.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_BlendAdditiveDepth
  vertex circle.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_BlendSubtractiveDepth
  vertex circle.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendNormal
  vertex circle.vert
  fragment colour.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendAdditive
  vertex circle.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendSubtractive
  vertex circle.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendNormalDepth
  vertex circle.vert
  fragment colour.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendAdditiveDepth
  vertex circle.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendSubtractiveDepth
  vertex circle.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test on
  depth_write off
  cull off
pass QV_TextureAtlas
  vertex circle.vert
  fragment colour.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BackgroundTiles
  vertex circle.vert
  fragment colour.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
