uniform sampler2D texture;
uniform vec4 Color;
uniform float ColorIntensity;

void main()
{
    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
    gl_FragColor = vec4(mix(pixel.rgb, Color.rgb, ColorIntensity), pixel.a);
}
