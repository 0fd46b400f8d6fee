# The quad the e2e application draws in its -e2e-quad mode: its texture through nearest sampling.
effect Shaders/Quad.cgfx
switches ORTHO_CAMERA
param modelviewproj modelviewproj float4x4
param diffuse texture none
stream position Vertex float3
stream uv ST float2
pass QV_BlendNormal
  vertex quad.vert
  fragment textured.frag
  blend src_alpha one_minus_src_alpha
  depth_test off
