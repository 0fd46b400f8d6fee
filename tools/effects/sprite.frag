#version 120
uniform sampler2D TextureSampler;
varying vec2 uv;
varying vec4 tint;
void main()
{
    gl_FragColor = texture2D(TextureSampler, uv) * tint;
}
