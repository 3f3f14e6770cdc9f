precision mediump float;
uniform float blurRadius;
void main() { gl_FragColor = vec4(blurRadius) }
