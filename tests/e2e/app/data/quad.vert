#version 120
attribute vec3 position;
attribute vec2 uv;
uniform mat4 modelviewproj;
varying vec2 texcoord;
void main()
{
    texcoord = uv;
    gl_Position = modelviewproj * vec4(position, 1.0);
}
