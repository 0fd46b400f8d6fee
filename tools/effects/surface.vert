#version 120
// The unit quad (corners at +-0.5, texture coordinates 0 to 1) placed by PosSize (centre, width, height) at z Depth,
// showing the rectangle TextureCoordinates of the texture.
attribute vec2 position;
attribute vec2 texcoord;
uniform mat4 modelviewproj;
uniform vec4 PosSize;
uniform vec4 TextureCoordinates;
uniform float Depth;
varying vec2 uv;
void main()
{
    uv = TextureCoordinates.xy + texcoord * TextureCoordinates.zw;
    gl_Position = modelviewproj * vec4(PosSize.xy + position * PosSize.zw, Depth, 1.0);
}
