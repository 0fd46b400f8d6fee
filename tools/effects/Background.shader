# Room background strips: world positions and texture coordinates, scrolled by "UVOffset".
effect Shaders/Background.cgfx
material
param modelviewproj modelviewproj float4x4
param TextureSampler texture none
param UVOffset constant float2
stream position Vertex float2
stream texcoord ST float2

# One technique per pass type the host draws in: the opaque ones without blending, Normal by source alpha,
# Additive adds, Subtractive takes from the target; the Depth ones test depth; the CowMask ones, QV_TextureAtlas and
# QV_BackgroundTiles draw like their plain (normal) siblings.
pass Opaque
  vertex background.vert
  fragment background.frag
  blend off
  depth_test off
  depth_write off
  cull off
pass QV_OpaquePassNormal
  vertex background.vert
  fragment background.frag
  blend off
  depth_test on
  depth_write on
  cull off
pass QV_OpaquePassCowMask
  vertex background.vert
  fragment background.frag
  blend off
  depth_test on
  depth_write on
  cull off
pass QV_BlendNormal
  vertex background.vert
  fragment background.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BlendAdditive
  vertex background.vert
  fragment background.frag
  blend src_alpha one
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BlendSubtractive
  vertex background.vert
  fragment background.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test off
  depth_write off
  cull off
pass QV_BlendNormalDepth
  vertex background.vert
  fragment background.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_BlendAdditiveDepth
  vertex background.vert
  fragment background.frag
  blend src_alpha one
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_BlendSubtractiveDepth
  vertex background.vert
  fragment background.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendNormal
  vertex background.vert
  fragment background.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendAdditive
  vertex background.vert
  fragment background.frag
  blend src_alpha one
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendSubtractive
  vertex background.vert
  fragment background.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendNormalDepth
  vertex background.vert
  fragment background.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendAdditiveDepth
  vertex background.vert
  fragment background.frag
  blend src_alpha one
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendSubtractiveDepth
  vertex background.vert
  fragment background.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test on
  depth_write off
  cull off
pass QV_TextureAtlas
  vertex background.vert
  fragment background.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BackgroundTiles
  vertex background.vert
  fragment background.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
