/*
 * Builds the GLSL source of the renderer's programs as strings. Sources that need sky, fog or
 * variant switches begin with Header, which puts the version line, the switches and the shared sky
 * and fog functions in front; the rest begin with the version line alone. The two stages of a
 * program must agree on their in and out variables, so both are built from the same variant.
 * Uniform names and attribute locations are a contract with the render device, which looks them up
 * by name and lays out its buffers to match.
 */
#include "engine/render/GlShaders.h"

namespace engine::shaders {
namespace {

// GLSL wants the version before any other statement, so each source starts with this.
const char* const kVersion = "#version 330 core\n";

// The sky's colour along a direction.
const char* const kSky = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uCameraPosition;
uniform float uFogStart;
uniform float uFogEnd;

vec3 SkyGradient(vec3 direction) {
    float y = direction.y;
    return y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(smoothstep(0.0, 1.0, y), 0.55))
                    : mix(uSkyHorizon, uSkyGround, smoothstep(0.0, 0.2, -y));
}

vec3 SkyColor(vec3 direction) {
    float sun = max(dot(direction, -uLightDirection), 0.0);
    return SkyGradient(direction) + uLightColor * (pow(sun, 48.0) * 0.35 + pow(sun, 900.0) * 0.8);
}
)";

// Fog fades far things into the sky behind them: exactly (SKY_FOG), or, cheaper, without the sun's disc
// (too small to show through fog) and with the glow around it as a 48th power by squaring.
const char* const kFog = R"(
vec3 FogColor(vec3 direction) {
    float sun = max(dot(direction, -uLightDirection), 0.0);
    float sun2 = sun * sun;
    float sun4 = sun2 * sun2;
    float sun16 = sun4 * sun4 * sun4 * sun4;
    return SkyGradient(direction) + uLightColor * (sun16 * sun16 * sun16 * 0.35);
}

float FogAmount(float distance) {
#if FOG
    return smoothstep(uFogStart, uFogEnd, distance);
#else
    return 0.0;
#endif
}

float FogAmount(vec3 world) {
    return FogAmount(length(world - uCameraPosition));
}

vec3 Fogged(vec3 colour, vec3 world) {
#if FOG && SKY_FOG
    return mix(colour, SkyColor(normalize(world - uCameraPosition)), FogAmount(world));
#elif FOG
    return mix(colour, FogColor(normalize(world - uCameraPosition)), FogAmount(world));
#else
    return colour;
#endif
}
)";

// Compile-time switches: a software rasteriser runs both sides of a branch on a uniform, so what a view
// leaves out is left out of its program.
std::string Header(const ShaderVariant& variant) {
    // Order matters: the switches come before kFog, which tests FOG and SKY_FOG, and kSky comes
    // before kFog, which calls its functions. Each switch is defined as 0 or 1 rather than left
    // out, so the shaders test its value with #if.
    return std::string(kVersion) + "#define SHADOWS " + (variant.Shadows ? "1" : "0") + "\n" +
           "#define SOFT_SHADOWS " + (variant.SoftShadows ? "1" : "0") + "\n" + "#define FOG " +
           (variant.Fog ? "1" : "0") + "\n" + "#define SKY_FOG " + (variant.SkyFog ? "1" : "0") + "\n" +
           "#define ADDITIVE " + (variant.Additive ? "1" : "0") + "\n" + kSky + kFog;
}

} // namespace

// Every face of a mesh has one normal, so its ambient and sunlight are worked out once per vertex
// (the same for all three) and only the shadow, which varies across a face, is looked up per pixel.
std::string LitVertex(const ShaderVariant& variant) {
    // A normal pointing up takes the sky's ambient, one pointing down the ground's, and a level
    // one half of each. Emission shifts a face from lit to its plain colour: at 1, vBase is uColor
    // and vDirect is zero. Scaling by 0.5 and adding 0.5 takes light clip space from -1..1 to the
    // 0..1 that texture lookups and stored depths use.
    return Header(variant) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
uniform vec4 uColor;
uniform float uEmission;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec3 vWorld;
out vec3 vLightClip;
out vec3 vBase;   // what the sky's ambient light and the emission give
out vec3 vDirect; // what the sun adds where nothing shadows it
#if FOG && !SKY_FOG
out vec3 vFogColor; // a face's fog colour changes too little across it to be worth a pixel's time
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(uNormalMatrix * aNormal);
    vWorld = world.xyz;
    // Looking the shadow up a little off the surface keeps lit faces free of shadow acne. The light's
    // projection is orthographic, so w is 1.
    vLightClip = (uLightViewProjection * vec4(world.xyz + normal * uNormalOffset, 1.0)).xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    vBase = mix(uColor.rgb * ambient, uColor.rgb, uEmission);
    vDirect = uColor.rgb * uLightColor * (diffuse * (1.0 - uEmission));
#if FOG && !SKY_FOG
    vFogColor = FogColor(normalize(world.xyz - uCameraPosition));
#endif
}
)";
}

// Adds the shadowed sunlight to the base colour, then the fog. Points outside the shadow map count
// as lit. Shadows fade out over the last fifth of uShadowDistance: with 50 they are full up to 40,
// half gone at 45 and absent from 50. In full shadow a strength of 0.6 leaves 0.4 of the sunlight.
std::string LitFragment(const ShaderVariant& variant) {
    // Lookups are skipped where vDirect is zero, since a shadow cannot darken a face the sun does
    // not reach. The soft variant averages four lookups set 0.75 texel off the centre, each
    // already filtered; the hard one makes a single lookup.
    return Header(variant) + R"(
in vec3 vWorld;
in vec3 vLightClip;
in vec3 vBase;
in vec3 vDirect;
#if FOG && !SKY_FOG
in vec3 vFogColor;
#endif
uniform vec4 uColor;
uniform float uShadowStrength;
uniform float uShadowDistance;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

#if SHADOWS
float Lit() {
    vec3 p = vLightClip;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
#if SOFT_SHADOWS
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * texel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * texel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * texel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * texel, p.z));
    return sum * 0.25;
#else
    return texture(uShadowMap, p); // the filtered lookup still blends four texels' comparisons
#endif
}
#endif

void main() {
    float distance = length(vWorld - uCameraPosition);
    float light = 1.0;
#if SHADOWS
    if (vDirect != vec3(0.0)) {
        float fade = smoothstep(uShadowDistance * 0.8, uShadowDistance, distance);
        light = 1.0 - uShadowStrength * (1.0 - mix(Lit(), 1.0, fade));
    }
#endif
    vec3 colour = vBase + vDirect * light;
#if FOG && SKY_FOG
    colour = mix(colour, SkyColor(normalize(vWorld - uCameraPosition)), FogAmount(distance));
#elif FOG
    colour = mix(colour, vFogColor, FogAmount(distance));
#endif
    fragColor = vec4(colour, uColor.a);
}
)";
}

// Serves both the shadow map, with the light's matrix, and the outline's stencil marks, with the
// camera's.
std::string DepthVertex() {
    return std::string(kVersion) + R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";
}

std::string DepthFragment() {
    // Depth is written without any help from the shader, and neither pass that uses this program
    // wants colour.
    return std::string(kVersion) + R"(
void main() {}
)";
}

std::string SkyVertex() {
    // The corners are (-1, -1), (3, -1) and (-1, 3), a triangle that contains the whole -1..1
    // square. With z and w both 1 the depth comes out as 1.0, the value of a cleared depth buffer,
    // so the sky shows only where nothing nearer was drawn.
    return Header({}) + R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    // One triangle over the whole screen, on the far plane.
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    // The far plane's points share one w, so the ray to them changes linearly across the screen and
    // each pixel need only normalise its share.
    vRay = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";
}

std::string SkyFragment() {
    // Straight up gives uSkyTop, level gives uSkyHorizon, and from y = -0.2 downwards it is all
    // uSkyGround. Looking right at the sun adds 0.35 + 0.8 = 1.15 times the light's colour: the
    // 48th power makes the wide glow, the 900th the small disc.
    return Header({}) + R"(
in vec3 vRay;
out vec4 fragColor;
void main() {
    fragColor = vec4(SkyColor(normalize(vRay)), 1.0);
}
)";
}

std::string BillboardVertex(const ShaderVariant& /*variant*/) {
    // Positions arrive in world space, already spread into corners, so there is no model matrix.
    // The shape number travels as a float; adding 0.5 before the cut to int rounds it, so 0.99
    // still reads as 1. The variant is unused but keeps the signature SceneProgramVariants
    // expects.
    return std::string(kVersion) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vCorner;
out vec4 vColor;
flat out int vShape;
void main() {
    vWorld = aPosition;
    vCorner = aCorner;
    vColor = aColor;
    vShape = int(aShape + 0.5);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

std::string BillboardFragment(const ShaderVariant& variant) {
    // Shape 0 fades from the centre: halfway out the mask is 0.5 to the power 1.5, about 0.35.
    // Shape 1 is a disc, solid to 0.8 and gone at 1. Other numbers fill the whole quad. Additive
    // billboards lose alpha in fog instead of taking its colour, because blending would add that
    // colour on top of the fog already behind them.
    return Header(variant) + R"(
in vec3 vWorld;
in vec2 vCorner;
in vec4 vColor;
flat in int vShape;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float mask = 1.0;
    if (vShape == 0) {
        mask = pow(max(1.0 - r, 0.0), 1.5);
    } else if (vShape == 1) {
        mask = 1.0 - smoothstep(0.8, 1.0, r);
    }
    if (mask <= 0.0) {
        discard;
    }
#if ADDITIVE
    fragColor = vec4(vColor.rgb, vColor.a * mask * (1.0 - FogAmount(vWorld)));
#else
    fragColor = vec4(Fogged(vColor.rgb, vWorld), vColor.a * mask);
#endif
}
)";
}

std::string RibbonVertex(const ShaderVariant& /*variant*/) {
    // Like the billboards, ribbons come in world space; vWorld is passed on for the fog distance.
    return std::string(kVersion) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

std::string RibbonFragment(const ShaderVariant& variant) {
    // Fog changes the colour but not the alpha, so a distant ribbon takes on the sky's colour and
    // stays as opaque as it was.
    return Header(variant) + R"(
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(Fogged(vColor.rgb, vWorld), vColor.a);
}
)";
}

std::string OutlineVertex() {
    // The centre is the model's origin. On a viewport 800 wide, a width of 4 moves a vertex 4 * 2
    // / 800 = 0.01, which is 4 pixels since clip space spans 2. Multiplying by clip.w cancels the
    // later perspective division, so the width is the same at any distance. A vertex on the centre
    // has no direction and stays put, and the lower limit on centre.w avoids dividing by zero.
    return std::string(kVersion) + R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
    mat4 toClip = uViewProjection * uModel;
    vec4 clip = toClip * vec4(aPosition, 1.0);
    vec4 centre = toClip * vec4(0.0, 0.0, 0.0, 1.0);
    // Push each vertex away from the mesh's centre on screen by the outline width in pixels.
    vec2 away = (clip.xy / clip.w - centre.xy / max(centre.w, 1e-4)) * uViewport;
    float length2 = dot(away, away);
    vec2 push = length2 > 1e-8 ? away * inversesqrt(length2) : vec2(0.0);
    clip.xy += push * uWidth * 2.0 / uViewport * clip.w;
    gl_Position = clip;
}
)";
}

std::string OutlineFragment() {
    // One flat tint, unlit and without fog, so an outline looks the same wherever it is.
    return std::string(kVersion) + R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor;
}
)";
}

std::string UpscaleVertex() {
    // Has to be drawn with six vertices and no buffers. Vertex 4, for example, meets both
    // conditions and becomes (1, 1), the top right of the screen and of the picture.
    return std::string(kVersion) + R"(
out vec2 vUv;
void main() {
    // Two triangles over exactly the screen: (0,0) (0,1) (1,1), then (1,0) (1,1) (0,0).
    int i = gl_VertexID;
    vec2 corner = vec2(i == 2 || i == 3 || i == 4 ? 1.0 : 0.0, i == 1 || i == 2 || i == 4 ? 1.0 : 0.0);
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

std::string UpscaleFragment() {
    // The smoothing comes from the scene texture's own linear filter, so one lookup is enough.
    return std::string(kVersion) + R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
    fragColor = texture(uScene, vUv);
}
)";
}

} // namespace engine::shaders
