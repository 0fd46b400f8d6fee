#version 120
uniform sampler2D TextureSampler;
varying vec2 uv;
void main()
{
    gl_FragColor = texture2D(TextureSampler, uv);
}
