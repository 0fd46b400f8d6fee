#version 120
// Batched quads: world positions, texture coordinates and a colour per corner.
attribute vec3 position;
attribute vec2 texcoord;
attribute vec4 colour;
uniform mat4 modelviewproj;
varying vec2 uv;
varying vec4 tint;
void main()
{
    uv = texcoord;
    tint = colour;
    gl_Position = modelviewproj * vec4(position, 1.0);
}
