uniform sampler2D texture;
uniform sampler2D shimmerMap;
uniform float timer;
uniform vec2 screenResolution;
uniform vec4 tint;
uniform float intensity;

// The sprite in its tint, lit by bands of the shimmer map that drift across the screen.
void main()
{
    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color * tint;
    vec2 screen = gl_FragCoord.xy / max(screenResolution, vec2(1.0));
    vec4 light = texture2D(shimmerMap, screen * 2.0 + vec2(timer * 0.05, timer * 0.02));
    gl_FragColor = vec4(pixel.rgb + light.rgb * intensity * pixel.a, pixel.a);
}
