#version 120
// The unit fan (radius 0.5) placed by PosSize: centre x, centre y, z and diameter. The mask weighs Color1 (the
// centre's) against Color2 (the rim's).
attribute vec2 position;
attribute vec2 colourMask;
uniform mat4 modelviewproj;
uniform vec4 PosSize;
uniform vec4 Color1;
uniform vec4 Color2;
varying vec4 tint;
void main()
{
    tint = Color1 * colourMask.x + Color2 * colourMask.y;
    gl_Position = modelviewproj * vec4(PosSize.xy + position * PosSize.w, PosSize.z, 1.0);
}
