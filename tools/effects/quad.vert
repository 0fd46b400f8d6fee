#version 120
// Lines, rectangles and triangles: world positions with a colour per vertex.
attribute vec3 position;
attribute vec4 colour;
uniform mat4 modelviewproj;
varying vec4 tint;
void main()
{
    tint = colour;
    gl_Position = modelviewproj * vec4(position, 1.0);
}
