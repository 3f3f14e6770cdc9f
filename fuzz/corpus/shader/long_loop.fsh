precision mediump float;
void main() { for (int i = 0; i < 100000; ++i) { if (i > 4) discard; } gl_FragColor = vec4(1.0); }
