# Lines, rectangles and triangles: world positions with a colour per vertex.
effect Shaders/Quad.cgfx
material
param modelviewproj modelviewproj float4x4
stream position Vertex float3
stream colour Color float4

# One technique per pass type the host draws in: the opaque ones without blending, Normal by source alpha,
# Additive adds, Subtractive takes from the target; the Depth ones test depth; the CowMask ones, QV_TextureAtlas and
# QV_BackgroundTiles draw like their plain (normal) siblings.
pass Opaque
  vertex quad.vert
  fragment colour.frag
  blend off
  depth_test off
  depth_write off
  cull off
pass QV_OpaquePassNormal
  vertex quad.vert
  fragment colour.frag
  blend off
  depth_test on
  depth_write on
  cull off
pass QV_OpaquePassCowMask
  vertex quad.vert
  fragment colour.frag
  blend off
  depth_test on
  depth_write on
  cull off
pass QV_BlendNormal
  vertex quad.vert
  fragment colour.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BlendAdditive
  vertex quad.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BlendSubtractive
  vertex quad.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test off
  depth_write off
  cull off
pass QV_BlendNormalDepth
  vertex quad.vert
  fragment colour.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_BlendAdditiveDepth
  vertex quad.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_BlendSubtractiveDepth
  vertex quad.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendNormal
  vertex quad.vert
  fragment colour.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendAdditive
  vertex quad.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendSubtractive
  vertex quad.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendNormalDepth
  vertex quad.vert
  fragment colour.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendAdditiveDepth
  vertex quad.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendSubtractiveDepth
  vertex quad.vert
  fragment colour.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test on
  depth_write off
  cull off
pass QV_TextureAtlas
  vertex quad.vert
  fragment colour.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BackgroundTiles
  vertex quad.vert
  fragment colour.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
