#version 120
// A background strip in world units, its texture repeated across and scrolled by UVOffset.
attribute vec2 position;
attribute vec2 texcoord;
uniform mat4 modelviewproj;
uniform vec2 UVOffset;
varying vec2 uv;
void main()
{
    uv = texcoord + UVOffset;
    // The strip's vertices have no z; it lies at the host's drawing z.
    gl_Position = modelviewproj * vec4(position, -4.0, 1.0);
}
