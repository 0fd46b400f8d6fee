#version 120
// The unit quad (corners at +-0.5) scaled to Size pixels; its top-left corner shows the top of the frame, which
// lies at the larger v, as in the sprite batches.
attribute vec2 position;
uniform mat4 modelviewproj;
uniform vec2 Size;
uniform vec4 TextureCoordinates;
varying vec2 uv;
void main()
{
    uv = TextureCoordinates.xy + (position + 0.5) * TextureCoordinates.zw;
    // The icon's translation has z 0; it is drawn at the host's drawing z, in front of the camera's near plane.
    gl_Position = modelviewproj * vec4(position * Size, -4.0, 1.0);
}
