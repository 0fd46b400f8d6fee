# Screen icons and the splash image: the unit quad scaled to "Size" pixels around the mesh instance's position,
# showing the frame's texture rectangle "TextureCoordinates" (u, v, u size, v size).
effect Shaders/Icon.cgfx
material
param modelviewproj modelviewproj float4x4
param TextureSampler texture none
param Size constant float2
param TextureCoordinates constant float4
stream position Vertex float2

# One technique per pass type the host draws in: the opaque ones without blending, Normal by source alpha,
# Additive adds, Subtractive takes from the target; the Depth ones test depth; the CowMask ones, QV_TextureAtlas and
# QV_BackgroundTiles draw like their plain (normal) siblings.
pass Opaque
  vertex icon.vert
  fragment icon.frag
  blend off
  depth_test off
  depth_write off
  cull off
pass QV_OpaquePassNormal
  vertex icon.vert
  fragment icon.frag
  blend off
  depth_test on
  depth_write on
  cull off
pass QV_OpaquePassCowMask
  vertex icon.vert
  fragment icon.frag
  blend off
  depth_test on
  depth_write on
  cull off
pass QV_BlendNormal
  vertex icon.vert
  fragment icon.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BlendAdditive
  vertex icon.vert
  fragment icon.frag
  blend src_alpha one
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BlendSubtractive
  vertex icon.vert
  fragment icon.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test off
  depth_write off
  cull off
pass QV_BlendNormalDepth
  vertex icon.vert
  fragment icon.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_BlendAdditiveDepth
  vertex icon.vert
  fragment icon.frag
  blend src_alpha one
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_BlendSubtractiveDepth
  vertex icon.vert
  fragment icon.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendNormal
  vertex icon.vert
  fragment icon.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendAdditive
  vertex icon.vert
  fragment icon.frag
  blend src_alpha one
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendSubtractive
  vertex icon.vert
  fragment icon.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendNormalDepth
  vertex icon.vert
  fragment icon.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendAdditiveDepth
  vertex icon.vert
  fragment icon.frag
  blend src_alpha one
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendSubtractiveDepth
  vertex icon.vert
  fragment icon.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test on
  depth_write off
  cull off
pass QV_TextureAtlas
  vertex icon.vert
  fragment icon.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BackgroundTiles
  vertex icon.vert
  fragment icon.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
