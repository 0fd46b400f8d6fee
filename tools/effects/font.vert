#version 120
// Text meshes: glyph quads in the text's own space, placed by the mesh instance's world matrix.
attribute vec3 position;
attribute vec2 texcoord;
uniform mat4 modelviewproj;
varying vec2 uv;
void main()
{
    uv = texcoord;
    gl_Position = modelviewproj * vec4(position, 1.0);
}
