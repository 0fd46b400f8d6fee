# Textured quads (surfaces, the letterboxed game image): the unit quad placed by "PosSize" (centre x, centre y,
# width, height in world units) at z "Depth", showing "TextureCoordinates" of the texture tinted by "BlendColor".
effect Shaders/Surface.cgfx
material
param modelviewproj modelviewproj float4x4
param TextureSampler texture none
param BlendColor color float4
param PosSize constant float4
param TextureCoordinates constant float4
param Depth constant float
stream position Vertex float2
stream texcoord ST float2

# One technique per pass type the host draws in: the opaque ones without blending, Normal by source alpha,
# Additive adds, Subtractive takes from the target; the Depth ones test depth; the CowMask ones, QV_TextureAtlas and
# QV_BackgroundTiles draw like their plain (normal) siblings.
pass Opaque
  vertex surface.vert
  fragment surface.frag
  blend off
  depth_test off
  depth_write off
  cull off
pass QV_OpaquePassNormal
  vertex surface.vert
  fragment surface.frag
  blend off
  depth_test on
  depth_write on
  cull off
pass QV_OpaquePassCowMask
  vertex surface.vert
  fragment surface.frag
  blend off
  depth_test on
  depth_write on
  cull off
pass QV_BlendNormal
  vertex surface.vert
  fragment surface.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BlendAdditive
  vertex surface.vert
  fragment surface.frag
  blend src_alpha one
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BlendSubtractive
  vertex surface.vert
  fragment surface.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test off
  depth_write off
  cull off
pass QV_BlendNormalDepth
  vertex surface.vert
  fragment surface.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_BlendAdditiveDepth
  vertex surface.vert
  fragment surface.frag
  blend src_alpha one
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_BlendSubtractiveDepth
  vertex surface.vert
  fragment surface.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendNormal
  vertex surface.vert
  fragment surface.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendAdditive
  vertex surface.vert
  fragment surface.frag
  blend src_alpha one
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendSubtractive
  vertex surface.vert
  fragment surface.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test off
  depth_write off
  cull off
pass QV_CowMaskBlendNormalDepth
  vertex surface.vert
  fragment surface.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendAdditiveDepth
  vertex surface.vert
  fragment surface.frag
  blend src_alpha one
  blend_equation add
  depth_test on
  depth_write off
  cull off
pass QV_CowMaskBlendSubtractiveDepth
  vertex surface.vert
  fragment surface.frag
  blend src_alpha one
  blend_equation reverse_subtract
  depth_test on
  depth_write off
  cull off
pass QV_TextureAtlas
  vertex surface.vert
  fragment surface.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
pass QV_BackgroundTiles
  vertex surface.vert
  fragment surface.frag
  blend src_alpha one_minus_src_alpha
  blend_equation add
  depth_test off
  depth_write off
  cull off
