uniform sampler2D texture;
uniform sampler2D collisionMask;
uniform vec2 maskOrigin;
uniform vec2 maskSize;
uniform vec2 tileOrigin;
uniform float tileSize;

void main()
{
    vec2 world = tileOrigin + vec2(gl_FragCoord.x, tileSize - gl_FragCoord.y);
    vec2 pixel = floor(world - maskOrigin);
    float inside = step(0.0, pixel.x) * step(pixel.x + 1.0, maskSize.x) * step(0.0, pixel.y) *
                   step(pixel.y + 1.0, maskSize.y);
    float texels = ceil(maskSize.x * 0.03125);
    float column = floor(pixel.x * 0.03125);
    vec4 texel = texture2D(collisionMask, vec2((column + 0.5) / texels, (pixel.y + 0.5) / maskSize.y));
    float within = pixel.x - column * 32.0;
    float channel = floor(within * 0.125);
    float bit = within - channel * 8.0;
    float value = floor(dot(texel, vec4(equal(vec4(channel), vec4(0.0, 1.0, 2.0, 3.0)))) * 255.0 + 0.5);
    vec4 low = vec4(equal(vec4(bit), vec4(0.0, 1.0, 2.0, 3.0)));
    vec4 high = vec4(equal(vec4(bit), vec4(4.0, 5.0, 6.0, 7.0)));
    float shifted = floor(value * (dot(low, vec4(1.0, 0.5, 0.25, 0.125)) +
                                  dot(high, vec4(0.0625, 0.03125, 0.015625, 0.0078125))));
    float solid = inside * (shifted - 2.0 * floor(shifted * 0.5));
    vec4 stain = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
    gl_FragColor = vec4(stain.rgb, stain.a * solid);
}
