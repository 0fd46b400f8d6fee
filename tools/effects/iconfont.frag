#version 120
// The page's colour channels hold zeros: only its alpha says where the glyph is.
uniform sampler2D TextureSampler;
uniform vec4 BlendColor;
varying vec2 uv;
void main()
{
    gl_FragColor = vec4(BlendColor.rgb, texture2D(TextureSampler, uv).a * BlendColor.a);
}
