#version 120
uniform sampler2D diffuse;
varying vec2 texcoord;
void main() { gl_FragColor = texture2D(diffuse, texcoord); }
