#version 120
uniform sampler2D TextureSampler;
uniform vec4 BlendColor;
varying vec2 uv;
void main()
{
    gl_FragColor = texture2D(TextureSampler, uv) * BlendColor;
}
